// The hand-off of the ad network's events to the main thread under a real race: the network on
// the wall clock (its events come whenever its thread gets to them, while frames run), slots
// and the continue advertisement requested, replaced mid-load and watched over and over. Every
// reward runs on the main thread and is paid once per watched advertisement. ThreadSanitizer
// (scripts/test --tsan) checks that nothing of the game is touched from the network's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/services/SimulatedAds.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamSayaci.h"
#include "game/ads/ReklamSlotlari.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

/// Frames, each with a short real pause so the network's thread gets its turn, until `done`.
bool RealFramesUntil(GameRun& g, const std::function<bool()>& done, int max = 2000) {
    for (int i = 0; i < max; ++i) {
        if (done()) return true;
        g.Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

TEST(RewardHandoff, UnderARealRaceEveryWatchedAdvertisementPaysOnceOnTheMainThread) {
    GameRun g({.settings = [](BuildSettings& s) {
        s.Set(BuildSettings::kSimulatedAdClock, "wall");
        s.Set(BuildSettings::kSimulatedAdLoadDelayMs, "1");
        s.Set(BuildSettings::kSimulatedAdFillRate, "0.7");
        s.Set(BuildSettings::kSimulatedAdWatchSeconds, "1");
    }});
    g.WaitMenu();
    auto& sdk = *dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
    AdMobManager& ads = *AdMobManager::instance();
    // A slot no button on the menu follows, so a failed load stays visible as such.
    RewardedAdSO& slot = *ReklamSlotlari::Bul(ReklamSlotlari::kGorevAtla);
    const std::thread::id main = std::this_thread::get_id();
    int paid = 0, offMain = 0, watched = 0, closedEarly = 0, rounds = 0;
    // Until a few advertisements were watched and a few closed early: with a fill rate of 0.7 a
    // fixed number of rounds would leave too few filled ones now and then.
    for (; (watched < 3 || closedEarly < 3) && rounds < 60; ++rounds) {
        // A load replaced while it may be answering: the first advertisement's events, if any
        // are on their way, change nothing.
        ads.Request_RewardedAd(slot);
        slot.SetReklamDurumu(ReklamDurumu::reklamYok);
        ads.Request_RewardedAd(slot);
        ads.Request_DevamEtRewardedAd();
        ASSERT_TRUE(RealFramesUntil(
            g, [&] { return slot.reklamDurumu() != ReklamDurumu::reklamYukleniyor; }));
        if (slot.reklamDurumu() != ReklamDurumu::reklamYuklendi) {
            EXPECT_EQ(slot.reklamDurumu(), ReklamDurumu::reklamFailed);
            slot.SetReklamDurumu(ReklamDurumu::reklamYok);
            continue;
        }
        // The next show replaces a reward left pending by an early close, as a button does.
        slot.EarnedRewardEvent.RemoveAll();
        slot.EarnedRewardEvent.AddListener([&] {
            ++paid;
            if (std::this_thread::get_id() != main) ++offMain;
        });
        ads.Show_RewardedAd(slot);
        ASSERT_TRUE(sdk.showing());
        // Watched to the end every other shown advertisement; closed early otherwise.
        const bool watch = watched <= closedEarly;
        g.Seconds(watch ? 1.1f : 0.3f);
        sdk.CloseShown();
        watched += watch;
        closedEarly += !watch;
        ASSERT_TRUE(RealFramesUntil(g, [&] { return slot.rewardedAd == nullptr; }));
        EXPECT_EQ(slot.reklamDurumu(), ReklamDurumu::reklamYok);
    }
    ASSERT_GE(watched, 3);
    ASSERT_GE(closedEarly, 3);
    EXPECT_EQ(paid, watched);
    EXPECT_EQ(offMain, 0);
    // The continue advertisement, replaced in every round, ends loaded or unfilled, never torn.
    ASSERT_TRUE(RealFramesUntil(g, [&] { return std::string(ads.devamEtDurumu()) != "none"; }));
    EXPECT_EQ(ads.devamEtYuklemeSayisi(), rounds + 1);
}

}  // namespace
