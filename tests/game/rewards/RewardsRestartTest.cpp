// The saved countdowns, mission and keys through the real game executable, offline, in two
// fresh processes on one data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/FileUtil.h"
#include "game/rewards/DateTime.h"
#include "tests/game/state/StateFixture.h"

namespace {

// Writes a save with chosen countdowns, lets the game executable load it, and compares the state
// that the game dumps with what was saved. Play runs one such process and returns its dump, and
// Countdown picks one entry out of it by id. The second run starts from the save the first one
// left, with one entry added, so the order of the steps matters.
constexpr int kAllDone = 1001;  // network-bound, 12 h
constexpr int kGift = 1002;     // ordinary, 1 h
constexpr int kMultiplier = -2137417746;

// Gives an end time relative to the device clock now; a negative value such as -60 is a countdown
// that ended a minute ago.
std::string In(double seconds) {
    return *Kivra::EndTimeText(Kivra::DateTime::DeviceNow().PlusSeconds(seconds));
}

class RewardsRestart : public statetest::StateFolder {
  protected:
    /// Runs the game headless for a second on the folder, the network cut; its state dump.
    nlohmann::json Play(const std::string& name) {
        // The test's own SaveLoad setup is cleared while the other process works on the folder,
        // and Restart follows once that process has ended.
        SaveLoad::Configure({});
        const auto dump = tmp / (name + ".json");
        const auto out = tmp / (name + ".txt");
        const std::string cmd = "YORUNGE_WORLD_TIME_HOST=127.0.0.1:9 SDL_AUDIODRIVER=dummy " +
                                std::string(YORUNGE_BINARY) +
                                " --headless --frames 150 --data-dir '" + tmp.path().string() +
                                "' --dump-state '" + dump.string() + "' > '" + out.string() +
                                "' 2>&1";
        // The result is a wait status and not a plain exit code, hence the two macros in the check
        // below.
        const int status = std::system(cmd.c_str());
        log = engine::ReadWholeFile(out).value_or("");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
        Restart();
        return nlohmann::json::parse(engine::ReadWholeFile(dump).value_or("{}"));
    }
    static const nlohmann::json& Countdown(const nlohmann::json& dump, int id) {
        for (const auto& c : dump["countdowns"])
            if (c["id"] == id) return c;
        // Static, because the function returns a reference that has to outlive the call even when
        // the id is not found.
        static const nlohmann::json none;
        ADD_FAILURE() << "no countdown " << id;
        return none;
    }

    std::string log;
};

TEST_F(RewardsRestart, OfflineStartsResumeCompleteSkipAndDropAsSaved) {
    GameData g;
    g.SetCoinAdedi(3);
    g.chestKeySayi = 2;
    g.currentMissionDataSOWrapper = CurrentMissionDataSOWrapper{};  // the chain was waiting
    // One case each: still running, ended a minute ago, an id the game does not know, and a
    // multiplier that ended five seconds ago.
    g.countDownSOWrapperList = {
        {kAllDone, In(300)}, {kGift, In(-60)}, {4242, In(300)}, {kMultiplier, In(-5)}};
    ASSERT_TRUE(SaveLoad::SaveGame(g));

    const nlohmann::json first = Play("first");
    EXPECT_FALSE(first["network_time_loaded"]);
    const nlohmann::json& allDone = Countdown(first, kAllDone);
    EXPECT_TRUE(allDone["running"]) << "resumed on the device clock while offline";
    // The process needs some time to start and run, so slightly under 300 seconds remain; a lower
    // bound of 290 leaves room for that.
    EXPECT_GT(allDone["remaining_seconds"].get<double>(), 290);
    EXPECT_LE(allDone["remaining_seconds"].get<double>(), 300);
    EXPECT_FALSE(Countdown(first, kGift)["running"]) << "completed during the load";
    EXPECT_FALSE(Countdown(first, kMultiplier)["running"]);
    EXPECT_EQ(first["record"]["_coinAdedi"], 1)
        << "the multiplier without its countdown is dropped";
    EXPECT_NE(log.find("4242"), std::string::npos) << "the unknown id is named: " << log;
    EXPECT_EQ(first["mission"]["index"], -1) << "the chain still waits";
    EXPECT_EQ(first["chest_keys"], 2);
    const auto& saved = first["record"]["countDownSOWrapperList"];
    // Of four entries one survives: two had ended and 4242 is unknown.
    ASSERT_EQ(saved.size(), 1u) << saved.dump();
    EXPECT_EQ(saved[0]["Id"], kAllDone);

    // An end time from the future (an edited save, or a clock that was set back since) waits
    // one period at most.
    GameData again;
    ASSERT_EQ(SaveLoad::LoadGame(again), SaveLoad::LoadResult::Loaded);
    // The first run removed this id from the save, so the entry is no duplicate. Ten days are
    // 864000 seconds, which the load must cut to the one-hour period of 3600.
    again.countDownSOWrapperList.push_back({kGift, In(10 * 86400)});
    ASSERT_TRUE(SaveLoad::SaveGame(again));

    const nlohmann::json second = Play("second");
    EXPECT_TRUE(Countdown(second, kAllDone)["running"]);
    // The end time is stored as a fixed moment, so the second run has no more time left than the
    // first; a countdown restarted on load would show more.
    EXPECT_LE(Countdown(second, kAllDone)["remaining_seconds"].get<double>(),
              allDone["remaining_seconds"].get<double>());
    EXPECT_TRUE(Countdown(second, kGift)["running"]);
    EXPECT_LE(Countdown(second, kGift)["remaining_seconds"].get<double>(), 3600);
    EXPECT_GT(Countdown(second, kGift)["remaining_seconds"].get<double>(), 3590);
    EXPECT_EQ(second["mission"]["index"], -1);
    EXPECT_EQ(second["chest_keys"], 2);
}

}  // namespace
