// The game-over screens as a player sees them: the vignette of a death, the offer screen
// mid-countdown and the plain screen with the new-record badge, in light and dark mode and in
// both languages.
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/Localization.h"
#include "tests/pictures/PictureFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace runtest;

TEST(Pictures, GameOver) {
    const fs::path out = PictureFolder();
    for (bool dark : {false, true})
        for (const char* lang : {"en", "tr"}) {
            const std::string tag = std::string(dark ? "dark_" : "light_") + lang;
            GameRun g(WithAdNetwork(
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
