// The preload scene in the real game, headless: its bar only moves forward, is full before the
// main scene comes in and stays full for the 0.6 s wait; the interface atlas it waits for is
// rastered by the load, ready when the main scene is built.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/UIManager.h"
#include "game/screens/UiAtlas.h"
#include "game/state/PreloadManager.h"
#include "tests/support/GameRun.h"

namespace {

using namespace engine;
using runtest::GameRun;

PreloadManager* Preload() {
    Scene* s = App::Current().scenes().GetScene("preload");
    return s ? s->FindComponent<PreloadManager>() : nullptr;
}

TEST(PreloadManager, TheBarOnlyMovesForwardAndIsFullAtLeastSixTenthsBeforeTheMainScene) {
    GameRun g({.pictures = true});
    std::vector<float> fills;
    int fullAt = -1, readyAt = -1, menuAt = -1;
    for (int frame = 0; frame < 400 && menuAt < 0; ++frame) {
        g.Frames(1);
        if (PreloadManager* p = Preload()) {
            fills.push_back(p->fill());
            if (fullAt < 0 && p->fill() >= 1) fullAt = frame;
            if (readyAt < 0 && p->anaSahneHazir()) readyAt = frame;
            EXPECT_FALSE(UiAtlas::Hazir() && !p->anaSahneHazir())
                << "the interface atlas was made before the main scene's load";
        } else if (UIManager::instance()) {
            menuAt = frame;
            EXPECT_TRUE(UiAtlas::Hazir()) << "the main scene came in without the atlas it loaded";
        }
    }
    ASSERT_GE(menuAt, 0) << "the main menu never came up";
    ASSERT_GE(fullAt, 0);
    ASSERT_GE(fills.size(), 3u);
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << i;
    EXPECT_GT(fills.size(), 10u) << "the bar jumped instead of filling";
    EXPECT_LE(fullAt, readyAt);
    const float wait = static_cast<float>(menuAt - fullAt) * g.app().options().fixedFrameDelta;
    EXPECT_GE(wait, 0.6f);
    EXPECT_LT(wait, 0.7f);
}

}  // namespace
