#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/Manager.h"
#include "game/hud/UiAtlas.h"
#include "game/layout/AnaSahneParcalari.h"
#include "game/screens/AyarlarEkrani.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"

using namespace engine;
using namespace yorunge::parca;

namespace yorunge {

void BuildMenu(AnaSahneParcalari& p) {
    // A canvas over the idle field with the title, the best score and a play button in the
    // middle of the screen.
    Node& menu = CreateCanvas(p.scene, "AnaMenuCanvas", {.sortOrder = 10});
    CreateLabel(menu, "baslik", AnchoredAt({0.5f, 0.76f}, {1000, 260}), "Yörünge", 170)
        .SetOverflow(TextOverflow::ShrinkToFit);
    Label& best = CreateLabel(menu, "enIyi", AnchoredAt({0.5f, 0.66f}, {900, 90}), "", 56,
                              Color::White().WithAlpha(0.9f));
    Node& play = CreateUiNode(menu, "playButton", AnchoredAt({0.5f, 0.5f}, {300, 300}));
    play.AddComponent<Image>().SetSprite(UiAtlas::Get("button_round"));
    play.GetComponent<Image>()->SetColor(Color::White());
    CreateImage(play, "icon", AnchoredAt({0.5f, 0.5f}, {150, 150}, {8, 0}), Color::Hex(0xE0709A),
                UiAtlas::Get("icon_play"))
        .SetRaycastTarget(false);
    auto& playButton = play.AddComponent<Button>();
    Label& hint = CreateLabel(menu, "ipucu", AnchoredAt({0.5f, 0.36f}, {900, 90}), "", 48,
                              Color::White().WithAlpha(0.85f));
    Localized(hint.node(), "MENU_IPUCU", [&hint](const std::string& s) { hint.SetText(s); });
    // Once per start: the player hears of restored or reset progress, or of saving being off.
    if (GameManager* gm = GameManager::instance())
        if (const char* key = gm->KayitBildirimAnahtari()) {
            Label& notice = CreateLabel(menu, "kayitBildirimi", AnchoredAt({0.5f, 0.2f}, {960, 80}),
                                        "", 40, Color::White());
            notice.SetOverflow(TextOverflow::ShrinkToFit);
            Localized(notice.node(), key, [&notice](const std::string& s) { notice.SetText(s); });
            gm->KayitBildirimiGosterildi();
        }
    // The settings button sits in the top-right corner, clear of the play button.
    Image& ayarlar = CreateImage(menu, "ayarlarButton", AnchoredAt({1, 1}, {150, 150}, {-48, -60}),
                                 Color::White(), UiAtlas::Get("button_round"));
    CreateImage(ayarlar.node(), "icon", AnchoredAt({0.5f, 0.5f}, {84, 84}, {0, 5}),
                Color::Hex(0xE0709A), UiAtlas::Get("icon_settings"))
        .SetRaycastTarget(false);
    auto& ayarlarButton = ayarlar.node().AddComponent<Button>();
    AyarlarEkrani& ayarlarEkrani = BuildAyarlarEkrani(
        p.scene, {.sortOrder = 20, .anaPanel = &menu.AddComponent<CanvasGroup>()});
    Node& uiNode = p.scene.CreateNode("UIManager");
    auto& ui = uiNode.AddComponent<UIManager>();
    ui.anaMenu = &menu;
    // The run manager hides and shows the menu itself; it knows the menu only as a node, so
    // gameplay never includes the screens that call into it.
    p.manager->anaMenuCanvas = &menu;
    ui.playButton = &playButton;
    ui.enIyiSkor = &best;
    ui.ayarlarButton = &ayarlarButton;
    ui.ayarlarEkrani = &ayarlarEkrani;
}

}  // namespace yorunge
