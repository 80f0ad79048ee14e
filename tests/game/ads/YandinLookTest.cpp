// The two game-over screens against stored references (270 x 585; the plain one in both colour
// modes), and, with YORUNGE_SHOT_DIR set, full-size pictures for people to look at: the vignette
// of a death, the offer screen mid-countdown and the plain screen with the new-record badge, in
// light and dark mode and in both languages.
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

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference, testutil::KeptFramePath(reference));
}

/// `def` on a simulated ad network that fills every load, or none.
runtest::GameRunDef Network(runtest::GameRunDef def, double fill) {
    def.settings = [fill](BuildSettings& s) {
        s.Set(BuildSettings::kSimulatedAdFillRate, std::to_string(fill));
        s.Set(BuildSettings::kSimulatedAdLoadDelayMs, "300");
    };
    return def;
}

/// A run that dies with `score` points after a stored best of `best`; with `ad`, once the
/// continue advertisement has loaded.
void Die(GameRun& g, int score, int best, bool ad = false) {
    g.StartRun();
    if (::testing::Test::HasFatalFailure()) return;
    if (ad) {
        ASSERT_TRUE(g.FramesUntil(
            [] {
                return AdMobManager::instance() &&
                       AdMobManager::instance()->_devamEtRewardedAdReklamVarMi();
            },
            600));
    }
    GameManager::instance()->gData.highscore = best;
    g.manager().oyuniciScore = score;
    inGameCanvasManagerKod::erisim->scoreYazdir(score);
    g.Seconds(0.3f);
    g.manager().YANDIN();
}

TEST(YandinLook, PlainScreenWithTheNewRecordBadge) {
    GameRun g(Network({.seed = 11, .width = 270, .height = 585, .pictures = true}, 0));
    Die(g, 37, 24);
    g.Seconds(1.6f);
    ASSERT_TRUE(YandinPanelKod::instance()->reklamsizYandinCanvasKod->acik());
    const fs::path shot = g.folder() / "plain.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_game_over_record_270x585.png");
}

TEST(YandinLook, PlainScreenInDarkMode) {
    GameRun g(
        Network({.seed = 11, .width = 270, .height = 585, .pictures = true, .darkMode = true}, 0));
    Die(g, 37, 24);
    g.Seconds(1.6f);
    const fs::path shot = g.folder() / "plain_dark.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_dark_game_over_record_270x585.png");
}

TEST(YandinLook, OfferScreenMidCountdown) {
    GameRun g(Network({.seed = 11, .width = 270, .height = 585, .pictures = true}, 1));
    Die(g, 37, 24, true);
    g.Seconds(0.6f + 3.5f);
    ASSERT_TRUE(YandinPanelKod::instance()->reklamliYandinCanvasKod->acik());
    const fs::path shot = g.folder() / "offer.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_game_over_offer_270x585.png");
}

TEST(YandinLook, WritesThePicturesToLookAt) {
    const char* dir = std::getenv("YORUNGE_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set YORUNGE_SHOT_DIR to write the pictures";
    const fs::path out(dir);
    for (bool dark : {false, true})
        for (const char* lang : {"en", "tr"}) {
            const std::string tag = std::string(dark ? "dark_" : "light_") + lang;
            GameRun g(Network(
                {.seed = 12, .width = 1080, .height = 2340, .pictures = true, .darkMode = dark},
                1));
            engine::Localization::Current()->SelectCode(lang);
            Die(g, 37, 24, true);
            g.Seconds(0.12f);
            g.Shot(out / ("vignette_" + tag + ".png"));
            g.Seconds(0.5f + 3.5f);
            g.Shot(out / ("offer_countdown_" + tag + ".png"));
            // Declined: the plain screen with the badge.
            g.PressBack();
            g.Seconds(1.0f);
            g.Shot(out / ("game_over_record_" + tag + ".png"));
        }
}

}  // namespace
