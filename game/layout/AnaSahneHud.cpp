#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/YandinPanelKod.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/Tags.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/EkranCapasi.h"
#include "game/screens/EkranParcalari.h"

using namespace engine;
using namespace yorunge::parca;

namespace yorunge {

void BuildHud(AnaSahneParcalari& p) {
    Manager& manager = *p.manager;
    Node& hud = CreateCanvas(p.scene, "inGameCanvas", {.sortOrder = 5});
    auto& hudKod = hud.AddComponent<inGameCanvasManagerKod>();
    Node& iskaKap = CreateUiNode(hud, "iskaKap", AnchoredAt({0.5f, 0.62f}, {520, 110}));
    iskaKap.AddComponent<CanvasGroup>();
    Label& iskaText = CreateLabel(iskaKap, "iskaText", Stretched(), "", 72, ArayuzRenk::kCyan);
    iskaText.SetOutline(kGeriBildirimKontur, 72 * kGeriBildirimKonturOrani);
    Localized(iskaText.node(), "TEGET_ATIS",
              [&iskaText](const std::string& s) { iskaText.SetText(s); });
    p.iska->iskaKap = &iskaKap;

    // The score and the record banner are world texts on the camera, held at a height of the
    // screen by EkranCapasi.
    Node& score = p.kamera->CreateChild("puanText3D");
    hudKod.puanTextTMP3D = &Text(score, 110, Color::White(), 5);
    Node& rekor = p.kamera->CreateChild("oyunIciRekorText");
    hudKod.oyunIciRekorText = &Text(rekor, 56, ArayuzRenk::kWarm, 6);
    Localized(rekor, "YENI_REKOR",
              [t = hudKod.oyunIciRekorText](const std::string& s) { t->SetText(s); });
    hudKod.managerErisim = &manager;
    manager.igCanvasErisim = &hudKod;
    manager.puanText3D = &score;

    Node& yandin = p.scene.CreateNode("YandinPanel");
    auto& yandinKod = yandin.AddComponent<YandinPanelKod>();
    Node& yandinFlash = p.kamera->CreateChild("yandinFlash");
    yandinKod.yandinFlash = &Picture(yandinFlash, SortLayers::Flash, 1);
    yandinKod.yandinFlash->SetColor(ArayuzRenk::kRed.WithAlpha(0));
    yandinKod.yandinFlash->SetEnabled(false);
    manager.yandinPanelKod = &yandinKod;

    // The pause screen: a dimmed run with its title and a resume button, opened by the back
    // key (and the application's pause) while a run is live.
    {
        using namespace EkranParcalari;
        EkranKabugu pause = ScreenCanvas(p.scene, "PauseCanvas", 15);
        EkranParcalari::Localized(*pause.icerik, "baslik", AnchoredAt({0.5f, 0.62f}, {900, 130}),
                                  "DURAKLATILDI", 96, kInk);
        ButonKod& devam = RoundButton(*pause.icerik, "DevamButton",
                                      AnchoredAt({0.5f, 0.5f}, {260, 260}), "icon_play", kPink);
        devam.onClick.AddListener([&hudKod] { hudKod.resumeGame(); });
        HideScreen(*pause.canvas);
        hudKod.pauseCanvas = pause.canvas->GetComponent<Canvas>();
    }

    score.AddComponent<EkranCapasi>().dikey = 0.78f;
    rekor.AddComponent<EkranCapasi>().dikey = 0.6f;
    yandinFlash.AddComponent<EkranCapasi>().tamEkranDuzRenk = true;
}

}  // namespace yorunge
