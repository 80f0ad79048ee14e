// The advertisement buttons of the reward screens, on the simulated network: the missions
// card's skip moves the chain on half a second after a watched advertisement (and not at all
// when the screen was released meanwhile); the chest's key advertisement, offered only with no
// key left, refills the keys to three.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/services/SimulatedAds.h"
#include "game/rewards/ChestManager.h"
#include "game/rewards/DailyMissionsManager.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

runtest::GameRunDef Network() {
    return {.settings = [](BuildSettings& s) {
        s.Set(BuildSettings::kSimulatedAdFillRate, "1");
        s.Set(BuildSettings::kSimulatedAdLoadDelayMs, "300");
        s.Set(BuildSettings::kSimulatedAdWatchSeconds, "2");
    }};
}

engine::SimulatedAds& Sdk() {
    return *dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
}

/// Watches the advertisement that the tap on `button` loads, to its end, and closes it.
void Watch(GameRun& g, engine::Node& button) {
    g.Tap(button);
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 120));
    g.Seconds(2.2f);
    engine::Node* close = g.app().scenes().PersistentScene().Find("SimulatedAdScreen/CloseButton");
    ASSERT_NE(close, nullptr);
    g.Tap(*close);
}

TEST(MissionSkipAd, AWatchedAdvertisementSkipsTheMissionHalfASecondLater) {
    GameRun g(Network());
    g.WaitMenu();
    auto& assets = *g.app().GetSystem<engine::DataAssetRegistry>();
    DailyMissionManagerSO& chain = *assets.Get<DailyMissionManagerSO>();
    ASSERT_EQ(chain.CurrentMisIndexNo(), 0);
    g.Tap(*runtest::FindDeep(UIManager::instance()->node(), "GorevlerButton"));
    g.Frames(20);
    auto* screen =
        static_cast<DailyMissionsManager*>(AdressableKontrol::erisim()->dailyMissionsManager.Get());
    ASSERT_NE(screen, nullptr);
    engine::Node* skip = runtest::FindDeep(screen->node(), "GorevAtlaButton");
    ASSERT_NE(skip, nullptr);
    Watch(g, *skip);
    EXPECT_EQ(chain.CurrentMisIndexNo(), 0) << "the skip waits half a second";
    g.Seconds(0.6f);
    EXPECT_EQ(chain.CurrentMisIndexNo(), 1) << "skipped: the chain moved on";

    // The screen released before the half second is over: nothing is skipped.
    g.Seconds(1);
    ASSERT_TRUE(g.FramesUntil([] { return !Sdk().showing(); }, 10));
    g.Tap(*skip);
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 120));
    g.Seconds(2.2f);
    Sdk().CloseShown();
    AdressableKontrol::erisim()->DailyMissionCanvasREF_OlusturSil(false);
    g.Seconds(1.5f);
    EXPECT_EQ(AdressableKontrol::erisim()->dailyMissionsManager.Get(), nullptr);
    EXPECT_EQ(chain.CurrentMisIndexNo(), 1);
}

TEST(ChestKeyAd, OfferedWithNoKeyLeftItRefillsTheKeysToThree) {
    GameRun g(Network());
    g.WaitMenu();
    auto& assets = *g.app().GetSystem<engine::DataAssetRegistry>();
    ChestData& chest = *assets.Get<ChestData>();
    chest.SETChestKeySayi(1);
    g.Tap(*runtest::FindDeep(UIManager::instance()->node(), "SandikButton"));
    g.Frames(30);
    auto* screen = static_cast<ChestManager*>(AdressableKontrol::erisim()->chestManager.Get());
    ASSERT_NE(screen, nullptr);
    engine::Node* grup = runtest::FindDeep(screen->node(), "anahtarYokGrubu");
    engine::Node* button = runtest::FindDeep(screen->node(), "AnahtarReklamButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(grup->activeSelf()) << "a key is held: no offer";
    screen->ChestAcKeysButon->ChestKeyButtonReklamAc();
    g.Frames(30);
    EXPECT_FALSE(Sdk().showing()) << "with a key held the advertisement is not loaded";

    g.Seconds(2.5f);  // the back button's wait after opening
    g.Tap(screen->cells[0]->node());
    ASSERT_EQ(chest.GETChestKeySayi(), 0);
    EXPECT_TRUE(grup->activeSelf());
    g.Frames(2);  // laid out where it now shows
    Watch(g, *button);
    g.Frames(2);
    EXPECT_EQ(chest.GETChestKeySayi(), 3);
    EXPECT_FALSE(grup->activeSelf());
    for (engine::Image* key : screen->ChestAcKeysButon->chestKeyItems)
        EXPECT_TRUE(key->node().activeSelf());
}

}  // namespace
