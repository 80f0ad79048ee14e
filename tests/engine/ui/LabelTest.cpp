// Labels: the reused text buffer, the raster cache, shrinking to fit and wrapping, and numbers
// drawn from a glyph strip.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;
using uitest::UiApp;

TEST(Label, NumbersReuseTheBufferAndTheRasterOnlyChangesWithTheText) {
    UiApp t(540, 960, true);
    Label& score = CreateLabel(*t.canvasNode, "Score", {.sizeDelta = {400, 120}}, "", 80);
    // Four digits come first, and no later number in this test is longer, so the buffer never has
    // a reason to grow.
    score.SetNumber(1234);
    const char* buffer = score.text().data();
    for (long long v : {0LL, 9876LL, 42LL, 1000LL}) {
        score.SetNumber(v);
        EXPECT_EQ(score.text(), std::to_string(v));
    }
    EXPECT_EQ(score.text().data(), buffer) << "digits go into the same buffer";

    t.render->Draw();
    // The count is taken as a baseline after a draw, so rasters made earlier do not matter. The
    // loop left 1000 in the label.
    int renders = score.renderCount();
    t.render->Draw();
    score.SetNumber(1000);  // the same digits again
    t.render->Draw();
    EXPECT_EQ(score.renderCount(), renders);
    score.SetNumber(1001);
    t.render->Draw();
    EXPECT_EQ(score.renderCount(), renders + 1);
    EXPECT_NEAR(score.textSize().y, 80, 40) << "about one line of the font size, in canvas units";
}

TEST(Label, ShrinkToFitAndWrapKeepTextInsideItsRectangle) {
    UiApp t(540, 960, true);
    const char* text = "Pijamalı hasta yağız şoföre çabucak güvendi";
    Label& shrink = CreateLabel(*t.canvasNode, "Shrink", {.sizeDelta = {300, 100}}, text, 60);
    shrink.SetOverflow(TextOverflow::ShrinkToFit);
    Label& wrap = CreateLabel(*t.canvasNode, "Wrap", {.sizeDelta = {300, 600}}, text, 60);
    wrap.SetWraps(true);
    // Same text, size and box as the shrinking label but with neither option set. It proves that
    // the text really overflows; otherwise the other checks could pass without any fitting.
    Label& plain = CreateLabel(*t.canvasNode, "Plain", {.sizeDelta = {300, 100}}, text, 60);
    t.render->Draw();
    EXPECT_GT(plain.textSize().x, 300) << "the text is longer than the box";
    EXPECT_LT(shrink.renderedFontSize(), 60);
    EXPECT_GE(shrink.renderedFontSize(), shrink.minFontSize());
    // The extra unit allows for rounding when pixel sizes are turned back into canvas units.
    EXPECT_LE(shrink.textSize().x, 301);
    EXPECT_LE(wrap.textSize().x, 301);
    EXPECT_GT(wrap.textSize().y, 2 * plain.textSize().y) << "broken into lines";
}

// The ink of one half of the drawn frame (y up): its bounding box and summed brightness.
struct Ink {
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    long long sum = 0;
};
Ink InkOf(SDL_Surface* s, bool upperHalf) {
    Ink ink;
    const int h0 = upperHalf ? s->h / 2 : 0, h1 = upperHalf ? s->h : s->h / 2;
    for (int y = h0; y < h1; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = static_cast<Uint32*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x];
            const uitest::Rgb c = uitest::Channels(p);
            const int v = std::max({c.r, c.g, c.b});
            ink.sum += v;
            if (v < 64) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.bottom = std::min(ink.bottom, y - h0), ink.top = std::max(ink.top, y - h0);
        }
    return ink;
}

TEST(Label, NumbersFromTheGlyphStripLookLikeTheirWholeRasterAndChangeWithoutOne) {
    struct Case {
        const char* text;
        HorizontalAlign align;
        float outline;
    };
    for (const Case& c :
         {Case{"1907", HorizontalAlign::Center, 0}, Case{"2340", HorizontalAlign::Left, 0},
          Case{"86125", HorizontalAlign::Right, 6}}) {
        SCOPED_TRACE(c.text);
        UiApp t(540, 960, true);
        auto make = [&](const char* name, float y) -> Label& {
            Label& l =
                CreateLabel(*t.canvasNode, name, AnchoredAt({0.5f, 0.5f}, {500, 140}, {0, y}),
                            c.text, 90, Color{1, 0.9f, 0.3f, 1});
            l.SetHorizontalAlign(c.align);
            l.SetOutline({0.2f, 0.4f, 1, 1}, c.outline);
            return l;
        };
        Label& strip = make("strip", 480);
        strip.SetGlyphSet("0123456789");
        Label& whole = make("whole", -480);
        t.render->Draw();
        ASSERT_TRUE(strip.drawnFromGlyphs());
        ASSERT_FALSE(whole.drawnFromGlyphs());
        EXPECT_EQ(strip.renderCount(), 0);
        // Pens and kerning on whole pixels, where the shaper keeps fractions: within a pixel.
        EXPECT_NEAR(strip.textSize().x, whole.textSize().x, 2.0f);
        EXPECT_FLOAT_EQ(strip.textSize().y, whole.textSize().y);

        SDL_Surface* frame = t.render->device().ReadPixels();
        const Ink a = InkOf(frame, true), b = InkOf(frame, false);
        SDL_FreeSurface(frame);
        ASSERT_GE(b.right, 0) << "the whole raster drew";
        // The same glyphs in the same places: within a pixel, and the same ink to 2%.
        EXPECT_NEAR(a.left, b.left, 1);
        EXPECT_NEAR(a.right, b.right, 1);
        EXPECT_NEAR(a.bottom, b.bottom, 1);
        EXPECT_NEAR(a.top, b.top, 1);
        EXPECT_NEAR(static_cast<double>(a.sum), static_cast<double>(b.sum), 0.02 * b.sum);
    }

    // A counter counting: no raster, no texture, one strip shared by a second label.
    UiApp t(540, 960, true);
    Label& coins = CreateLabel(*t.canvasNode, "coins", {.sizeDelta = {300, 100}}, "0", 60);
    coins.SetOverflow(TextOverflow::ShrinkToFit);
    coins.SetGlyphSet("0123456789");
    t.render->Draw();
    const std::size_t textures = t.render->device().liveTextureCount();
    float width = 0;
    for (long long v : {1LL, 12LL, 120LL, 1203LL, 9999LL}) {
        coins.SetNumber(v);
        t.render->Draw();
        EXPECT_TRUE(coins.drawnFromGlyphs()) << v;
        EXPECT_GT(coins.textSize().x, width) << v;
        width = coins.textSize().x;
    }
    EXPECT_EQ(coins.renderCount(), 0);
    EXPECT_EQ(t.render->device().liveTextureCount(), textures);
    Label& other = CreateLabel(*t.canvasNode, "other", {.sizeDelta = {300, 100}}, "77", 60);
    other.SetGlyphSet("0123456789");
    t.render->Draw();
    EXPECT_TRUE(other.drawnFromGlyphs());
    EXPECT_EQ(t.render->glyphStripBuilds(), 1);

    // A number too long for its box shrinks as its whole raster would, still from strips, and
    // counting on at that size makes none; back to short digits, back to the full size.
    Label& whole = CreateLabel(*t.canvasNode, "whole", {.sizeDelta = {300, 100}}, "", 60);
    whole.SetOverflow(TextOverflow::ShrinkToFit);
    for (long long v : {123456789012LL, 123456789013LL, 923456789013LL}) {
        coins.SetNumber(v);
        whole.SetNumber(v);
        t.render->Draw();
        EXPECT_TRUE(coins.drawnFromGlyphs()) << v;
        EXPECT_EQ(coins.renderedFontSize(), whole.renderedFontSize()) << v;
        EXPECT_LT(coins.renderedFontSize(), 60) << v;
        EXPECT_LE(coins.textSize().x, 301) << v;
    }
    const int builds = t.render->glyphStripBuilds();
    coins.SetNumber(923456789014LL);
    t.render->Draw();
    EXPECT_EQ(t.render->glyphStripBuilds(), builds);
    coins.SetNumber(5);
    t.render->Draw();
    EXPECT_TRUE(coins.drawnFromGlyphs());
    EXPECT_EQ(coins.renderedFontSize(), 60);
    EXPECT_EQ(coins.renderCount(), 0);

    // A letter outside the set is rasterised whole.
    coins.SetText("12x");
    t.render->Draw();
    EXPECT_FALSE(coins.drawnFromGlyphs());
    EXPECT_EQ(coins.renderCount(), 1);
}

}  // namespace
