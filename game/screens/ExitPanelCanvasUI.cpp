/*
 * Asks whether to leave the game: one toggle opens and closes the panel, and the two buttons feed
 * their answer into it or quit the app.
 */
#include "game/screens/ExitPanelCanvasUI.h"

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "game/screens/EkranParcalari.h"

void ExitPanelCanvasUI::ExitPanelAc_Kapat() {
    // Set before the toggle because the fading base reads it when it pushes or pops the screen.
    _BackStackListHaricTut = true;
    if (!node().activeSelf()) node().SetActive(true);
    // A panel still fading out counts as open, so a call then asks for a close again, not a
    // reopening.
    CanvasAC_KAPAT(!acik());
}

void ExitPanelCanvasUI::ExitPanelButonFonksiyon(bool cikisKarari) {
    if (cikisKarari) {
        engine::App::Current().Quit();
        return;
    }
    ExitPanelAc_Kapat();
}

ExitPanelCanvasUI& BuildExitPanel(engine::Scene& scene, int sortOrder) {
    using namespace engine;
    using namespace EkranParcalari;
    EkranKabugu kabuk = ScreenCanvas(scene, "ExitPanel", sortOrder);
    Node& panel = Sliced(*kabuk.icerik, "panel", AnchoredAt({0.5f, 0.5f}, {900, 620}, {0, 40}),
                         kPanel, "panel")
                      .node();
    GoldIcon(panel, "icon_home", AnchoredAt({0.5f, 1}, {96, 96}, {0, -48}));
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {780, 110}, {0, -160}), "CIKIS_SORU", 64,
              kInk);
    // Added once the canvas, backdrop and content group exist, since the screen looks them up a
    // single time.
    auto& exit = kabuk.canvas->AddComponent<ExitPanelCanvasUI>();
    ButonKod& hayir =
        PillButton(panel, "Hayir", AnchoredAt({0.5f, 0}, {360, 150}, {-200, 70}), kSky, "HAYIR");
    ButonKod& evet = PillButton(panel, "Evet", AnchoredAt({0.5f, 0}, {360, 150}, {200, 70}),
                                Color::Hex(0xF2A0B8), "EVET");
    hayir.onClick.AddListener([&exit] { exit.ExitPanelButonFonksiyon(false); });
    evet.onClick.AddListener([&exit] { exit.ExitPanelButonFonksiyon(true); });
    HideScreen(*kabuk.canvas);
    return exit;
}
