// The executable around its data folder: what refuses a start (and with which status), one
// instance per folder, SIGTERM, SIGINT and SIGHUP quitting through the save, and SIGKILL at
// random moments never costing a finished run's progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtil.h"
#include "engine/scene/DataAsset.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/DataFiles.h"
#include "tests/support/GameProcess.h"

namespace {

using namespace std::chrono_literals;
using testutil::GameProcess;

std::vector<std::string> Headless(const std::filesystem::path& data,
                                  std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", data.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Every file of a folder with its bytes, to show that nothing was touched.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out[e.path().filename().string()] = testutil::ReadText(e.path());
    return out;
}

struct Figures {
    long best = -1, total = -1;
};

// The figures of the last log line "save file: <verb> (best B, total T)", or -1s without one.
Figures Last(const std::string& log, const std::string& verb) {
    const std::regex line("save file: " + verb + R"( \(best (-?\d+), total (-?\d+)\))");
    Figures f;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
         ++it)
        f = {std::stol((*it)[1]), std::stol((*it)[2])};
    return f;
}

Figures First(const std::string& log, const std::string& verb) {
    const std::regex line("save file: " + verb + R"( \(best (-?\d+), total (-?\d+)\))");
    std::smatch m;
    if (!std::regex_search(log, m, line)) return {};
    return {std::stol(m[1]), std::stol(m[2])};
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A folder holding a real save of a few finished runs: what its quit saved.
Figures MakeSave(const std::filesystem::path& data, const std::filesystem::path& logs) {
    // A fixed field, and no sign-in (its answer comes from another thread at a moment of the
    // wall clock, so it meets the run at a different frame each time): the runs the save must
    // hold are the same every time. Once, under load, an unseeded one saved none.
    GameProcess g(Headless(data, {"--autoplay", "--seed", "7", "--frames", "20000"}), logs / "make",
                  {"YORUNGE_GAME_SERVICES_SIGN_IN=off"});
    EXPECT_EQ(g.Wait(), 0) << g.Err();
    const Figures saved = Last(g.Err(), "saved");
    EXPECT_GT(saved.total, 0) << g.Err();
    return saved;
}

TEST(StartCheck, AConfigurationErrorExitsTwoNamingTheSettingAndTouchesNoFile) {
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    const Figures saved = MakeSave(data, tmp.path());
    const auto before = Snapshot(data);
    const std::string wrongKey = "0123456789abcdef0123456789abcdeF";
    const struct {
        const char* what;
        std::string env;
        const char* named;
    } cases[] = {
        {"empty key", "YORUNGE_SAVE_KEY_TEXT=", "YORUNGE_SAVE_KEY_TEXT"},
        {"short key", "YORUNGE_SAVE_KEY_TEXT=0123456789abcdef", "YORUNGE_SAVE_KEY_TEXT"},
        {"long key", "YORUNGE_SAVE_KEY_TEXT=" + wrongKey + "x", "YORUNGE_SAVE_KEY_TEXT"},
        {"frame rate -5", "YORUNGE_TARGET_FRAME_RATE=-5", "YORUNGE_TARGET_FRAME_RATE"},
        {"frame rate 1000000", "YORUNGE_TARGET_FRAME_RATE=1000000", "YORUNGE_TARGET_FRAME_RATE"},
        {"frame rate not a number", "YORUNGE_TARGET_FRAME_RATE=60fps", "YORUNGE_TARGET_FRAME_RATE"},
        {"empty frame rate", "YORUNGE_TARGET_FRAME_RATE=", "YORUNGE_TARGET_FRAME_RATE"},
        {"empty policy address", "YORUNGE_PRIVACY_POLICY_URL=", "YORUNGE_PRIVACY_POLICY_URL"},
        // 0 would be no time limit at all; a word would silently be the default.
        {"connect time limit abc", "YORUNGE_WORLD_TIME_CONNECT_TIMEOUT_MS=abc",
         "YORUNGE_WORLD_TIME_CONNECT_TIMEOUT_MS"},
        {"connect time limit -1", "YORUNGE_WORLD_TIME_CONNECT_TIMEOUT_MS=-1",
         "YORUNGE_WORLD_TIME_CONNECT_TIMEOUT_MS"},
        {"connect time limit 0", "YORUNGE_WORLD_TIME_CONNECT_TIMEOUT_MS=0",
         "YORUNGE_WORLD_TIME_CONNECT_TIMEOUT_MS"},
        {"time limit abc", "YORUNGE_WORLD_TIME_TIMEOUT_MS=abc", "YORUNGE_WORLD_TIME_TIMEOUT_MS"},
        {"time limit -1", "YORUNGE_WORLD_TIME_TIMEOUT_MS=-1", "YORUNGE_WORLD_TIME_TIMEOUT_MS"},
        {"time limit 0", "YORUNGE_WORLD_TIME_TIMEOUT_MS=0", "YORUNGE_WORLD_TIME_TIMEOUT_MS"},
    };
    for (const auto& c : cases) {
        GameProcess g(Headless(data, {"--frames", "600"}), tmp / "bad", {c.env});
        EXPECT_EQ(g.Wait(), 2) << c.what;
        const std::string err = g.Err();
        EXPECT_EQ(Lines(err), 1) << c.what << ": " << err;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
        const std::string value = c.env.substr(c.env.find('=') + 1);
        if (value.size() > 3) {
            EXPECT_EQ(err.find(value), std::string::npos) << c.what << ": the value is not shown";
        }
        EXPECT_EQ(Snapshot(data), before) << c.what;
    }
    // A well-formed key that is not the save's own: the save cannot open, so it is kept
    // aside, never lost, and the right key reads it again.
    {
        GameProcess g(Headless(data, {"--frames", "600"}), tmp / "wrong",
                      {"YORUNGE_SAVE_KEY_TEXT=" + wrongKey});
        EXPECT_EQ(g.Wait(), 0) << g.Err();
    }
    GameProcess right(Headless(data, {"--frames", "5"}), tmp / "right");
    EXPECT_EQ(right.Wait(), 0);
    const Figures back = First(right.Err(), "loaded");
    EXPECT_EQ(back.best, saved.best) << right.Err();
    EXPECT_EQ(back.total, saved.total) << right.Err();
    // Frame pacing switched off is a valid choice, not an error.
    GameProcess unpaced(Headless(data, {"--frames", "5"}), tmp / "unpaced",
                        {"YORUNGE_TARGET_FRAME_RATE=0"});
    EXPECT_EQ(unpaced.Wait(), 0) << unpaced.Err();
}

TEST(StartCheck, AnUnusablePathExitsNonZeroWithOneLine) {
    testutil::TempFolder tmp;
    testutil::WriteText(tmp / "a-file", "x");
    std::filesystem::create_directory(tmp / "folder");
    const auto good = tmp / "data";
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"data folder is a file", Headless(tmp / "a-file"), "data folder"},
        {"data folder under a file", Headless(tmp / "a-file" / "data"), "data folder"},
        {"screenshot folder missing",
         Headless(good, {"--screenshot", (tmp / "missing" / "s.png").string()}), "screenshot"},
        {"screenshot is a folder", Headless(good, {"--screenshot", (tmp / "folder").string()}),
         "screenshot"},
        {"dump folder missing",
         Headless(good, {"--dump-state", (tmp / "missing" / "d.json").string()}), "state dump"},
        {"dump is a folder", Headless(good, {"--dump-state", (tmp / "folder").string()}),
         "state dump"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "5"});
        GameProcess g(args, tmp / "run");
        const auto code = g.Wait();
        ASSERT_TRUE(code) << c.what;
        EXPECT_NE(*code, 0) << c.what;
        const std::string err = g.Err();
        EXPECT_EQ(Lines(err), 1) << c.what << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.what << ": " << err;
    }
}

TEST(StartCheck, AReportWrittenOverOneOfTheDataFolderFilesExitsTwoAndTouchesNothing) {
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    const Figures saved = MakeSave(data, tmp.path());
    std::filesystem::create_directory(tmp / "elsewhere");
    std::filesystem::create_hard_link(data / "gData.txt", tmp / "elsewhere" / "linked.txt");
    std::filesystem::create_directory_symlink(data, tmp / "data-link");
    const auto before = Snapshot(data);
    const struct {
        const char* flag;
        std::filesystem::path path;
    } cases[] = {
        {"--dump-state", data / "gData.txt"},
        {"--record", data / "gData.txt"},
        {"--record", data / "gData.txt.backup"},
        {"--dump-state", tmp / "data-link" / "prefs.json"},
        {"--record", tmp / "elsewhere" / "linked.txt"},
        {"--dump-state", data / "gIVKey.txt"},
        {"--screenshot", data / "boards.db"},
        {"--record", data / "boards.db-wal"},
        {"--dump-state", data / "yorunge.lock"},
        {"--dump-state", data / "glyphs.json"},
        {"--record", data / "gData.txt.unreadable.2"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.flag) + " " + c.path.string();
        GameProcess g(Headless(data, {"--frames", "30", c.flag, c.path.string()}), tmp / "run");
        EXPECT_EQ(g.Wait(), 2) << what;
        const std::string err = g.Err();
        EXPECT_EQ(Lines(err), 1) << what << ": " << err;
        EXPECT_NE(err.find("data folder"), std::string::npos) << what << ": " << err;
        EXPECT_EQ(Snapshot(data), before) << what;
    }
    // The folder's other names are free for reports, and the save is as it was.
    GameProcess ok(Headless(data, {"--frames", "30", "--dump-state", (data / "dump.json").string(),
                                   "--record", (data / "input.jsonl").string()}),
                   tmp / "ok");
    EXPECT_EQ(ok.Wait(), 0) << ok.Err();
    EXPECT_TRUE(std::filesystem::exists(data / "dump.json"));
    EXPECT_EQ(First(ok.Err(), "loaded").total, saved.total) << ok.Err();
}

TEST(StartCheck, ABrokenDesignerFileExitsThreeWithOneLineAndTouchesNoFile) {
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    const struct {
        const char* what;
        std::string tema;
        const char* line;  // after "yorunge: <file>: "
    } cases[] = {
        {"not an array", R"({"themes": 0})",
         "member 'themes' is not an array (it is a whole number)"},
        {"1e999", R"({"themes": [{"id": 1, "TemaNoSiralamasi": 1, "price": 1e999}]})",
         "member 'themes[0].price' does not parse (number overflow parsing '1e999')"},
    };
    for (const auto& c : cases) {
        // The check comes before anything else is read, so the designer files are all the
        // assets this start needs.
        const auto assets = tmp / "assets";
        std::filesystem::create_directories(assets / "data");
        for (const auto& e : std::filesystem::directory_iterator(engine::AssetDir() / "data"))
            std::filesystem::copy_file(e.path(), assets / "data" / e.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        const auto file = assets / "data" / "TemaData.json";
        testutil::WriteText(file, c.tema);
        GameProcess g(Headless(data, {"--frames", "5"}), tmp / "run",
                      {"YORUNGE_ASSETS=" + assets.string()});
        EXPECT_EQ(g.Wait(), 3) << c.what << ": " << g.Err();
        EXPECT_EQ(g.Err(), "yorunge: " + file.string() + ": " + c.line + "\n") << c.what;
        EXPECT_FALSE(std::filesystem::exists(data)) << c.what;
    }
}

TEST(DamagedDataFiles, APrefsFileNestedTooDeepIsKeptAsideAndTheStartGoesOn) {
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    std::filesystem::create_directories(data);
    // 300 KB, under the data folder's size cap: this crashed every start on the stack.
    const std::string text =
        R"({"darkModeBool": 1, "a": )" + std::string(150000, '[') + std::string(150000, ']') + "}";
    testutil::WriteText(data / "prefs.json", text);
    GameProcess g(Headless(data, {"--frames", "120"}), tmp / "run");
    EXPECT_EQ(g.Wait(), 0) << g.Err();
    EXPECT_NE(g.Err().find("prefs.json does not parse; kept as prefs.json.unreadable"),
              std::string::npos)
        << g.Err();
    const auto kept = engine::KeptCopies(data / "prefs.json");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(testutil::ReadText(kept.front()) == text);
    // The store written in its place keeps what was read before the damage.
    GameProcess next(Headless(data, {"--frames", "5"}), tmp / "next");
    EXPECT_EQ(next.Wait(), 0) << next.Err();
    EXPECT_EQ(next.Err().find("prefs.json does not parse"), std::string::npos) << next.Err();
    EXPECT_NE(testutil::ReadText(data / "prefs.json").find(R"("darkModeBool": 1)"),
              std::string::npos);
}

TEST(OneInstance, TwoStartsOnOneFreshFolderRunOneAndRefuseTheOther) {
    testutil::TempFolder tmp;
    for (int round = 0; round < 8; ++round) {
        const auto data = tmp / ("data" + std::to_string(round));
        const auto args = Headless(data, {"--autoplay", "--frames", "100000000"});
        GameProcess a(args, tmp / "a");
        GameProcess b(args, tmp / "b");
        // One of them is refused at once; the other plays on until it is told to quit.
        std::optional<int> first;
        GameProcess* running = nullptr;
        GameProcess* refused = nullptr;
        for (int i = 0; i < 2000 && !running; ++i) {
            if ((first = a.Wait(0ms)))
                running = &b, refused = &a;
            else if ((first = b.Wait(0ms)))
                running = &a, refused = &b;
            else
                std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(running) << "round " << round << ": neither was refused";
        EXPECT_EQ(*first, 1) << round;
        const std::string why = refused->Err();
        EXPECT_EQ(Lines(why), 1) << why;
        EXPECT_NE(why.find("another instance"), std::string::npos) << why;
        ASSERT_TRUE(running->WaitForError("save file: saved")) << running->Err();
        running->Signal(SIGTERM);
        EXPECT_EQ(running->Wait(), 0) << round;
        // The survivor's save opens, and nothing was kept aside as unreadable.
        GameProcess next(Headless(data, {"--frames", "5"}), tmp / "next");
        EXPECT_EQ(next.Wait(), 0);
        EXPECT_GE(First(next.Err(), "loaded").total, Last(running->Err(), "saved").total)
            << next.Err();
        EXPECT_TRUE(engine::KeptCopies(data / "gData.txt").empty()) << round;
        EXPECT_TRUE(engine::KeptCopies(data / "prefs.json").empty()) << round;
    }
}

TEST(OneInstance, DeletingTheLockFileUnderARunningGameLetsNoSecondOneIn) {
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    GameProcess first(Headless(data, {"--autoplay", "--frames", "100000000"}), tmp / "first");
    ASSERT_TRUE(first.WaitForError("save file: no save yet", 60s)) << first.Err();
    ASSERT_TRUE(std::filesystem::remove(data / "yorunge.lock"));
    GameProcess second(Headless(data, {"--frames", "5"}), tmp / "second");
    EXPECT_EQ(second.Wait(), 1);
    const std::string why = second.Err();
    EXPECT_EQ(Lines(why), 1) << why;
    EXPECT_NE(why.find("another instance"), std::string::npos) << why;
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Err();
    // The folder is free again once the game is gone.
    GameProcess third(Headless(data, {"--frames", "5"}), tmp / "third");
    EXPECT_EQ(third.Wait(), 0) << third.Err();
}

TEST(QuitSignals, SigtermSigintAndSighupSaveAndExitZeroInEveryMode) {
    testutil::TempFolder tmp;
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> env;
        int signal;
    } cases[] = {
        {"headless, SIGTERM", {"--headless", "--autoplay", "--summary"}, {}, SIGTERM},
        {"headless, SIGINT", {"--headless", "--autoplay", "--summary"}, {}, SIGINT},
        // A closed terminal.
        {"headless, SIGHUP", {"--headless", "--autoplay", "--summary"}, {}, SIGHUP},
        // The offscreen driver's GL libraries, unloaded at exit, leave what they allocated
        // for LeakSanitizer to report in the sanitizer build; the game's own leaks are the
        // in-process tests' to find.
        {"windowed, SIGTERM",
         {"--autoplay", "--summary"},
         {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"},
         SIGTERM},
        {"windowed, SIGHUP",
         {"--autoplay", "--summary"},
         {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"},
         SIGHUP},
    };
    int n = 0;
    for (const auto& c : cases) {
        const auto data = tmp / ("data" + std::to_string(n++));
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "100000000", "--data-dir", data.string()});
        GameProcess g(args, tmp / "run", c.env);
        // Signalled in the middle of a run, once the progress of earlier ones is there.
        ASSERT_TRUE(g.WaitForError("save file: no save yet", 60s)) << c.what << ": " << g.Err();
        std::this_thread::sleep_for(3000ms);
        g.Signal(c.signal);
        EXPECT_EQ(g.Wait(), 0) << c.what << ": " << g.Err();
        EXPECT_NE(g.Out().find("\"best_score\""), std::string::npos) << c.what << ": summary";
        // The quit saved: the last save line comes after the signal.
        const std::string err = g.Err();
        const auto loadedAt = err.find("save file: no save yet");
        EXPECT_NE(err.find("save file: saved", loadedAt), std::string::npos) << c.what << err;
        const Figures saved = Last(err, "saved");
        GameProcess next(Headless(data, {"--frames", "5"}), tmp / "next");
        EXPECT_EQ(next.Wait(), 0);
        const Figures loaded = First(next.Err(), "loaded");
        EXPECT_EQ(loaded.best, saved.best) << c.what;
        EXPECT_EQ(loaded.total, saved.total) << c.what;
    }
}

// Kills the game at random moments of an autoplay run, again and again in one folder: each
// start must get back at least what the last save the killed process finished held. More
// trials: scripts/kill-trials.
TEST(KilledAnyMoment, EachStartLoadsAtLeastTheLastFinishedSave) {
    const char* count = std::getenv("YORUNGE_KILL_TRIALS");
    const int trials = count ? std::max(1, std::atoi(count)) : 60;
    std::random_device rd;
    const unsigned seed = rd();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 800);
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    Figures lastSaved;
    int killedAfterASave = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial) + ", seed " + std::to_string(seed));
        GameProcess g(Headless(data, {"--autoplay", "--frames", "100000000"}), tmp / "run");
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        g.Signal(SIGKILL);
        ASSERT_EQ(g.Wait(), 128 + SIGKILL) << g.Err();
        const std::string err = g.Err();
        const Figures loaded = First(err, "loaded");
        if (lastSaved.total >= 0 && err.find("save file: loaded") != std::string::npos) {
            EXPECT_GE(loaded.best, lastSaved.best) << err.substr(0, 2000);
            EXPECT_GE(loaded.total, lastSaved.total) << err.substr(0, 2000);
        }
        EXPECT_EQ(err.find("cannot be opened"), std::string::npos) << err.substr(0, 2000);
        if (const Figures saved = Last(err, "saved"); saved.total >= 0) {
            lastSaved = saved;
            ++killedAfterASave;
        }
    }
    // Kills before the first save of a start test the start-up alone; most must come later.
    EXPECT_GT(killedAfterASave, trials / 3) << "kills after a save was written";
    GameProcess last(Headless(data, {"--frames", "5"}), tmp / "last");
    EXPECT_EQ(last.Wait(), 0);
    EXPECT_GE(First(last.Err(), "loaded").total, lastSaved.total) << last.Err();
    EXPECT_TRUE(engine::KeptCopies(data / "gData.txt").empty());
    EXPECT_TRUE(engine::KeptCopies(data / "prefs.json").empty());
    EXPECT_TRUE(testutil::TemporaryFiles(data).empty()) << "a start clears what kills left";
}

}  // namespace
