/*
 * Checks when a world text makes a new raster of its string and when it is put together from a
 * glyph strip shared through the render system. The tests change text, font size or colour, ask
 * for the size or draw, and then read the counters of rasters, strip builds and live textures. The
 * last test needs no app and asks SDL_ttf directly about the default font.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;

class WorldTextCache : public ::testing::Test {
  protected:
    WorldTextCache() : app(rendertest::HeadlessOptions(450, 1000)) {
        render = &app.AddSystem(std::make_unique<RenderSystem>(
            app, std::make_unique<HeadlessRenderDevice>(PixelSize{450, 1000})));
        text = &app.scenes().CreateScene("text").CreateNode("label").AddComponent<WorldText>();
    }
    App app;
    RenderSystem* render;
    WorldText* text;
};

TEST_F(WorldTextCache, RendersOnceAndAgainOnlyWhenTextOrFontChanges) {
    text->SetText("Skor 10");
    Vec2 first = text->size();
    EXPECT_EQ(text->renderCount(), 1);
    text->SetText("Skor 10");
    // Colour is no part of the raster: neither this, the same text again, asking the size nor
    // drawing may add to the count.
    text->SetColor({1, 0, 0, 1});
    text->size();
    render->Draw();
    EXPECT_EQ(text->renderCount(), 1);

    text->SetText("Skor 100");
    Vec2 longer = text->size();
    EXPECT_EQ(text->renderCount(), 2);
    EXPECT_GT(longer.x, first.x);

    text->SetFontSize(96);
    Vec2 bigger = text->size();
    EXPECT_EQ(text->renderCount(), 3);
    // The ratio of 2 holds because the default font size is about half of 96; another default
    // needs another number here.
    EXPECT_NEAR(bigger.y / longer.y, 2.0f, 0.15f);
    // Keeping one texture per text: the old one is gone.
    EXPECT_EQ(render->device().liveTextureCount(), 1u);
}

TEST_F(WorldTextCache, DigitsFromTheGlyphStripMatchTheirRasterAndChangeWithoutOne) {
    // The same number rasterised whole, for its size.
    text->SetFontSize(110);
    text->SetText("1907");
    const Vec2 whole = text->size();
    ASSERT_EQ(text->renderCount(), 1);

    auto& score = app.scenes().CreateScene("score").CreateNode("score").AddComponent<WorldText>();
    score.SetFontSize(110);
    score.SetGlyphSet("0123456789");
    score.SetText("1907");
    const Vec2 fromGlyphs = score.size();
    EXPECT_TRUE(score.drawnFromGlyphs());
    // One output pixel in world units, the step by which the two ways of drawing may differ.
    const float px = 1.0f / (kPixelsPerUnit * render->pixelDensity());
    // Pens advance by whole pixels from glyph to glyph: within two pixels a glyph.
    EXPECT_NEAR(fromGlyphs.x, whole.x, 4 * 2 * px);
    EXPECT_NEAR(fromGlyphs.y, whole.y, px);
    // Taken once the strip exists, so that any texture made for the numbers below would show as a
    // difference.
    const std::size_t textures = render->device().liveTextureCount();
    for (const char* n : {"0", "7", "42", "1000", "99999"}) {
        score.SetText(n);
        render->Draw();
        EXPECT_TRUE(score.drawnFromGlyphs()) << n;
    }
    EXPECT_GT(score.size().x, fromGlyphs.x) << "five digits are wider than four";
    // Still 0 after six numbers: this text has never been rasterised whole.
    EXPECT_EQ(score.renderCount(), 0);
    EXPECT_EQ(render->device().liveTextureCount(), textures);
    EXPECT_EQ(render->glyphStripBuilds(), 1);

    // A second text of the same font and size shares the strip; a letter outside the set
    // falls back to its own raster.
    auto& other = app.scenes().CreateScene("other").CreateNode("o").AddComponent<WorldText>();
    other.SetFontSize(110);
    other.SetGlyphSet("0123456789");
    other.SetText("12");
    other.size();
    EXPECT_EQ(render->glyphStripBuilds(), 1);
    other.SetText("12x");
    other.size();
    EXPECT_FALSE(other.drawnFromGlyphs());
    // The count of 1 belongs to "12x" alone, which is rasterised as a whole for its "x"; "12"
    // before it came from the strip.
    EXPECT_EQ(other.renderCount(), 1);
}

TEST_F(WorldTextCache, HeightFollowsTheFontSizeInWorldUnits) {
    text->SetFontSize(100);  // 100 source pixels: about one world unit per line
    text->SetText("Ag");
    EXPECT_NEAR(text->size().y, 1.15f, 0.25f);
}

TEST(WorldTextFont, TheDefaultFontHasEveryTurkishLetter) {
    // Without an app nothing here has started SDL_ttf, so the test starts it itself and closes the
    // font before quitting.
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* f = TTF_OpenFont(FontDef{}.path.c_str(), 32);
    ASSERT_NE(f, nullptr);
    for (Uint32 ch : {0x00E7u, 0x011Fu, 0x0131u, 0x0130u, 0x00F6u, 0x015Fu, 0x00FCu, 0x00C7u,
                      0x011Eu, 0x00D6u, 0x015Eu, 0x00DCu})
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, ch)) << std::hex << ch;
    TTF_CloseFont(f);
    TTF_Quit();
}

}  // namespace
