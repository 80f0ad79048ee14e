// The daily run's ghost in the real game with the bot: it is the player's own recorded run
// re-run step for step (the same inputs put it exactly on the player), it stops where that run
// ended, it never collides, and racing it changes nothing of the player's run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/physics/Collider.h"
#include "game/gameplay/HayaletKod.h"
#include "game/rewards/GunlukKosu.h"
#include "tests/support/GameRun.h"
#include "tools/game/AutoPlayBot.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;
using runtest::GameRunDef;

// A day whose field the bot plays for a while before it dies.
constexpr const char* kDay = "2027-01-05";

GameRunDef Daily(std::function<void(const fs::path&)> prepare = {}) {
    return {.seed = 7,
            .settings =
                [](BuildSettings& s) {
                    s.Set(BuildSettings::kDailyRunDay, kDay);
                    s.Set(BuildSettings::kSimulatedAdFillRate, "0");
                },
            .prepareData = std::move(prepare)};
}

/// Plays the daily run with the bot until its first try ends; the track it kept, as bytes.
std::string FirstTryTrack() {
    GameRun g(Daily());
    yorunge::InstallAutoPlay(g.app(), true);
    EXPECT_TRUE(g.FramesUntil([] { return Manager::instance && Manager::instance->isDead; }, 20000))
        << "the bot's first daily try never ended";
    HayaletKod::YazmayiBitir();
    std::ifstream in(HayaletDosyalari::Yol(g.dataDir(), HayaletIzi::Kimin::Kendi, kDay),
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Ghost, TheSameInputsPutTheGhostOnThePlayerUntilItsRunEnds) {
    const std::string track = FirstTryTrack();
    const auto iz = HayaletIziOku(track);
    ASSERT_TRUE(iz) << "no track was kept of the day's best";
    ASSERT_GT(iz->adimlar.size(), 200u);

    GameRun g(Daily([&track](const fs::path& data) {
        fs::create_directories(data / HayaletDosyalari::kKlasor);
        std::ofstream(HayaletDosyalari::Yol(data, HayaletIzi::Kimin::Kendi, kDay), std::ios::binary)
            << track;
    }));
    yorunge::InstallAutoPlay(g.app(), true);
    ASSERT_TRUE(
        g.FramesUntil([] { return HayaletKod::instance && HayaletKod::instance->yaris(); }, 2000));
    HayaletKod& ghost = *HayaletKod::instance;
    EXPECT_EQ(ghost.gorunum->GetComponentInChildren<engine::Collider>(true), nullptr)
        << "a ghost has nothing to collide with";
    int together = 0, playerShown = 0;
    while (!Manager::instance->isDead) {
        g.Frames(1);
        if (g.player().node().activeInHierarchy() && !Manager::instance->isDead) {
            ++playerShown;
            ASSERT_TRUE(ghost.simdikiAdim()) << "the track ended before its run did";
        }
        if (g.player().node().activeInHierarchy() && ghost.gorunuyor()) {
            // The pictures: both are drawn between the poses of their last two steps; a tap or a
            // turn in the frame moves the player within it, so they part by less than a step's
            // flight (14 units a second). Another run would part by whole units at its first jump.
            const engine::Vec2 a = ghost.resim->node().position().xy();
            const engine::Vec2 b = g.player().playerSpriteView->node().position().xy();
            ASSERT_LT((a - b).Length(), 14.0f * 0.02f + 1e-3f)
                << "frame " << g.app().time().frameCount;
            ++together;
        }
        ASSERT_LT(g.app().time().frameCount, 20000u);
    }
    EXPECT_GT(together, 150);
    EXPECT_GE(together, playerShown - 3) << "the ghost is beside the player all along";
    // Past the end of its track the ghost is gone for good.
    g.Frames(2);
    g.Seconds(0.5f);
    EXPECT_GT(ghost.adim(), iz->adimlar.size());
    EXPECT_FALSE(ghost.simdikiAdim());
    EXPECT_FALSE(ghost.gorunuyor());
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Ghost, RacingAGhostChangesNothingOfThePlayersRun) {
    testutil::TempFolder tmp;
    const std::string track = FirstTryTrack();
    ASSERT_FALSE(track.empty());
    nlohmann::json dumps[2];
    for (int withGhost = 0; withGhost < 2; ++withGhost) {
        const fs::path data = tmp / (withGhost ? "with" : "without");
        fs::create_directories(data / HayaletDosyalari::kKlasor);
        std::ofstream(data / "prefs.json") << "{\"ghostBool\": " << withGhost << "}";
        if (withGhost)
            std::ofstream(HayaletDosyalari::Yol(data, HayaletIzi::Kimin::Kendi, kDay),
                          std::ios::binary)
                << track;
        const fs::path dump = tmp / (std::to_string(withGhost) + ".json");
        const std::string cmd =
            std::string(
                "SDL_AUDIODRIVER=dummy YORUNGE_WORLD_TIME_HOST=127.0.0.1:9 "
                "YORUNGE_GAME_SERVICES_SIGN_IN=off YORUNGE_DAILY_RUN_DAY=") +
            kDay + " " + YORUNGE_BINARY +
            " --headless --seed 7 --frames 12000 --autoplay --daily --data-dir '" + data.string() +
            "' --dump-state '" + dump.string() + "' > '" + (tmp / "out.txt").string() + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadAll(tmp / "out.txt");
        dumps[withGhost] = nlohmann::json::parse(ReadAll(dump));
    }
    EXPECT_TRUE(dumps[0]["ghost"].is_null());
    ASSERT_TRUE(dumps[1]["ghost"].is_object()) << "the ghost did not race";
    EXPECT_EQ(dumps[1]["ghost"]["whose"], "own");
    EXPECT_GT(dumps[0]["daily"]["tries_used"].get<int>(), 1) << "the bot played one try only";
    dumps[0].erase("ghost");
    dumps[1].erase("ghost");
    EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
