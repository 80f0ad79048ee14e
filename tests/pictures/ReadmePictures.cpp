// The README's pictures, written into docs/screenshots/.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace runtest;

// The README pictures: theme 1 light mid-flight, theme 1 dark at a great shot, theme 2
// mid-flight, theme 3 dark at a great shot. Written by `scripts/pictures --readme`. They are drawn
// at 540 × 1170, half a 1080 × 2340 phone; the software device blits upright quads, so the
// full-screen pictures come out right at any size.
TEST(ReadmePictures, Write) {
    const fs::path out = fs::path(YORUNGE_SOURCE_DIR) / "docs" / "screenshots";
    fs::create_directories(out);
    struct Picture {
        const char* file;
        bool dark;
        int theme;
        Moment moment;
        std::uint64_t seed;
    } pictures[] = {
        {"theme1_light_flight.png", false, 1, Moment::MidFlight, 46},
        {"theme1_dark_great_shot.png", true, 1, Moment::GreatShotLanding, 42},
        {"theme2_flight.png", false, 2, Moment::MidFlight, 44},
        {"theme3_dark_great_shot.png", true, 3, Moment::GreatShotLanding, 42},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        GameRun g(
            {.seed = p.seed, .width = 540, .height = 1170, .pictures = true, .darkMode = p.dark});
        g.WaitMenu();
        if (p.theme != 1) g.Theme(p.theme);
        Compose(g, p.moment);
        ASSERT_TRUE(g.Shot(out / p.file));
        EXPECT_LT(fs::file_size(out / p.file), 600u * 1024u);
    }
}

}  // namespace
