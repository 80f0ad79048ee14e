// Names on the board screen stay readable whatever their length: one that fits is shown whole,
// the longest a player may choose (twenty wide letters) is cut with an ellipsis at a size that
// still reads, never shrunk to a hairline.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/SiralamaCanvasKod.h"
#include "game/state/GooglePlayServiceManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

using runtest::GameRun;

TEST(BoardRows, ALongNameEndsInAnEllipsisAtAReadableSizeAndAShortOneIsWhole) {
    const struct {
        const char* name;
        bool cut;
    } cases[] = {{"WWWWWWWWWWWWWWWWWWWW", true}, {"Ada", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun g({.seed = 11, .width = 540, .height = 1170, .pictures = true, .signIn = true});
        g.WaitMenu();
        runtest::SettleBoards(g);
        // Signed in under a made name at the start; the player picks one of their own.
        ASSERT_TRUE(runtest::LocalBoards().IsAuthenticated());
        runtest::LocalBoards().ManuallyAuthenticate(nullptr);
        runtest::SettleBoards(g);
        runtest::TypeName(g, c.name);
        engine::Input::Current()->TextSubmit();
        runtest::SettleBoards(g);
        ASSERT_TRUE(runtest::LocalBoards().IsAuthenticated());
        GooglePlayServiceManager::SendHighScoreGoogle(120);
        runtest::SettleBoards(g, 10);
        runtest::OpenBoards(g);
        g.Frames(30);
        auto* screen =
            dynamic_cast<SiralamaCanvasKod*>(AdressableKontrol::erisim()->leaderboardManager.Get());
        ASSERT_NE(screen, nullptr);
        g.app().GetSystem<engine::RenderSystem>()->Draw();  // lays the texts out at their sizes
        engine::Label& ad = *screen->tablolar[0].satirlar[0].ad;
        const std::string shown = ad.text();
        const std::string ellipsis = "\u2026";
        if (c.cut) {
            ASSERT_GT(shown.size(), ellipsis.size());
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
            EXPECT_EQ(std::string(c.name).compare(0, shown.size() - ellipsis.size(), shown, 0,
                                                  shown.size() - ellipsis.size()),
                      0)
                << "the shown part is the name's beginning: " << shown;
        } else {
            EXPECT_EQ(shown, c.name);
        }
        EXPECT_GE(ad.renderedFontSize(), ad.minFontSize()) << "shrunk past its smallest size";
        EXPECT_LE(ad.textSize().x, engine::RectOf(ad.node())->rect().width + 1)
            << "the name runs out of its place in the row";
    }
}

}  // namespace
