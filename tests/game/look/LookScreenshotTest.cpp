// The game's look drawn by SDL's software renderer at a small fixed size and compared with
// PNGs in tests/data/look/ within a tolerance: theme 1 light in the menu and with the exit panel
// open, theme 1 dark in a run, theme 2 in a run. Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the
// references after an intended change of look.
// The README's pictures are written by `scripts/pictures --readme`.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/HarikaAtis3D.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "tests/support/GameRun.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

constexpr int kW = 270, kH = 585;

// The menu's daily button shows the day: a fixed one, so the picture is the same every day.
void FixedDay(BuildSettings& s) {
    s.Set(BuildSettings::kDailyRunDay, "2027-01-04");
}

// Compares the frame at `actual` with tests/data/look/`name`; the frame is kept in the build
// folder's test-output/ when they differ.
void ExpectMatchesReference(const fs::path& actual, const std::string& name) {
    const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
    testutil::ExpectMatchesReference(actual, reference, testutil::KeptFramePath(reference));
}

TEST(LookScreenshot, Theme1LightMenu) {
    GameRun g({.seed = 11, .width = kW, .height = kH, .pictures = true, .settings = FixedDay});
    g.WaitMenu();
    g.Frames(20);
    const fs::path shot = g.folder() / "menu.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_light_menu_270x585.png");
}

TEST(LookScreenshot, Theme1ExitPanel) {
    GameRun g({.seed = 11, .width = kW, .height = kH, .pictures = true, .settings = FixedDay});
    g.WaitMenu();
    g.PressBack();
    g.Frames(20);
    const fs::path shot = g.folder() / "exit.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_exit_panel_270x585.png");
}

TEST(LookScreenshot, Theme1DarkMidRun) {
    GameRun g({.seed = 12, .width = kW, .height = kH, .pictures = true, .darkMode = true});
    runtest::Compose(g, runtest::Moment::GreatShotLanding);
    const fs::path shot = g.folder() / "dark.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme1_dark_run_270x585.png");
}

TEST(LookScreenshot, Theme2MidRun) {
    GameRun g({.seed = 13, .width = kW, .height = kH, .pictures = true});
    g.WaitMenu();
    g.Theme(2);
    runtest::Compose(g, runtest::Moment::MidFlight);
    const fs::path shot = g.folder() / "theme2.png";
    ASSERT_TRUE(g.Shot(shot));
    ExpectMatchesReference(shot, "theme2_run_270x585.png");
}

/// Relative luminance (0..1) of an ARGB8888 pixel.
double Luminance(Uint32 p) {
    auto lin = [](Uint32 c) {
        const double v = static_cast<double>(c & 0xFF) / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p >> 16) + 0.7152 * lin(p >> 8) + 0.0722 * lin(p);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct TextContrast {
    int fillPixels = 0;
    double ratio = 0;  // fill against what is drawn right around it (1..21)
};

/// How a text drawn in `fill` stands out in frame `with`, given the same frame `without` it:
/// its glyphs are the pixels that changed and came out near `fill`; what is behind them is
/// every other pixel within `reach` pixels of a glyph (the text's own outline, or the sky).
TextContrast MeasureText(const SDL_Surface& with, const SDL_Surface& without, engine::Color fill,
                         int reach) {
    const int w = with.w, h = with.h;
    auto at = [](const SDL_Surface& s, int x, int y) {
        return static_cast<const Uint32*>(s.pixels)[y * (s.pitch / 4) + x];
    };
    auto channelGap = [](Uint32 a, Uint32 b) {
        int worst = 0;
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
        return worst;
    };
    auto byte = [](float v) { return static_cast<Uint32>(std::lround(v * 255.0f)); };
    const Uint32 fillPixel = (byte(fill.r) << 16) | (byte(fill.g) << 8) | byte(fill.b);
    std::vector<char> glyph(static_cast<std::size_t>(w * h), 0);
    std::vector<double> fillLum;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (channelGap(at(with, x, y), at(without, x, y)) > 24 &&
                channelGap(at(with, x, y), fillPixel) <= 40) {
                glyph[static_cast<std::size_t>(y * w + x)] = 1;
                fillLum.push_back(Luminance(at(with, x, y)));
            }
    std::vector<double> aroundLum;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (glyph[static_cast<std::size_t>(y * w + x)]) continue;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h &&
                           glyph[static_cast<std::size_t>(ny * w + nx)];
                }
            if (near) aroundLum.push_back(Luminance(at(with, x, y)));
        }
    const double a = Median(fillLum), b = Median(aroundLum);
    return {static_cast<int>(fillLum.size()), (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05)};
}

// The feedback texts (the great-shot word, the points, the graze word) are light yellows,
// cyans and white over pastel or dark skies; each must stand out from the pixels around its
// glyphs by 4.5:1 or more on every theme, light and dark. With YORUNGE_SHOT_DIR set, the
// frames are kept there for a look.
TEST(LookScreenshot, FeedbackTextsStandOutFromTheSkyAroundThem) {
    const struct {
        const char* name;
        int theme;
        bool dark;
        std::uint64_t seed;
    } cases[] = {
        {"theme1_light", 1, false, 42}, {"theme1_dark", 1, true, 42},
        {"theme2_light", 2, false, 43}, {"theme2_dark", 2, true, 43},
        {"theme3_light", 3, false, 44}, {"theme3_dark", 3, true, 44},
    };
    const char* keep = std::getenv("YORUNGE_SHOT_DIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun g(
            {.seed = c.seed, .width = 540, .height = 1170, .pictures = true, .darkMode = c.dark});
        g.WaitMenu();
        if (c.theme != 1) g.Theme(c.theme);
        runtest::Compose(g, runtest::Moment::GreatShotLanding);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // The measure is the texts against the sky: the white pause button and the white
        // score are not sky.
        inGameCanvasManagerKod::erisim->PauseButtonAc_Kapat(false);
        inGameCanvasManagerKod::erisim->puanTextTMP3D->node().SetActive(false);
        HarikaAtis3D& texts = *g.player().daireTweenler->harikaAtis3D;
        engine::Node* graze = g.atis().tegetCarpismaKod->iskaKap;
        ASSERT_NE(graze, nullptr);
        engine::Label* grazeLabel = graze->GetComponentInChildren<engine::Label>();
        auto* grazeGroup = graze->GetComponent<engine::CanvasGroup>();
        ASSERT_TRUE(grazeLabel && grazeGroup);
        auto setWorld = [](engine::WorldText* t, float a) {
            engine::Color col = t->color();
            col.a = a;
            t->SetColor(col);
        };
        const struct {
            const char* name;
            std::function<void(float)> show;
            std::function<engine::Color()> fill;
        } shown[] = {
            {"word", [&](float a) { setWorld(texts.komboAtisTextTMP, a); },
             [&] { return texts.komboAtisTextTMP->color(); }},
            {"points", [&](float a) { setWorld(texts.artiSCORETextTMP, a); },
             [&] { return texts.artiSCORETextTMP->color(); }},
            {"graze", [&](float a) { grazeGroup->SetAlpha(a); },
             [&] { return grazeLabel->color(); }},
        };
        for (const auto& t : shown) t.show(0);
        for (const auto& t : shown) {
            SCOPED_TRACE(t.name);
            const fs::path on = g.folder() / (std::string(c.name) + "_" + t.name + ".png");
            const fs::path off = g.folder() / "off.png";
            t.show(1);
            ASSERT_TRUE(g.Shot(on));
            t.show(0);
            ASSERT_TRUE(g.Shot(off));
            testutil::SurfacePtr a(IMG_Load(on.string().c_str())),
                b(IMG_Load(off.string().c_str()));
            ASSERT_TRUE(a && b);
            testutil::SurfacePtr a32(
                SDL_ConvertSurfaceFormat(a.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            testutil::SurfacePtr b32(
                SDL_ConvertSurfaceFormat(b.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            const TextContrast m = MeasureText(*a32, *b32, t.fill(), 3);
            EXPECT_GT(m.fillPixels, 150) << "the text was not found in the frame";
            EXPECT_GE(m.ratio, 4.5);
            if (keep)
                fs::copy_file(on, fs::path(keep) / on.filename(),
                              fs::copy_options::overwrite_existing);
        }
    }
}

}  // namespace
