/*
 * Builds a titled placeholder panel from a BosEkranDef and arranges its release. The close button
 * starts the closing, and CanvasKAPAT leaves the definition's release step to run afterwards on
 * the loader.
 */
#include "game/screens/BosEkranKod.h"

#include "engine/scene/Node.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/EkranParcalari.h"

using namespace engine;

void BosEkranKod::CanvasKAPAT() {
    CanvasBackStackBaseWithFadeEffect::CanvasKAPAT();
    // The member pointer is copied into the lambda, so the step does not read this screen when it
    // runs. An action already waiting takes precedence, and without a loader nothing is released.
    if (silAdimi && !canvasKapatTweenSonrasiAction)
        canvasKapatTweenSonrasiAction = [sil = silAdimi] {
            if (AdressableKontrol* a = AdressableKontrol::erisim()) (a->*sil)();
        };
}

BosEkranKod& BuildBosEkran(Scene& scene, const BosEkranDef& def) {
    using namespace EkranParcalari;
    EkranKabugu kabuk = ScreenCanvas(scene, def.ad, def.sortOrder);
    // Same placement as the settings panel: 60 units free at each side, 1300 high, 20 above the
    // centre.
    RectDef panelDef{.anchorMin = {0, 0.5f},
                     .anchorMax = {1, 0.5f},
                     .pivot = {0.5f, 0.5f},
                     .anchoredPosition = {0, 20},
                     .sizeDelta = {-120, 1300}};
    Node& panel = Sliced(*kabuk.icerik, "panel", panelDef, kPanel, "panel").node();
    Icon(panel, def.icon, AnchoredAt({0.5f, 1}, {110, 110}, {0, -40}), kWarm);
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {700, 110}, {0, -160}), def.baslikKey, 76,
              kInk);
    Localized(panel, "yakinda", AnchoredAt({0.5f, 0.5f}, {700, 90}, {0, -40}), "YAKINDA", 48, kDim);
    auto& ekran = kabuk.canvas->AddComponent<BosEkranKod>();
    ekran.silAdimi = def.silAdimi;
    ekran.kapatButton = &RoundButton(panel, "Kapat", AnchoredAt({1, 1}, {124, 124}, {-34, -34}),
                                     "icon_close", kRose);
    ekran.kapatButton->onClick.AddListener([&ekran] { ekran.CanvasAC_KAPAT(false); });
    HideScreen(*kabuk.canvas);
    return ekran;
}
