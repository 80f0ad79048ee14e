// The third theme's look in a run, compared with a reference (tests/data/look/). Pictures of
// every theme for people to look at are written by scripts/pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/screens/AdressableKontrol.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

TEST(ThemeLook, Theme3MidRun) {
    GameRun g({.seed = 21, .width = 270, .height = 585, .pictures = true});
    g.WaitMenu();
    g.Theme(3);
    runtest::RunWithObstacles(g);
    const fs::path shot = g.folder() / "theme3.png";
    ASSERT_TRUE(g.Shot(shot));
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / "theme3_run_270x585.png";
    testutil::ExpectMatchesReference(shot, reference, testutil::KeptFramePath(reference));
}

}  // namespace
