// Starts of the executable itself: which starts it refuses before opening anything, which
// end with a failure status, and that a start without --seed opens on a field of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Launch {
    int code = -1;
    std::string output;  // stdout and stderr
};

/// Runs the executable with `env` (assignments and `-u NAME` removals for env(1)) and `args`.
Launch Start(const testutil::TempFolder& tmp, const std::string& env, const std::string& args) {
    const auto out = tmp / "out.txt";
    const std::string cmd = "env " + env + " " + YORUNGE_BINARY + " --data-dir '" +
                            (tmp / "data").string() + "' " + args + " > '" + out.string() +
                            "' 2>&1";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out)};
}

TEST(Launch, StartsWithoutADisplayOrWithAnUnknownSceneAreRefused) {
    const std::string noDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    struct Case {
        const char* name;
        std::string env, args;
        int code;
        const char* says;  // a piece of the output; nullptr: anything
    };
    const Case cases[] = {
        // SDL would fall back on its offscreen driver and run, windowless, for ever.
        {"no display", noDisplay, "--frames 30", 1, "run with --headless"},
        // Leak checks off: the offscreen driver's GL libraries leave allocations behind when
        // they are unloaded at exit (the sanitizer build reports them).
        {"windowless driver asked for",
         "-u DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 30", 0,
         nullptr},
        {"headless", noDisplay, "--headless --frames 30", 0, nullptr},
        // Drivers that cannot start would each log a line if they were tried.
        {"unknown scene", "SDL_VIDEODRIVER=nosuch SDL_AUDIODRIVER=nosuch", "--scene nosuch", 2,
         "unknown scene 'nosuch'"},
        // Not the default folder in disguise.
        {"empty data folder", "", "--headless --frames 30 --data-dir ''", 2,
         "--data-dir needs a value"},
        // Files that open but take no byte (or, without root, folders that cannot be written).
        {"screenshot to /proc/version", "", "--headless --frames 5 --screenshot /proc/version", 1,
         "/proc/version"},
        {"screenshot to a full disk", "", "--headless --frames 5 --screenshot /dev/full", 1,
         "/dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::TempFolder tmp;
        const Launch l = Start(tmp, c.env, c.args);
        EXPECT_EQ(l.code, c.code) << l.output;
        if (c.says) {
            EXPECT_NE(l.output.find(c.says), std::string::npos) << l.output;
        }
        if (c.code == 2) {
            EXPECT_EQ(l.output.find("video"), std::string::npos) << l.output;
            EXPECT_EQ(l.output.find("audio"), std::string::npos) << l.output;
        }
    }
}

TEST(Launch, TheSummarySaysWhichRendererDrewAndWhyAndTheFlagOverridesTheChoice) {
    // Windowless, so it runs without a display; leak checks off as above.
    const std::string env =
        "-u DISPLAY -u SDL_RENDER_DRIVER SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
    auto summary = [&env](const std::string& renderer) {
        testutil::TempFolder tmp;
        const Launch l = Start(tmp, env, "--frames 3 --summary --renderer " + renderer);
        EXPECT_EQ(l.code, 0) << l.output;
        const std::size_t line = l.output.rfind("\n{");
        const auto j = nlohmann::json::parse(l.output.substr(line == std::string::npos ? 0 : line),
                                             nullptr, false);
        EXPECT_TRUE(j.is_object()) << l.output;
        // The start's own log line says the same.
        if (j.is_object()) {
            EXPECT_NE(l.output.find("render: " + j.value("renderer", std::string("?")) +
                                    " renderer: " + j.value("renderer_why", std::string("?"))),
                      std::string::npos)
                << l.output;
        }
        return j.is_object() ? j : nlohmann::json::object();
    };
    const nlohmann::json soft = summary("software"), gl = summary("gl"), chosen = summary("auto");
    EXPECT_EQ(soft.value("renderer", ""), "software");
    EXPECT_NE(soft.value("renderer_why", "").find("--renderer software"), std::string::npos);
    const bool glMade = gl.value("renderer", "") != "software";
    EXPECT_NE(gl.value("renderer_why", "").find(glMade ? "--renderer gl" : "none could be made"),
              std::string::npos)
        << gl.dump();
    // Left to itself the start takes the software renderer exactly where GL is missing or
    // rasterises on the CPU, and --renderer gl then still gets GL.
    const std::string why = chosen.value("renderer_why", "");
    if (chosen.value("renderer", "") == "software") {
        EXPECT_TRUE(why.find("on the CPU") != std::string::npos ||
                    why.find("no GL") != std::string::npos)
            << why;
    } else {
        EXPECT_EQ(chosen.value("renderer", ""), gl.value("renderer", "")) << why;
    }
}

TEST(Launch, EachStartWithoutASeedPlaysADifferentField) {
    testutil::TempFolder tmp;
    std::string dumps[2];
    for (std::string& dump : dumps) {
        const auto file = tmp / "dump.json";
        std::filesystem::remove_all(tmp / "data");
        const Launch l = Start(
            tmp, "", "--headless --frames 900 --autoplay --dump-state '" + file.string() + "'");
        ASSERT_EQ(l.code, 0) << l.output;
        dump = ReadAll(file);
        ASSERT_FALSE(dump.empty());
    }
    EXPECT_NE(dumps[0], dumps[1]);
}

}  // namespace
