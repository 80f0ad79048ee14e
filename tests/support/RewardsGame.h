// The game at its main menu, offline, with the missions, the chest and the gift at hand: the
// reward screens' checks and the pictures of them start it the same way.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/scene/DataAsset.h"
#include "game/rewards/ChestManager.h"
#include "game/rewards/DailyMissionsManager.h"
#include "game/rewards/HediyeCoinManager.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"

namespace runtest {

struct RewardsDef {
    int width = 540;
    int height = 1170;
    const char* locale = "en";
    bool dark = false;
    bool pictures = false;
};

inline GameRunDef RewardsRunDef(const RewardsDef& def) {
    // Started by hand (not by ctest), the game must still ask a closed port for the time.
    setenv("YORUNGE_WORLD_TIME_HOST", "127.0.0.1:9", 1);
    const std::string locale = def.locale;
    const bool dark = def.dark;
    return {.seed = 5,
            .width = def.width,
            .height = def.height,
            .pictures = def.pictures,
            .darkMode = std::nullopt,
            .prepareData = [locale, dark](const std::filesystem::path& dir) {
                std::ofstream(dir / "prefs.json") << nlohmann::json{
                    {"selectedLocale", locale},
                    {"darkModeBool", dark ? 1 : 0}}.dump();
            }};
}

/// The game at its main menu, offline, with the reward screens at hand.
class RewardsGame : public GameRun {
  public:
    explicit RewardsGame(RewardsDef def = {}) : GameRun(RewardsRunDef(def)) {
        ReachMenu();
        Frames(30);
        // Offline: every start asked a closed port and runs on the device clock.
        WaitNetwork();
    }
    /// Frames, in real time, until no network-time request is in flight (a closed port
    /// answers within milliseconds, not within a few headless frames).
    void WaitNetwork() {
        for (int i = 0; i < 2000 && Kivra::WorldTimeAPI::ZamanYukleniyorBekle(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(10);
    }
    /// A node of the main menu by name, at any depth.
    engine::Node& Menu(const char* name) {
        engine::Node* found = FindDeep(UIManager::instance()->node(), name);
        if (!found) throw std::runtime_error(std::string("no menu node ") + name);
        return *found;
    }
    template <class T>
    T& Asset() {
        return *app().GetSystem<engine::DataAssetRegistry>()->Get<T>();
    }
    DailyMissionManagerSO& chain() { return Asset<DailyMissionManagerSO>(); }
    ChestData& chest() { return Asset<ChestData>(); }
    int coins() { return GameManager::instance()->gData.Altin(); }
    DailyMissionsManager* missions() {
        return static_cast<DailyMissionsManager*>(
            AdressableKontrol::erisim()->dailyMissionsManager.Get());
    }
    ChestManager* chestScreen() {
        return static_cast<ChestManager*>(AdressableKontrol::erisim()->chestManager.Get());
    }
    HediyeCoinManager* gift() {
        return static_cast<HediyeCoinManager*>(
            AdressableKontrol::erisim()->hediyeCoinManager.Get());
    }
    /// Saves the frame under YORUNGE_SHOT_DIR as `name`, when it is set.
    void Keep(const std::string& name) {
        const char* dir = std::getenv("YORUNGE_SHOT_DIR");
        if (!dir) return;
        ASSERT_TRUE(Shot(std::filesystem::path(dir) / name));
    }
};

/// Completes the current mission as play would.
inline void Finish(DailyMissionManagerSO& chain) {
    MissionDataSO* m = chain.GetCurrentMisData();
    ASSERT_NE(m, nullptr);
    m->YapilanMiktarGuncelle(m->missionHedefMiktar - m->missionYapilanMiktar);
}

}  // namespace runtest
