/*
 * Checks how a list of argument strings becomes a ParseResult, without starting the game. One test
 * passes a valid list and reads the values back, some from options.app and some from options
 * itself, then parses an empty list for the defaults. The other passes short lists that must each
 * be refused. In both, an empty error string is the sign of success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using yorunge::ParseCommandLine;
using yorunge::ParseResult;

TEST(CommandLine, GoodArgumentsReachTheAppAndTheExecutable) {
    ParseResult ok = ParseCommandLine(
        {"--headless", "--frames", "600", "--seed", "7", "--size", "1080x2340", "--data-dir",
         "/tmp/x", "--summary", "--autoplay", "--scene", "gallery", "--dump-state", "/tmp/s.json",
         "--screenshot", "/tmp/s.png", "--renderer", "gl"});
    // Stops the test here on a refused list, since the field checks below would then only add
    // noise to the parser's own message.
    ASSERT_TRUE(ok.error.empty()) << ok.error;
    const engine::AppOptions& app = ok.options.app;
    EXPECT_TRUE(app.headless);
    EXPECT_EQ(app.frames, 600);
    EXPECT_EQ(app.seed, 7u);
    // The number alone cannot show that a seed was passed, so the flag is checked beside it.
    EXPECT_TRUE(app.seedGiven);
    // Width is the number before the x; the two differ, so a swap would show.
    EXPECT_EQ(app.width, 1080);
    EXPECT_EQ(app.height, 2340);
    EXPECT_EQ(app.dataDir, "/tmp/x");
    EXPECT_EQ(app.screenshot, "/tmp/s.png");
    EXPECT_EQ(app.renderer, engine::RendererRequest::Gl);
    EXPECT_TRUE(ok.options.summary);
    EXPECT_TRUE(ok.options.autoplay);
    EXPECT_EQ(ok.options.scene, "gallery");
    EXPECT_EQ(ok.options.dumpState, "/tmp/s.json");

    // No argument is required: an empty list parses without error and leaves the renderer on Auto.
    const ParseResult none = ParseCommandLine({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_FALSE(none.options.autoplay || none.options.summary);
    EXPECT_TRUE(none.options.scene.empty() && none.options.dumpState.empty());
    EXPECT_EQ(none.options.app.renderer, engine::RendererRequest::Auto);
}

TEST(CommandLine, BadArgumentsAreErrors) {
    // Each inner list is parsed alone and should hold a single fault, or one refusal could hide
    // another. "10x10000000" has the right form, so its height must be what gets refused.
    for (auto bad : std::vector<std::vector<std::string>>{{"--frames"},
                                                          {"--frames", "ten"},
                                                          {"--frames", "-3"},
                                                          {"--size", "1080"},
                                                          {"--size", "10x10000000"},
                                                          {"--seed", "1.5"},
                                                          {"--scene"},
                                                          {"--dump-state"},
                                                          // An empty name is never "the default"
                                                          // or "none".
                                                          {"--data-dir", ""},
                                                          {"--dump-state", ""},
                                                          {"--screenshot", ""},
                                                          {"--replay", ""},
                                                          {"--record", ""},
                                                          {"--scene", ""},
                                                          {"--renderer", "opengl"},
                                                          {"--renderer"},
                                                          {"--wat"}}) {
        // bad[0] needs at least one string in each list.
        EXPECT_FALSE(ParseCommandLine(bad).error.empty()) << bad[0];
    }
}

}  // namespace
