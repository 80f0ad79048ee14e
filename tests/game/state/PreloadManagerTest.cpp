// The preload scene in the real game, headless: its bar only moves forward, is full before the
// main scene comes in and stays full for the 0.6 s wait; the interface atlas it waits for is
// rastered by the load, ready when the main scene is built.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiAtlas.h"
#include "game/state/PreloadManager.h"
#include "game/state/ShaderVariantPreloader.h"
#include "tests/support/GameRun.h"

namespace {

using namespace engine;
using runtest::GameRun;

PreloadManager* Preload() {
    Scene* s = App::Current().scenes().GetScene("preload");
    return s ? s->FindComponent<PreloadManager>() : nullptr;
}

TEST(PreloadManager, TheBarOnlyMovesForwardAndIsFullAtLeastSixTenthsBeforeTheMainScene) {
    GameRun g({.pictures = true});
    std::vector<float> fills;
    int fullAt = -1, readyAt = -1, menuAt = -1;
    for (int frame = 0; frame < 400 && menuAt < 0; ++frame) {
        g.Frames(1);
        if (PreloadManager* p = Preload()) {
            fills.push_back(p->fill());
            if (fullAt < 0 && p->fill() >= 1) fullAt = frame;
            if (readyAt < 0 && p->anaSahneHazir()) readyAt = frame;
            EXPECT_FALSE(UiAtlas::Hazir() && !p->anaSahneHazir())
                << "the interface atlas was made before the main scene's load";
        } else if (UIManager::instance()) {
            menuAt = frame;
            EXPECT_TRUE(UiAtlas::Hazir()) << "the main scene came in without the atlas it loaded";
        }
    }
    ASSERT_GE(menuAt, 0) << "the main menu never came up";
    ASSERT_GE(fullAt, 0);
    ASSERT_GE(fills.size(), 3u);
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]) << i;
    EXPECT_GT(fills.size(), 10u) << "the bar jumped instead of filling";
    EXPECT_LE(fullAt, readyAt);
    const float wait = static_cast<float>(menuAt - fullAt) * g.app().options().fixedFrameDelta;
    EXPECT_GE(wait, 0.6f);
    EXPECT_LT(wait, 0.7f);
}

// The warm-up's budget is wall time, so on its own it would warm a number of glyphs a frame that
// depends on the machine, and so move the frame the menu opens at. Headless it takes one frame.
TEST(PreloadManager, HeadlessTheGlyphWarmUpTakesOneFrameWhateverItsBudget) {
    static constexpr const char* kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    GameRun g({.prepareData = [](const std::filesystem::path& data) {
        const nlohmann::json glyphs{
            {"width", 1080},
            {"height", 1920},
            {"fonts", {{{"path", FontDef{}.path}, {"size", 40}, {"chars", kChars}}}}};
        std::ofstream(data / "glyphs.json") << glyphs.dump();
    }});
    g.Frames(1);  // the preload scene comes in
    Scene* preload = g.app().scenes().GetScene("preload");
    ASSERT_NE(preload, nullptr);
    auto* warmup = preload->FindComponent<ShaderVariantPreloader>();
    ASSERT_NE(warmup, nullptr);
    warmup->frameBudgetMs = 0;  // a machine too busy for more than one glyph a frame
    RenderSystem& render = *g.app().GetSystem<RenderSystem>();
    const int before = render.glyphsWarmed();
    g.Frames(1);
    EXPECT_TRUE(warmup->done());
    EXPECT_EQ(render.glyphsWarmed() - before, static_cast<int>(std::string_view(kChars).size()));
}

}  // namespace
