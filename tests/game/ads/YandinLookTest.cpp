// The two game-over screens against stored references (270 x 585; the plain one in both colour
// modes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/i18n/Localization.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

// The stored picture and the kept-frame path both come from the one reference name, so a test
// names its picture once.
void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference, testutil::KeptFramePath(reference));
}

TEST(YandinLook, PlainScreenWithTheNewRecordBadge) {
    GameRun g(
        runtest::WithAdNetwork({.seed = 11, .width = 270, .height = 585, .pictures = true}, 0));
    // The pair 37 and 24 is also the panel tests' beaten-best case, which is why the picture
    // carries the badge.
    runtest::Die(g, 37, 24);
    // The panel tests show the pop-in over by 1.6 s after a death. An earlier shot would catch
    // pieces still growing and depend on the exact frame.
    g.Seconds(1.6f);
    ASSERT_TRUE(YandinPanelKod::instance()->reklamsizYandinCanvasKod->acik());
    const fs::path shot = g.folder() / "plain.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_game_over_record_270x585.png");
}

TEST(YandinLook, PlainScreenInDarkMode) {
    GameRun g(runtest::WithAdNetwork(
        {.seed = 11, .width = 270, .height = 585, .pictures = true, .darkMode = true}, 0));
    runtest::Die(g, 37, 24);
    g.Seconds(1.6f);
    const fs::path shot = g.folder() / "plain_dark.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_dark_game_over_record_270x585.png");
}

TEST(YandinLook, OfferScreenMidCountdown) {
    GameRun g(
        runtest::WithAdNetwork({.seed = 11, .width = 270, .height = 585, .pictures = true}, 1));
    runtest::Die(g, 37, 24, true);
    // The screen opens 0.6 s after the death; 3.5 s more puts the 8 s countdown at about 0.44 of
    // its ring, past the 2 s after which the decline button appears.
    g.Seconds(0.6f + 3.5f);
    ASSERT_TRUE(YandinPanelKod::instance()->reklamliYandinCanvasKod->acik());
    const fs::path shot = g.folder() / "offer.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_game_over_offer_270x585.png");
}

}  // namespace
