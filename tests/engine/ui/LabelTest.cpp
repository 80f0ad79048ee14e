// Labels: the reused text buffer, the raster cache, shrinking to fit and wrapping.
#include <gtest/gtest.h>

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

}  // namespace
