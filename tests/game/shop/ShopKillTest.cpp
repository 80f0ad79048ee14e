// A purchase and a kill: a real save with coins, the game started as its own process, the shop
// opened and a character bought through the replayed taps, the process killed with SIGKILL at
// moments around the tap; a fresh process then finds the coins and the character together:
// either both spent and bought, or neither. Killed after the purchase's save, it finds both.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "game/shop/KarakterData.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameProcess.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kCoins = 500;
const std::vector<std::string> kEnv = {"YORUNGE_GAME_SERVICES_SIGN_IN=off",
                                       "YORUNGE_WORLD_TIME_HOST=127.0.0.1:9",
                                       "SDL_AUDIODRIVER=dummy"};

/// A data folder whose save holds kCoins coins and nothing bought, written by the game itself.
void WriteSave(const fs::path& into) {
    runtest::GameRun g;
    g.WaitMenu();
    std::int32_t add = kCoins;
    GameManager::instance()->gData.CoinArtir(add);
    g.app().Quit();
    g.Frames(1);
    for (const auto& e : fs::directory_iterator(g.dataDir()))
        if (e.path().filename() != "yorunge.lock") fs::copy(e.path(), into / e.path().filename());
}

nlohmann::json FreshState(const fs::path& data, const fs::path& logs) {
    const fs::path dump = logs / "dump.json";
    testutil::GameProcess p({"--headless", "--frames", "30", "--data-dir", data.string(),
                             "--dump-state", dump.string()},
                            logs / "fresh", kEnv);
    EXPECT_EQ(p.Wait(), 0) << p.Err();
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(ShopKill, AKillRightAfterABuyingTapNeverTakesCoinsWithoutTheCharacter) {
    testutil::TempFolder base;
    fs::create_directories(base / "save");
    WriteSave(base / "save");
    const int price = [] {
        KarakterData k;
        engine::DataAssetRegistry::Load(k, engine::AssetDir() / "data");
        return k.Item(3).Price;
    }();
    ASSERT_LE(price, kCoins);
    const fs::path replay = base / "taps.jsonl";
    std::ofstream(replay)
        << R"({"frame": 150, "kind": "tap", "control": "AnaMenu/guvenliAlan/altBar/ShopButtonHucre/ShopButton"})"
        << "\n"
        << R"({"frame": 230, "kind": "tap", "control": "ShopCanvas/icerik/panel/KarakterTab/gorunum/icerik/karakter3"})"
        << "\n";

    int bought = 0;
    // Killed at a spread of moments from start-up past the tap (a headless game reaches the
    // tap's frame in some tens of milliseconds), then once the purchase's save is on disk.
    std::vector<std::chrono::milliseconds> delays;
    for (int ms = 0; ms <= 200; ms += 8) delays.emplace_back(ms);
    delays.emplace_back(-1);
    for (const auto delay : delays) {
        SCOPED_TRACE("kill after " + std::to_string(delay.count()) + " ms");
        const fs::path data = base / ("data" + std::to_string(delay.count()));
        fs::create_directories(data);
        for (const auto& e : fs::directory_iterator(base / "save")) fs::copy(e.path(), data);
        {
            testutil::GameProcess game({"--headless", "--frames", "100000", "--data-dir",
                                        data.string(), "--replay", replay.string()},
                                       base / "game", kEnv);
            ASSERT_TRUE(game.started());
            if (delay.count() >= 0) {
                std::this_thread::sleep_for(delay);
            } else {
                ASSERT_TRUE(game.WaitForError("save file: saved")) << game.Err();
            }
            game.Signal(SIGKILL);
            game.Wait();
        }
        const nlohmann::json state = FreshState(data, base.path());
        ASSERT_TRUE(state.is_object());
        const auto ids = state.value("bought_characters", std::vector<int>{});
        const bool has = std::find(ids.begin(), ids.end(), 4) != ids.end();
        const int coins = state["record"].value("_altin", -1);
        if (has) {
            ++bought;
            EXPECT_EQ(coins, kCoins - price);
            EXPECT_EQ(state.value("selected_character", 0), 4);
        } else {
            EXPECT_EQ(coins, kCoins);
            EXPECT_EQ(state.value("selected_character", 0), 1);
        }
        if (delay.count() < 0) {
            EXPECT_TRUE(has) << "saved with the purchase, found with it";
        }
    }
    EXPECT_GE(bought, 1);
    EXPECT_LT(bought, static_cast<int>(delays.size())) << "some kills came before the tap";
}

}  // namespace
