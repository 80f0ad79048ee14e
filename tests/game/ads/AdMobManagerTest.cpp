// The ad service in the running game, on the simulated network: the continue advertisement is
// requested once, one frame and 0.8 s after the scene starts; after it is shown and closed a new
// one is requested, rewarded or not; its reward continues once, and a reward that comes after
// its scene has gone pays nothing. Slots load once at a time and drop a held advertisement.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/SimulatedAds.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamSayaci.h"
#include "game/ads/RewardedAdSO.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;
using runtest::GameRunDef;

GameRunDef Network(double fill, int delayMs = 300, int watchSeconds = 2) {
    return {.settings = [=](BuildSettings& s) {
        s.Set(BuildSettings::kSimulatedAdFillRate, std::to_string(fill));
        s.Set(BuildSettings::kSimulatedAdLoadDelayMs, std::to_string(delayMs));
        s.Set(BuildSettings::kSimulatedAdWatchSeconds, std::to_string(watchSeconds));
    }};
}

engine::SimulatedAds& Sdk() {
    return *dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
}

/// Taps the advertisement screen's close button, as a player does.
void CloseAd(GameRun& g) {
    engine::Node* screen = g.app().scenes().PersistentScene().Find("SimulatedAdScreen/CloseButton");
    ASSERT_NE(screen, nullptr);
    g.Tap(*screen);
}

TEST(AdMobManager, RequestsOneContinueAdOneFrameAndFourFifthsOfASecondAfterStart) {
    GameRun g(Network(1));
    ASSERT_TRUE(g.FramesUntil([] { return AdMobManager::instance() != nullptr; }, 600));
    AdMobManager& m = *AdMobManager::instance();
    g.Frames(1);  // the first frame, where the manager starts
    EXPECT_EQ(m.devamEtYuklemeSayisi(), 0);
    g.Frames(1 + 45);  // one frame and 0.75 s
    EXPECT_EQ(m.devamEtYuklemeSayisi(), 0);
    EXPECT_EQ(m.devamEtRewardedAd, nullptr);
    g.Frames(6);  // 0.85 s
    EXPECT_EQ(m.devamEtYuklemeSayisi(), 1);
    ASSERT_NE(m.devamEtRewardedAd, nullptr);
    EXPECT_FALSE(m._devamEtRewardedAdReklamVarMi()) << "still loading";
    g.Seconds(0.4f);
    EXPECT_TRUE(m._devamEtRewardedAdReklamVarMi());
    g.Seconds(3);
    EXPECT_EQ(m.devamEtYuklemeSayisi(), 1) << "a loaded advertisement is kept, not reloaded";
    m.Iste_DevamEtRewardedAd();
    EXPECT_EQ(m.devamEtYuklemeSayisi(), 1) << "asking while one is loaded requests nothing";
}

// Shown and closed, watched to the end or closed early: a new advertisement is loading at
// once, and the continue is paid only for the one watched, and only once. Each game counts its
// own: the second game starts at zero after the first one paid.
TEST(AdMobManager, AClosedContinueAdIsReplacedAndOnlyAWatchedOneContinues) {
    for (const bool watch : {true, false}) {
        GameRun g(Network(1));
        g.WaitMenu();
        AdMobManager& m = *AdMobManager::instance();
        auto continues = [] { return ReklamSayaci::Get().odullenen; };
        EXPECT_EQ(continues(), 0);
        EXPECT_EQ(ReklamSayaci::Get().gosterilen, 0);
        ASSERT_TRUE(g.FramesUntil([&m] { return m._devamEtRewardedAdReklamVarMi(); }, 300));
        const auto first = m.devamEtRewardedAd;
        m.Show_DevamEtRewardedAd();
        ASSERT_TRUE(Sdk().showing());
        EXPECT_FALSE(m._devamEtRewardedAdReklamVarMi()) << "shown once only";
        m.Show_DevamEtRewardedAd();
        EXPECT_EQ(Sdk().shownCount(), 1);
        EXPECT_EQ(ReklamSayaci::Get().gosterilen, 1);
        g.Seconds(watch ? 2.2f : 0.5f);
        EXPECT_EQ(continues(), watch ? 1 : 0) << "the reward comes as the countdown ends";
        CloseAd(g);
        EXPECT_FALSE(Sdk().showing());
        g.Frames(1);
        EXPECT_EQ(m.devamEtYuklemeSayisi(), 2);
        EXPECT_NE(m.devamEtRewardedAd, first);
        EXPECT_EQ(first->handlerCount(), 0u) << "the spent advertisement is let go";
        g.Seconds(0.5f);
        EXPECT_TRUE(m._devamEtRewardedAdReklamVarMi());
        EXPECT_EQ(continues(), watch ? 1 : 0) << "paid once";
    }
}

TEST(AdMobManager, WithoutFillTheContinueAdIsNeverReadyAndNotRetried) {
    GameRun g(Network(0));
    g.WaitMenu();
    g.Seconds(3);
    AdMobManager& m = *AdMobManager::instance();
    EXPECT_EQ(m.devamEtYuklemeSayisi(), 1);
    EXPECT_FALSE(m._devamEtRewardedAdReklamVarMi());
    m.Show_DevamEtRewardedAd();
    EXPECT_FALSE(Sdk().showing()) << "nothing loaded, nothing shown";
}

// The scene reloads while the advertisement shows (the player went home): its reward reaches
// neither the old scene's manager nor the new one's.
TEST(AdMobManager, ARewardAfterItsSceneWentPaysNothing) {
    GameRun g(Network(1));
    g.WaitMenu();
    AdMobManager* m = AdMobManager::instance();
    ASSERT_TRUE(g.FramesUntil([m] { return m->_devamEtRewardedAdReklamVarMi(); }, 300));
    m->Show_DevamEtRewardedAd();
    GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
    ASSERT_TRUE(g.FramesUntil(
        [m] { return AdMobManager::instance() && AdMobManager::instance() != m; }, 600));
    ASSERT_TRUE(Sdk().showing()) << "the network's screen stays over the scene change";
    g.Seconds(2.5f);
    CloseAd(g);
    g.Seconds(1);
    EXPECT_EQ(ReklamSayaci::Get().odullenen, 0);
    EXPECT_EQ(Sdk().rewardedCount(), 1) << "the network paid; the game had no run to continue";
}

TEST(RewardedAdSlot, LoadsOnceAtATimeAndDropsAHeldAdvertisementFirst) {
    GameRun g(Network(1));
    g.WaitMenu();
    AdMobManager& m = *AdMobManager::instance();
    RewardedAdSO slot("testSlot");
    std::vector<ReklamDurumu> states;
    slot.Add_ReklamDurumAbonelik(
        &states, [&] { states.push_back(slot.reklamDurumu()); }, true);
    m.Request_RewardedAd(slot);
    const auto first = slot.rewardedAd;
    ASSERT_NE(first, nullptr);
    m.Request_RewardedAd(slot);
    EXPECT_EQ(slot.rewardedAd, first) << "no second load while loading";
    g.Seconds(0.4f);
    EXPECT_TRUE(slot._rewardedAdReklamVarMi());
    EXPECT_EQ(states,
              (std::vector<ReklamDurumu>{ReklamDurumu::reklamYok, ReklamDurumu::reklamYukleniyor,
                                         ReklamDurumu::reklamYuklendi}));
    m.Request_RewardedAd(slot);
    EXPECT_NE(slot.rewardedAd, first);
    EXPECT_EQ(first->handlerCount(), 0u) << "the held one was destroyed first";
    EXPECT_FALSE(first->IsLoaded());
    g.Seconds(0.4f);
    EXPECT_TRUE(slot._rewardedAdReklamVarMi());

    // Shown and watched: the pending reward is paid once; closed, the slot is empty again.
    int paid = 0;
    slot.EarnedRewardEvent.AddListener([&paid] { ++paid; });
    m.Show_RewardedAd(slot);
    g.Seconds(2.2f);
    EXPECT_EQ(paid, 1);
    CloseAd(g);
    g.Frames(1);
    EXPECT_EQ(slot.reklamDurumu(), ReklamDurumu::reklamYok);
    EXPECT_EQ(slot.rewardedAd, nullptr);
    EXPECT_EQ(paid, 1);
    slot.Remove_ReklamDurumAbonelik(&states);
    EXPECT_EQ(slot.aboneSayisi(), 0u);
}

}  // namespace
