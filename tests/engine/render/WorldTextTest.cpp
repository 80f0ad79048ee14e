/*
 * Checks when WorldText renders its string again, how large the result is, and whether the default
 * font covers Turkish. The cache tests use a headless render device and read renderCount() and the
 * live texture count instead of pixels. The font test needs no app and opens the font directly
 * through SDL_ttf.
 */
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

// size() is called before each count is read, so a render that was still pending has happened by
// then. Setting the same text, changing the colour and drawing must all leave the count alone.
TEST_F(WorldTextCache, RendersOnceAndAgainOnlyWhenTextOrFontChanges) {
    text->SetText("Skor 10");
    Vec2 first = text->size();
    EXPECT_EQ(text->renderCount(), 1);
    text->SetText("Skor 10");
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
    // A ratio near 2 at size 96 rests on a default font size of 48. The tolerance leaves room for
    // line heights in whole pixels.
    EXPECT_NEAR(bigger.y / longer.y, 2.0f, 0.15f);
    // Keeping one texture per text: the old one is gone.
    EXPECT_EQ(render->device().liveTextureCount(), 1u);
}

TEST_F(WorldTextCache, HeightFollowsTheFontSizeInWorldUnits) {
    text->SetFontSize(100);  // 100 source pixels: about one world unit per line
    text->SetText("Ag");
    // A line is somewhat taller than its font size, hence 1.15 with a range of 0.90 to 1.40.
    EXPECT_NEAR(text->size().y, 1.15f, 0.25f);
}

TEST(WorldTextFont, TheDefaultFontHasEveryTurkishLetter) {
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* f = TTF_OpenFont(FontDef{}.path.c_str(), 32);
    ASSERT_NE(f, nullptr);
    // The code points are ç ğ ı İ ö ş ü and Ç Ğ Ö Ş Ü, the Turkish letters outside ASCII.
    for (Uint32 ch : {0x00E7u, 0x011Fu, 0x0131u, 0x0130u, 0x00F6u, 0x015Fu, 0x00FCu, 0x00C7u,
                      0x011Eu, 0x00D6u, 0x015Eu, 0x00DCu})
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, ch)) << std::hex << ch;
    TTF_CloseFont(f);
    TTF_Quit();
}

}  // namespace
