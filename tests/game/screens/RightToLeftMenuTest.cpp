// Arabic reads from the right: the menu mirrors (the coin pill moves to the right, the settings
// button to the left, the row of icons runs from the right), and so does the HUD over a run,
// whose pause button would otherwise sit under the coin pill; another language puts
// everything back.
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/hud/GlobalUIManager.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/screens/UIManager.h"
#include "tests/support/GameRun.h"

namespace {

using namespace engine;

TEST(RightToLeftMenu, ArabicMirrorsTheMenuAndTheHudTogether) {
    runtest::GameRun game({.width = 1080, .height = 2340});
    ASSERT_TRUE(game.ReachMenu());
    ASSERT_TRUE(UIManager::instance()->ayarlarAcButon && UIManager::instance()->shopAcButon);
    Node* settings = &UIManager::instance()->ayarlarAcButon->node();
    Node* shop = &UIManager::instance()->shopAcButon->node();
    ASSERT_NE(GlobalUIManager::instance(), nullptr);
    Node* pill = GlobalUIManager::instance()->coinPanel;
    ASSERT_NE(pill, nullptr);
    auto middleX = [](const Node& n) {
        UiSystem::Current()->Layout();  // headless, the UI lays out when touches ask
        const Rect r = RectOf(n)->ScreenBounds();
        return r.x + r.width / 2;
    };
    const float width = 1080;
    // How far from the screen's left and right edges (the pill's width follows its number).
    auto fromLeft = [](const Node& n) { return RectOf(n)->ScreenBounds().x; };
    auto fromRight = [width](const Node& n) { return width - RectOf(n)->ScreenBounds().xMax(); };
    const float pill0 = middleX(*pill), pillMargin = fromLeft(*pill),
                settings0 = middleX(*settings);
    EXPECT_LT(pill0, width / 2);
    EXPECT_GT(settings0, width / 2);

    Localization::Current()->SelectCode("ar");
    game.Frames(2);
    EXPECT_GT(middleX(*pill), width / 2) << "the coin pill at the right";
    EXPECT_NEAR(fromRight(*pill), pillMargin, 1);
    EXPECT_NEAR(middleX(*settings), width - settings0, 1) << "the settings at the left";
    EXPECT_GT(middleX(*shop), width / 2) << "the row of icons starts at the right";

    Localization::Current()->SelectCode("ja");
    game.Frames(2);
    EXPECT_LT(middleX(*pill), width / 2);
    EXPECT_NEAR(fromLeft(*pill), pillMargin, 1);
    EXPECT_NEAR(middleX(*settings), settings0, 1);

    // In a run the pause button keeps to the corner opposite the coin pill's (which shows
    // over the run while coins fly to it): the right one left to right, the left one in Arabic.
    game.StartRun();
    ASSERT_NE(inGameCanvasManagerKod::erisim, nullptr);
    Node* pause = inGameCanvasManagerKod::erisim->pauseButton;
    ASSERT_NE(pause, nullptr);
    for (const char* code : {"ja", "ar", "ru"}) {
        SCOPED_TRACE(code);
        Localization::Current()->SelectCode(code);
        game.Frames(2);
        EXPECT_EQ(middleX(*pause) < width / 2, std::string(code) == "ar");
    }
}

}  // namespace
