// Input scripts through the executable: a recording of a seeded autoplay run replays without
// the bot to the same state dump; lines that name a control press it wherever the layout put
// it; a malformed script is refused at start naming its line, and anything but a regular file
// at start saying why; a control that is not shown stops the game naming the line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, not as an error; Start relies on this
// when a refused run leaves no dump behind.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What one run left behind. The code stays -1 unless the process exited normally, and no real exit
// code (0 to 255) can equal it. The dump stays null when the run wrote none.
struct Oyun {
    int code = -1;
    std::string output;
    nlohmann::json dump;
};

/// A seeded headless run in its own data folder `name` of `tmp`, dumping its state at exit.
Oyun Start(const testutil::TempFolder& tmp, const std::string& name, const std::string& args) {
    const fs::path out = tmp / (name + ".txt"), dump = tmp / (name + ".json");
    // One shell command line. The paths are quoted so that spaces in them do no harm, while args
    // goes in bare because it holds several options. The redirection order matters: with 2>&1
    // after the file, stderr lands in the same file, and the refusal messages can be found in
    // output.
    const std::string cmd = "SDL_AUDIODRIVER=dummy YORUNGE_WORLD_TIME_HOST=127.0.0.1:9 " +
                            std::string(YORUNGE_BINARY) + " --headless --seed 5 --data-dir '" +
                            (tmp / name).string() + "' --dump-state '" + dump.string() + "' " +
                            args + " > '" + out.string() + "' 2>&1";
    // std::system returns a wait status, not an exit code, so the code must be unpacked, and only
    // after a normal exit.
    const int status = std::system(cmd.c_str());
    Oyun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), {}};
    const std::string text = ReadAll(dump);
    // With exceptions turned off, a damaged dump becomes a discarded value and shows up as a
    // failed comparison in the test instead of an exception here.
    if (!text.empty()) r.dump = nlohmann::json::parse(text, nullptr, false);
    return r;
}

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

TEST(Replay, ARecordedAutoplayRunReplaysWithoutTheBotToTheSameState) {
    testutil::TempFolder tmp;
    const fs::path script = tmp / "run.jsonl";
    // Both runs get the same seed and the same number of frames, because the state is dumped at
    // exit. Their names differ so that each has its own data folder; a shared one could let the
    // second run start from what the first had saved.
    const Oyun played =
        Start(tmp, "played", "--frames 2400 --autoplay --record '" + script.string() + "'");
    ASSERT_EQ(played.code, 0) << played.output;
    const std::string recorded = ReadAll(script);
    ASSERT_NE(recorded.find("\"kind\":\"down\""), std::string::npos)
        << "the bot's taps were not recorded";
    const Oyun replayed =
        Start(tmp, "replayed", "--frames 2400 --replay '" + script.string() + "'");
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    // Two runs in which nothing happened would also have equal dumps, so a score above zero is
    // asked for before equality means anything.
    EXPECT_GT(played.dump["record"]["totalScore"].get<int>(), 0) << "nothing was played";
    EXPECT_EQ(replayed.dump, played.dump);
}

TEST(Replay, LinesNamingControlsPressThemAndTheBackKeyActs) {
    testutil::TempFolder tmp;
    const fs::path script = tmp / "menu.jsonl";
    // The three lines build on each other: back at frame 150 brings up ExitPanel, the tap at 190
    // presses a control in it, and the tap at 230 needs the menu's shop button. A control that is
    // not shown ends the run with code 2, so the exit code checked below covers every step.
    Write(script,
          "{\"frame\": 150, \"kind\": \"back\"}\n"
          "{\"frame\": 190, \"kind\": \"tap\", \"control\": \"ExitPanel/icerik/panel/Hayir\"}\n"
          "{\"frame\": 230, \"kind\": \"tap\", \"control\": "
          "\"AnaMenu/guvenliAlan/altBar/ShopButtonHucre/ShopButton\"}\n");
    const Oyun shop = Start(tmp, "shop", "--frames 260 --replay '" + script.string() + "'");
    ASSERT_EQ(shop.code, 0) << shop.output;
    // The whole list is compared, so an ExitPanel still open beside the shop would fail here.
    EXPECT_EQ(shop.dump["screens"], nlohmann::json::array({"ShopCanvas"})) << shop.dump["screens"];
    bool listed = false;
    // The flag stays false both when the path is absent and when the control is listed but not
    // interactable, so one check covers the two.
    for (const auto& c : shop.dump["controls"])
        if (c["path"] == "ShopCanvas/icerik/panel/Kapat") listed = c["interactable"].get<bool>();
    EXPECT_TRUE(listed) << "the open screen's close button is not listed as pressable";

    Write(script, "{\"frame\": 150, \"kind\": \"tap\", \"control\": \"AnaMenu/PlayButton\"}\n");
    const Oyun play = Start(tmp, "play", "--frames 200 --replay '" + script.string() + "'");
    ASSERT_EQ(play.code, 0) << play.output;
    EXPECT_EQ(play.dump["menu_state"], 2) << "the play button was not pressed";
}

TEST(Replay, BadScriptsAreRefusedNamingTheLine) {
    testutil::TempFolder tmp;
    const fs::path script = tmp / "bad.jsonl";
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"frame\": 1, \"kind\": \"down\", \"x\": 1, \"y\": 2}\n\n{\"frame\": 2, \"kind\": "
         "\"up\"",
         "line 3"},
        {"{\"frame\": 1, \"kind\": \"jump\"}\n", "line 1: unknown kind"},
        {"{\"frame\": -4, \"kind\": \"back\"}\n", "line 1: \"frame\""},
        {"{\"frame\": 1, \"kind\": \"down\", \"x\": 1}\n", "line 1: a down needs"},
        {"{\"frame\": 1, \"kind\": \"tap\"}\n", "line 1: a tap needs \"control\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write(script, c.text);
        const Oyun r = Start(tmp, "bad", "--frames 5 --replay '" + script.string() + "'");
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // The cases share one data folder, and since this file is looked for after each of them,
        // the first case that got as far as writing it is the one that fails.
        EXPECT_FALSE(fs::exists(tmp / "bad" / "gData.txt")) << "the game started";
    }
    // A control that is not there at its frame stops the game there.
    Write(script, "\n{\"frame\": 150, \"kind\": \"tap\", \"control\": \"AnaMenu/Nowhere\"}\n");
    const Oyun r = Start(tmp, "missing", "--frames 400 --replay '" + script.string() + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("replay line 2: no shown control \"AnaMenu/Nowhere\" at frame 150"),
              std::string::npos)
        << r.output;
}

TEST(Replay, WhatIsNotARegularFileIsRefusedAtOnceWithOneLine) {
    testutil::TempFolder tmp;
    // Nothing ever opens the other end of this pipe. Its mode lets the owner read it, so a refusal
    // cannot come from the permissions.
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
    fs::create_directory(tmp / "folder");
    const struct {
        fs::path path;
        const char* says;
    } cases[] = {
        {tmp / "fifo", "not a regular file"},  // would block the start for ever
        {"/dev/zero", "not a regular file"},   // would fill memory
        {"/dev/urandom", "not a regular file"},
        {tmp / "folder", "a directory"},  // would be an empty script
        {tmp / "missing.jsonl", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        // Start would wait without limit if the game hung on one of these paths. GameProcess can
        // be waited for with a time limit, and it takes the arguments as a list, so no quoting is
        // needed.
        testutil::GameProcess g({"--headless", "--frames", "5", "--data-dir",
                                 (tmp / "data").string(), "--replay", c.path.string()},
                                tmp / "run");
        const std::optional<int> code = g.Wait(std::chrono::seconds(30));
        // This has to be an ASSERT: the next line dereferences the optional, which is empty when
        // the wait ran out.
        ASSERT_TRUE(code) << "the start hung";
        EXPECT_EQ(*code, 2);
        const std::string err = g.Err();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(c.path.string() + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(tmp / "data")) << "the game started";
    }
}

}  // namespace
