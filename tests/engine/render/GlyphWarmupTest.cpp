// The glyphs a run's texts rendered are kept in a file for the next start, which renders them
// ahead of the frames that need them; a damaged file or one of another screen size warms nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>

#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;

struct Render {
    explicit Render(PixelSize size) : app(rendertest::HeadlessOptions(size.width, size.height)) {
        render = &app.AddSystem(
            std::make_unique<RenderSystem>(app, std::make_unique<HeadlessRenderDevice>(size)));
    }
    App app;
    RenderSystem* render = nullptr;
};

const FontDef kSmall{.pixelSize = 30}, kBig{.pixelSize = 90};

TEST(GlyphWarmup, TheCharactersEachFontRenderedAreWarmedUpAtTheNextStart) {
    rendertest::TempFolder dir;
    const std::string file = dir.path() + "/glyphs.json";
    {
        Render first({400, 800});
        first.render->SetGlyphCachePath(file);
        EXPECT_EQ(first.render->WarmGlyphs(5), 1.0f);  // nothing yet
        first.render->NoteGlyphs(kSmall, "Ayarlar");
        first.render->NoteGlyphs(kSmall, "Karanlık mod\n");
        first.render->NoteGlyphs(kBig, "Yörünge");
        ASSERT_EQ(first.render->glyphUses().size(), 2u);
        // Each character once, spaces and line breaks left out, letters of two bytes whole.
        EXPECT_EQ(first.render->glyphUses()[0].chars, "AyarlKnıkmod");
        EXPECT_EQ(first.render->glyphUses()[1].chars, "Yörünge");
    }
    {
        Render next({400, 800});
        next.render->SetGlyphCachePath(file);
        ASSERT_EQ(next.render->glyphsToWarm().size(), 2u);
        EXPECT_EQ(next.render->glyphsToWarm()[0].font, kSmall);
        EXPECT_EQ(next.render->glyphsToWarm()[1].chars, "Yörünge");
        // Spread over frames: a tiny budget renders one glyph at a time and the share grows.
        float before = next.render->WarmGlyphs(0);
        EXPECT_GT(before, 0.0f);
        EXPECT_LT(before, 1.0f);
        EXPECT_EQ(next.render->WarmGlyphs(std::numeric_limits<double>::infinity()), 1.0f);
        EXPECT_EQ(next.render->glyphsWarmed(), 12 + 7);
        // This run renders only one new letter; the file keeps the last run's glyphs as well.
        next.render->NoteGlyphs(kBig, "Z");
    }
    Render third({400, 800});
    third.render->SetGlyphCachePath(file);
    ASSERT_EQ(third.render->glyphsToWarm().size(), 2u);
    EXPECT_EQ(third.render->glyphsToWarm()[0].chars, "ZYörünge");
    EXPECT_EQ(third.render->glyphsToWarm()[1].chars, "AyarlKnıkmod");
    EXPECT_EQ(third.render->glyphsToWarm()[1].font, kSmall);
}

TEST(GlyphWarmup, ADamagedFileOrAnotherScreenSizeWarmsNothing) {
    rendertest::TempFolder dir;
    const std::string file = dir.path() + "/glyphs.json";
    {
        Render first({400, 800});
        first.render->SetGlyphCachePath(file);
        first.render->NoteGlyphs(kSmall, "Ayarlar");
    }
    Render other({800, 400});
    other.render->SetGlyphCachePath(file);
    EXPECT_TRUE(other.render->glyphsToWarm().empty());
    for (const char* text : {"{not json", "[1, 2]",
                             R"({"width": 400, "height": 800, "fonts": [{"path": 7}, )"
                             R"({"path": "x.ttf", "size": -3, "chars": "a"}]})"}) {
        std::ofstream(file, std::ios::trunc) << text;
        Render damaged({400, 800});
        damaged.render->SetGlyphCachePath(file);
        EXPECT_TRUE(damaged.render->glyphsToWarm().empty()) << text;
        EXPECT_EQ(damaged.render->WarmGlyphs(5), 1.0f) << text;
    }
    // A font that does not open is passed over.
    std::ofstream(file, std::ios::trunc)
        << R"({"width": 400, "height": 800, "fonts": [{"path": "/no/such.ttf", "size": 30, )"
           R"("chars": "ab"}]})";
    Render missing({400, 800});
    missing.render->SetGlyphCachePath(file);
    ASSERT_EQ(missing.render->glyphsToWarm().size(), 1u);
    EXPECT_EQ(missing.render->WarmGlyphs(5), 1.0f);
    EXPECT_EQ(missing.render->glyphsWarmed(), 0);
}

}  // namespace
