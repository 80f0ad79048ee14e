#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/Tags.h"
#include "game/hud/DokunIpucuKod.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/layout/AlanAyarlari.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/layout/EkranCapasi.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/CanvasBackStackBase.h"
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
    // A long word (another language's) shrinks into the box rather than running past it: the
    // box with the pulse's 1.5 stays inside the narrowest screen.
    iskaText.SetOverflow(TextOverflow::ShrinkToFit);
    iskaText.SetMinFontSize(30);
    Localized(iskaText.node(), "TEGET_ATIS",
              [&iskaText](const std::string& s) { iskaText.SetText(s); });
    p.iska->iskaKap = &iskaKap;

    // The score is a world text on the camera (so it sorts with the field's sprites), placed
    // where an empty label of the HUD canvas stands, which the canvas keeps clear of the
    // notch and in its place on every screen shape. Its digits come from one glyph strip, so a
    // new score rasterises nothing. The record banner is held at a height by EkranCapasi.
    Node& score = p.kamera->CreateChild("puanText3D");
    hudKod.puanTextTMP3D = &Text(score, 110, Color::White(), 5);
    hudKod.puanTextTMP3D->SetGlyphSet("0123456789");
    {
        Node& safe = CreateUiNode(hud, "puanAlani", Stretched());
        RectOf(safe)->SetFitsSafeArea(true);
        hudKod.puanTextTMP =
            &CreateLabel(safe, "puanTextTMP", AnchoredAt({0.5f, 1}, {400, 140}, {0, -190}), "", 110,
                         Color::White());
    }
    Node& rekor = p.kamera->CreateChild("oyunIciRekorText");
    hudKod.OyunIcıRekorText = &Text(rekor, 56, ArayuzRenk::kWarm, 6);
    Localized(rekor, "YENI_REKOR",
              [t = hudKod.OyunIcıRekorText](const std::string& s) { t->SetText(s); });
    hudKod.managerErisim = &manager;
    manager.igCanvasErisim = &hudKod;
    manager.puanText3D = &score;

    // The pause button in the top-right corner, clear of the score in the middle.
    {
        using namespace EkranParcalari;
        Node& safe = CreateUiNode(hud, "guvenliAlan", Stretched());
        RectOf(safe)->SetFitsSafeArea(true);
        ButonKod& pause = RoundButton(
            safe, "PauseButton", AnchoredAt({1, 1}, {130, 130}, {-40, -33}), "icon_pause", kRose);
        pause.onClick.AddListener([&hudKod] { hudKod.PauseResumeAc_Kapat(); });
        hudKod.pauseButton = &pause.node();
    }

    // The pause screen: the run dimmed behind its title, a large resume button, and home, the
    // shop and settings under it. The settings button lives here, so it shows exactly while
    // paused.
    {
        using namespace EkranParcalari;
        EkranKabugu pause = ScreenCanvas(p.scene, "PauseCanvas", 15);
        Image& panel =
            Sliced(*pause.icerik, "panel", AnchoredAt({0.5f, 0.5f}, {820, 1000}), kPanel, "panel");
        EkranParcalari::Localized(panel.node(), "baslik",
                                  AnchoredAt({0.5f, 1}, {700, 130}, {0, -110}), "DURAKLATILDI", 96,
                                  kInk);
        ButonKod& devam =
            RoundButton(panel.node(), "DevamButton", AnchoredAt({0.5f, 0.5f}, {300, 300}, {0, 40}),
                        "icon_play", kRose);
        devam.onClick.AddListener([&hudKod] { hudKod.resumeGame(); });
        EkranParcalari::Localized(devam.node(), "yazi", AnchoredAt({0.5f, 0}, {600, 60}, {0, -50}),
                                  "DEVAM", 44, kDim);
        ButonKod& ev =
            RoundButton(panel.node(), "AnaMenuButton",
                        AnchoredAt({0.5f, 0}, {150, 150}, {-200, 90}), "icon_home", kNavy);
        ev.onClick.AddListener([&hudKod] { hudKod.anaMenu(); });
        // The shop opens over the paused run: a new character or theme shows on resuming.
        ButonKod& shop =
            RoundButton(panel.node(), "ShopButton", AnchoredAt({0.5f, 0}, {150, 150}, {0, 90}),
                        "icon_shop", kNavy);
        shop.onClick.AddListener([&hudKod] { hudKod.ShopCanvasAcButon(); });
        ButonKod& ayarlar =
            RoundButton(panel.node(), "AyarlarButton", AnchoredAt({0.5f, 0}, {150, 150}, {200, 90}),
                        "icon_settings", kNavy);
        ayarlar.onClick.AddListener([&hudKod] { hudKod.AyarlarButtonFonk(); });
        hudKod.ayarlarButton = &ayarlar.node();
        HideScreen(*pause.canvas);
        hudKod.pauseCanvas = pause.canvas->GetComponent<Canvas>();
    }
    hudKod.ayarlarCanvasAc = [] {
        if (AdressableKontrol* a = AdressableKontrol::erisim())
            a->AyarlarCanvasREF_OlusturSil(true);
    };
    hudKod.shopCanvasAc = [] {
        if (AdressableKontrol* a = AdressableKontrol::erisim()) a->ShopCanvasREF_OlusturSil(true);
    };
    hudKod.geriYiginiTemizle = [] {
        StackBackButton<CanvasBackStackBase>::AndroidStackGeriButonClear();
    };

    // The first runs' teaching, under the first planet: when to tap, and why a short run
    // started again at once. Neither takes a touch.
    {
        Node& safe = CreateUiNode(hud, "ogretici", Stretched());
        RectOf(safe)->SetFitsSafeArea(true);
        auto& ogretici = safe.AddComponent<DokunIpucuKod>();
        ogretici.hedefYaricap = AlanAyarlari::kGezegenYaricap;
        // On a dark pill of their own, so they read on every sky.
        auto yazi = [&safe](const char* name, const char* key, float y, int size) {
            Node& kap = CreateUiNode(safe, name, AnchoredAt({0.5f, 0}, {980, 120}, {0, y}));
            CanvasGroup& group = kap.AddComponent<CanvasGroup>();
            group.SetAlpha(0);
            EkranParcalari::Sliced(kap, "zemin", Stretched(), ArayuzRenk::kNavy.WithAlpha(0.78f),
                                   "button_pill")
                .SetRaycastTarget(false);
            Label& text =
                CreateLabel(kap, "yazi", Stretched({36, 6, 36, 0}), "", size, Color::White());
            text.SetOutline(kGeriBildirimKontur,
                            static_cast<float>(size) * kGeriBildirimKonturOrani);
            text.SetOverflow(TextOverflow::ShrinkToFit);
            text.SetMinFontSize(size / 2);
            text.SetRaycastTarget(false);
            Localized(text.node(), key, [&text](const std::string& s) { text.SetText(s); });
            return &group;
        };
        ogretici.ipucu = yazi("dokunIpucu", "IPUCU_DOKUN", 140, 54);
        ogretici.kisaTur = yazi("kisaTurNotu", "KISA_TUR", 290, 46);
    }

    rekor.AddComponent<EkranCapasi>().dikey = 0.6f;
    BuildYandinPanel(p, hudKod);
}

}  // namespace yorunge
