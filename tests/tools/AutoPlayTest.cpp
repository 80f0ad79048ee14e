// The bot playing the real game: seeded runs of the executable repeat to the byte, the exit
// reports say what happened, and over many circles the slide rules hold.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/GameServices.h"
#include "game/layout/Kontroller.h"
#include "tests/support/GameRun.h"
#include "tools/game/AutoPlayBot.h"
#include "tools/game/GameReport.h"

namespace {

using runtest::GameRun;

// A file that cannot be opened reads as an empty string, so callers that need contents check for
// that themselves.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Runs the game executable with `args`; returns its exit code.
int RunGame(const std::string& args, const std::filesystem::path& out) {
    // The string goes through the shell: `out` is quoted here, while paths inside `args` must come
    // already quoted. Error output joins standard output in the one file, so a failed run can be
    // explained from it.
    const std::string cmd =
        std::string(YORUNGE_BINARY) + " " + args + " > '" + out.string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    // The status from system() is a wait status, not the exit code: on Linux an exit with 1
    // arrives as 256. A game killed by a signal gives -1, which matches no code the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AutoPlay, ASeededRunOfTheExecutableIsTheSameTwice) {
    testutil::TempFolder tmp;
    std::string dumps[3];
    // Two runs share seed 7 and must agree; the run with 8 must differ, or a dump that ignored the
    // seed would pass too.
    const int seeds[3] = {7, 7, 8};
    for (int i = 0; i < 3; ++i) {
        // A data folder for each run keeps one run's saved record out of the next one's dump.
        const auto data = tmp / ("data" + std::to_string(i));
        std::filesystem::create_directories(data);
        const auto dump = tmp / ("dump" + std::to_string(i) + ".json");
        const auto out = tmp / ("out" + std::to_string(i) + ".txt");
        ASSERT_EQ(RunGame("--headless --frames 3000 --seed " + std::to_string(seeds[i]) +
                              " --autoplay --data-dir '" + data.string() + "' --dump-state '" +
                              dump.string() + "' --summary",
                          out),
                  0)
            << ReadAll(out);
        dumps[i] = ReadAll(dump);
        // Without this, two empty dumps would count as equal below.
        ASSERT_FALSE(dumps[i].empty());
        if (i == 0) {
            const auto j = nlohmann::json::parse(dumps[0]);
            EXPECT_EQ(j["planets"].size(), 3u);
            EXPECT_FLOAT_EQ(j["camera_size"].get<float>(), 5.4f);
            EXPECT_TRUE(j.contains("player") && j.contains("run_score") && j.contains("combo") &&
                        j.contains("record"));
            // The summary is the last line of standard output.
            std::istringstream lines(ReadAll(out));
            std::string line, last;
            // Error output is in the same file, so the search keeps the last line that opens with
            // a brace rather than simply the last line.
            while (std::getline(lines, line))
                if (!line.empty() && line.front() == '{') last = line;
            const auto s = nlohmann::json::parse(last);
            EXPECT_EQ(s["frames"].get<int>(), 3000);
            // 3000 frames at 60 a second make 50 simulated seconds.
            EXPECT_NEAR(s["simulated_seconds"].get<double>(), 50.0, 0.01);
            EXPECT_GE(s["runs"].get<int>(), 1);
            EXPECT_GT(s["landings"].get<int>(), 5);
            // A jump can miss or still be in the air at the last frame, so there may be more jumps
            // than landings.
            EXPECT_GE(s["jumps"].get<int>(), s["landings"].get<int>());
            EXPECT_GE(s["best_score"].get<int>(), j["run_score"].get<int>());
            EXPECT_GT(s["peak_rss_kib"].get<int>(), 0);
        }
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_NE(dumps[0], dumps[2]);
}

// The sign-in's answer comes from the boards' thread; a first start signs in under a made name
// and opens no name screen. However fast or slow that thread is, the sign-in lands at the same
// frame and the seeded run ends the same.
TEST(AutoPlay, TheBoardsThreadsSpeedLeavesASeededRunWithSignInTheSame) {
    // Finding this control on any frame counts as the name screen having opened.
    constexpr const char* kNotNow = "OyuncuAdiCanvas/icerik/panel/SimdiDegil";
    const int delaysMs[] = {0, 30, 300};
    std::string dumps[3];
    int signedInFrame[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        const auto delay = std::chrono::milliseconds(delaysMs[i]);
        // The hook sleeps before a job of the boards, so only real time changes between the three
        // runs; the seed and the frame count stay the same.
        GameRun g({.seed = 5, .signIn = true, .boardsBeforeJob = [delay] {
                       std::this_thread::sleep_for(delay);
                   }});
        yorunge::InstallAutoPlay(g.app());
        bool nameScreen = false;
        for (int frame = 0; frame < 1800; ++frame) {
            g.Frames(1);
            const engine::GameServices* gs = engine::GameServices::Current();
            // Only the first signed-in frame is kept; -1 means it has not happened yet.
            if (signedInFrame[i] < 0 && gs && gs->IsAuthenticated()) signedInFrame[i] = frame;
            // Once true it stays true, so a screen that opened and closed again before the last
            // frame is still caught.
            nameScreen = nameScreen || yorunge::KontrolBul(g.app(), kNotNow).has_value();
        }
        dumps[i] = yorunge::StateDump(g.app()).dump();
        SCOPED_TRACE(delaysMs[i]);
        EXPECT_FALSE(nameScreen) << "the name screen opened on a first start";
        // Three runs that never signed in would all hold -1 and pass the comparison below, hence
        // this separate check.
        EXPECT_GE(signedInFrame[i], 0) << "the first start never signed in";
        EXPECT_EQ(signedInFrame[i], signedInFrame[0]);
        EXPECT_EQ(dumps[i], dumps[0]);
    }
}

TEST(AutoPlay, TheExecutableRefusesWhatItCannotDo) {
    testutil::TempFolder tmp;
    const auto out = tmp / "out.txt";
    // The folder "missing" is never made, so the dump cannot be written and the game exits with 1;
    // an unknown scene, further down, gives 2.
    EXPECT_EQ(RunGame("--headless --frames 5 --data-dir '" + tmp.path().string() +
                          "' --dump-state '" + (tmp / "missing" / "dump.json").string() + "'",
                      out),
              1);
    EXPECT_NE(ReadAll(out).find("cannot write the state dump"), std::string::npos);
    EXPECT_EQ(
        RunGame("--headless --frames 5 --scene nowhere --data-dir '" + tmp.path().string() + "'",
                out),
        2);
}

// Each frame is compared with the one before: `sliding` and `lineWasShown` hold the previous
// frame's state, so a slide's start shows as a change from false to true.
TEST(AutoPlay, OverManyCirclesOneSlideAtATimeAndOnlyFromTheSixthCircle) {
    GameRun g({.seed = 19});
    yorunge::InstallAutoPlay(g.app());
    Manager* scene = nullptr;
    engine::Node* circles[3] = {};
    bool lineWasShown = false;
    int slidesStarted = 0;
    bool sliding[3] = {};
    for (int frame = 0; frame < 9000; ++frame) {
        g.Frames(1);
        Manager* m = Manager::instance;
        if (!m || !m->daireController || GameManager::instance()->menuState != MenuState::Game)
            continue;
        DaireController& f = *m->daireController;
        // The new scene has other nodes and no previous frame to compare with, so this frame only
        // records the starting state.
        if (m != scene) {  // a restart reloaded the scene
            scene = m;
            for (int i = 0; i < 3; ++i) {
                circles[i] = f.daireList[i].dairePos;
                sliding[i] = false;
            }
            lineWasShown = f._dotLineCizgiAktif;
            continue;
        }
        int now = 0;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(frame);
            ASSERT_EQ(f.daireList[i].dairePos, circles[i])
                << "circles are never made again in a scene";
            const GezegenKod& p = *f.daireList[i].gezegenKod;
            now += p.hareketliDaireAktif;
            if (p.hareketliDaireAktif && !sliding[i]) {
                ++slidesStarted;
                // DNo counts from 0, so the sixth circle has 5.
                EXPECT_GE(p.DNo, 5);
                // The line's flag is already on again in the frame a slide starts, as checked
                // next, so the earlier line has to be judged by the previous frame's value.
                EXPECT_FALSE(lineWasShown)
                    << "a slide started while the last guide line was still shown";
                EXPECT_TRUE(f._dotLineCizgiAktif);
            }
            sliding[i] = p.hareketliDaireAktif;
        }
        EXPECT_LE(now, 1);
        // Updated only after all three circles are checked, since each of them needs the previous
        // frame's value.
        lineWasShown = f._dotLineCizgiAktif;
    }
    const RunStats& s = RunStats::Get();
    // The checks in the loop prove nothing unless slides really happened, so the run must have had
    // at least two.
    EXPECT_GT(slidesStarted, 1);
    EXPECT_GT(s.landings, 20);
    EXPECT_GT(s.deaths, 0);  // its random delay makes it miss now and then
    EXPECT_GE(s.runs, s.deaths);
}

TEST(AutoPlay, StateDumpDescribesTheRunInProgress) {
    GameRun g({.seed = 27});
    g.StartRun();
    g.ClearObstacles();
    g.Frames(2);
    const auto j = yorunge::StateDump(g.app());
    EXPECT_EQ(j["menu_state"].get<int>(), static_cast<int>(MenuState::Game));
    EXPECT_EQ(j["run_score"].get<int>(), 0);
    EXPECT_EQ(j["player"]["state"].get<int>(), static_cast<int>(Hareket::PlayerState::Donuyor));
    EXPECT_FLOAT_EQ(j["player"]["y"].get<float>(), g.player().node().localPosition().y);
    // Stops the test here on a wrong size, before the loop indexes the planets.
    ASSERT_EQ(j["planets"].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // No jump has been made yet, so the circles still carry their first numbers, 0 to 2, in
        // list order.
        EXPECT_EQ(j["planets"][i]["dno"].get<int>(), i);
        EXPECT_FLOAT_EQ(j["planets"][i]["y"].get<float>(), g.planetPos(i).y);
    }
    EXPECT_EQ(j["record"]["highscore"].get<int>(), 0);
    // The parent folders do not exist; the failure comes back as false.
    EXPECT_FALSE(
        yorunge::WriteStateDump(g.app(), (g.dataDir() / "no" / "such" / "dump.json").string()));
}

}  // namespace
