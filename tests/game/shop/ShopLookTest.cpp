// The shop's look drawn by SDL's software renderer and compared with PNGs in tests/data/look/
// within a tolerance: the character tab with a bought, a selected and locked characters, and
// the theme tab (YORUNGE_UPDATE_REFERENCES=1 rewrites them).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game/screens/AdressableKontrol.h"
#include "game/screens/PowerShop.h"
#include "game/screens/ShopManagerUI.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference, testutil::KeptFramePath(reference));
}

TEST(ShopLook, CharacterTab) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    runtest::OpenStockedShop(g);
    const fs::path shot = g.folder() / "characters.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "shop_characters_270x585.png");
}

TEST(ShopLook, ThemeTab) {
    GameRun g({.seed = 11, .width = 270, .height = 585, .pictures = true});
    runtest::ShopThemes(g, runtest::OpenStockedShop(g));
    const fs::path shot = g.folder() / "themes.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "shop_themes_270x585.png");
}

}  // namespace
