// The two game-over screens against stored references (270 x 585), and, with YORUNGE_SHOT_DIR
// set, full-size pictures for people to look at: the vignette of a death, the offer screen
// mid-countdown and the plain screen with the new-record badge, in light and dark mode and in
// both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/i18n/Localization.h"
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

/// A run that dies with `score` points after a stored best of `best`.
void Die(GameRun& g, int score, int best) {
    g.StartRun();
    if (::testing::Test::HasFatalFailure()) return;
    GameManager::instance()->gData.highscore = best;
    g.manager().oyuniciScore = score;
    inGameCanvasManagerKod::erisim->scoreYazdir(score);
    g.Seconds(0.3f);
    g.manager().YANDIN();
}

TEST(YandinLook, PlainScreenWithTheNewRecordBadge) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    Die(g, 37, 24);
    g.Seconds(1.6f);
    ASSERT_TRUE(YandinPanelKod::instance()->reklamsizYandinCanvasKod->acik());
    const fs::path shot = g.folder() / "plain.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_game_over_record_270x585.png");
}

TEST(YandinLook, OfferScreenMidCountdown) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    Die(g, 37, 24);
    g.Seconds(0.7f);
    YandinPanelKod::instance()->reklamsizYandinCanvasKod->Kaldir();
    YandinPanelKod::instance()->reklamliYandinCanvasKod->CanvasAC_KAPAT(true);
    g.Seconds(3.5f);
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
            GameRun g({.seed = 12, .width = 1080, .height = 2340, .pictures = true,
                       .darkMode = dark});
            engine::Localization::Current()->SelectCode(lang);
            Die(g, 37, 24);
            g.Seconds(0.12f);
            g.Shot(out / ("vignette_" + tag + ".png"));
            g.Seconds(1.6f);
            g.Shot(out / ("game_over_record_" + tag + ".png"));
            YandinPanelKod::instance()->reklamsizYandinCanvasKod->Kaldir();
            YandinPanelKod::instance()->reklamliYandinCanvasKod->CanvasAC_KAPAT(true);
            g.Seconds(3.5f);
            g.Shot(out / ("offer_countdown_" + tag + ".png"));
        }
}

}  // namespace
