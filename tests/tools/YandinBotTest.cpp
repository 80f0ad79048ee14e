// The bot through ten minutes of the real game, headless: it dies, watches the continue
// advertisement (to the end, and now and then not), declines, lets offers run out, restarts and
// goes home, and the seeded run of the executable repeats to the byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/services/SimulatedAds.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/ads/YandinPanelKod.h"
#include "tests/support/GameRun.h"
#include "tools/game/AutoPlayBot.h"

namespace {

using runtest::GameRun;

// 10 minutes x 60 seconds x 60 frames; both tests run this many, so their counts cover the same
// span.
constexpr int kOnDakika = 36000;

TEST(YandinBot, TenMinutesCoverTheWholeGameOverFlow) {
    GameRun g({.seed = 5});
    yorunge::InstallAutoPlay(g.app());
    int offers = 0, plains = 0, homes = 0, restarts = 0, earlyCloses = 0;
    // Last frame's values, so that a screen or advertisement up for many frames counts once: an
    // offer open for 90 frames adds 1 to offers.
    bool offerWas = false, plainWas = false, adWas = false;
    const Manager* scene = nullptr;
    MenuState lastState = MenuState::Loading;
    for (int frame = 0; frame < kOnDakika; ++frame) {
        g.Frames(1);
        auto* ads = dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
        const bool adNow = ads && ads->showing();
        if (adWas && !adNow && ads->secondsLeft() > 0) ++earlyCloses;
        adWas = adNow;
        GameManager* gm = GameManager::instance();
        // These objects are dereferenced below. A skipped frame leaves lastState and the screen
        // flags as they were, so the next full frame is compared with the last full one.
        if (!gm || !Manager::instance || !YandinPanelKod::instance()) continue;
        if (Manager::instance != scene) {
            scene = Manager::instance;
            // A new Manager with the state Game before and after is a restart. The first one
            // follows Loading, and a run begun from the menu follows MainMenu, so neither counts.
            // lastState must be updated only after both comparisons.
            if (gm->menuState == MenuState::Game && lastState == MenuState::Game) ++restarts;
        }
        if (gm->menuState == MenuState::MainMenu && lastState == MenuState::Game) ++homes;
        lastState = gm->menuState;
        const bool offer = YandinPanelKod::instance()->reklamliYandinCanvasKod->acik();
        const bool plain = YandinPanelKod::instance()->reklamsizYandinCanvasKod->acik();
        offers += offer && !offerWas;
        plains += plain && !plainWas;
        offerWas = offer;
        plainWas = plain;
    }
    const RunStats& s = RunStats::Get();
    auto* ads = dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
    ASSERT_NE(ads, nullptr);
    EXPECT_GT(offers, 2);
    EXPECT_GT(plains, offers) << "declined and timed-out offers lead to the plain screen";
    EXPECT_GT(s.continues, 0);
    EXPECT_LE(s.continues, offers);
    // Shown advertisements can outnumber continues: the bot closes some early and watches others
    // for extra gold.
    EXPECT_GE(ads->shownCount(), s.continues);
    EXPECT_GT(restarts, 0);
    EXPECT_GT(homes, 0);
    EXPECT_GT(s.runs, restarts) << "after home the bot plays again from the menu";
    RecordProperty("offers", offers);
    // Only written to the test report; no count of early closes is required.
    RecordProperty("earlyCloses", earlyCloses);
}

// A file that cannot be opened gives an empty string, which the JSON parser then rejects by
// throwing.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The summary line without its wall-clock and memory figures.
std::string Summary(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    auto j = nlohmann::json::parse(last);
    // These differ between runs of the same seed; erasing a key that is absent does nothing.
    for (const char* k : {"wall_seconds", "peak_rss_kib", "frame_ms", "cpu_ms_per_frame"})
        j.erase(k);
    return j.dump();
}

TEST(YandinBot, TenSeededMinutesOfTheExecutableRepeatToTheByte) {
    testutil::TempFolder tmp;
    std::string dumps[2], summaries[2];
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own new data folder, so nothing saved by the first can change the
        // second.
        const auto data = tmp / ("data" + std::to_string(i));
        std::filesystem::create_directories(data);
        const auto dump = tmp / ("dump" + std::to_string(i) + ".json");
        const auto out = tmp / ("out" + std::to_string(i) + ".txt");
        const std::string cmd = std::string(YORUNGE_BINARY) + " --headless --frames " +
                                std::to_string(kOnDakika) + " --seed 9 --autoplay --data-dir '" +
                                data.string() + "' --dump-state '" + dump.string() +
                                "' --summary > '" + out.string() + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(out);
        dumps[i] = ReadAll(dump);
        summaries[i] = Summary(ReadAll(out));
    }
    EXPECT_EQ(summaries[0], summaries[1]);
    // The dumps are compared as raw text, with nothing removed.
    EXPECT_EQ(dumps[0], dumps[1]);
    const auto s = nlohmann::json::parse(summaries[0]);
    // Two runs in which nothing happened would match as well, so the run must also contain deaths
    // and a continue.
    EXPECT_GT(s["deaths"].get<int>(), 5);
    EXPECT_GT(s["continues"].get<int>(), 0);
}

}  // namespace
