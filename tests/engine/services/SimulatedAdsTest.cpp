// The simulated ad network: its events come on its own thread, its loads answer after the delay
// and fill at the rate, its screen pays only a watch to the end, and in lockstep it raises each
// event at a fixed frame, so two runs with one seed see the same events in the same frames.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/SimulatedAds.h"
#include "tests/engine/ui/UiFixtures.h"

namespace {

using namespace engine;

/// What an advertisement's handlers saw, queued to the main thread as a game must do; the
/// handler threads are kept to check they are not the main one.
struct Seen {
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<std::string> events;  // in main-thread order, with the frame they reached it
    void Attach(RewardedAd& ad, App& app) {
        MainThreadDispatcher* d = &app.dispatcher();
        auto add = [this, d, &app](std::string what) {
            {
                std::lock_guard lock(mutex);
                threads.push_back(std::this_thread::get_id());
            }
            d->Enqueue([this, &app, what] {
                events.push_back(what + "@" + std::to_string(app.time().frameCount));
            });
        };
        ad.AddLoaded([add] { add("loaded"); });
        ad.AddFailedToLoad([add](const AdError&) { add("failed"); });
        ad.AddEarnedReward([add](const AdReward&) { add("earned"); });
        ad.AddClosed([add] { add("closed"); });
    }
};

struct Sdk {
    explicit Sdk(SimulatedAdsDef def) : ui(1080, 1920) {
        def.lockstep = true;
        ads = &static_cast<SimulatedAds&>(
            ui.app.AddSystem<RewardedAds>(std::make_unique<SimulatedAds>(ui.app, def)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ui.app.RunFrame();
    }
    uitest::UiApp ui;
    SimulatedAds* ads;
};

TEST(SimulatedAds, LoadsAnswerOnTheSdkThreadAtTheFrameTheDelayEnds) {
    Sdk s({.loadDelaySeconds = 0.5, .fillRate = 1, .watchSeconds = 1, .seed = 3});
    s.Frames(1);  // frame 1 at 1/60 s
    auto ad = s.ads->CreateRewardedAd("unit");
    Seen seen;
    seen.Attach(*ad, s.ui.app);
    ad->LoadAd({});
    ad->LoadAd({});  // a second load while loading does nothing
    s.Frames(29);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(seen.events.empty());
    s.Frames(1);  // frame 31: 1/60 + 0.5 s
    ASSERT_EQ(seen.events, std::vector<std::string>{"loaded@31"});
    EXPECT_TRUE(ad->IsLoaded());
    ASSERT_EQ(seen.threads.size(), 1u);
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
    s.Frames(60);
    EXPECT_EQ(seen.events.size(), 1u) << "one load, one answer";
    EXPECT_EQ(s.ads->loadsAnswered(), 1);
}

TEST(SimulatedAds, FillRateDecidesEveryLoad) {
    struct Case {
        double fill;
        int filled;
    };
    for (const Case c : {Case{0, 0}, Case{1, 20}}) {
        Sdk s({.loadDelaySeconds = 0.1, .fillRate = c.fill, .seed = 11});
        std::vector<std::shared_ptr<RewardedAd>> ads;
        Seen seen;
        for (int i = 0; i < 20; ++i) {
            ads.push_back(s.ads->CreateRewardedAd("unit"));
            seen.Attach(*ads.back(), s.ui.app);
            ads.back()->LoadAd({});
        }
        s.Frames(10);
        int filled = 0;
        for (auto& a : ads) filled += a->IsLoaded();
        EXPECT_EQ(filled, c.filled) << "fill rate " << c.fill;
        EXPECT_EQ(seen.events.size(), 20u) << "every load is answered, filled or not";
    }
    // Between the two, the share filled follows the rate.
    Sdk s({.loadDelaySeconds = 0, .fillRate = 0.5, .seed = 5});
    int filled = 0;
    std::vector<std::shared_ptr<RewardedAd>> ads;
    for (int i = 0; i < 400; ++i) {
        ads.push_back(s.ads->CreateRewardedAd("unit"));
        ads.back()->LoadAd({});
    }
    s.Frames(2);
    for (auto& a : ads) filled += a->IsLoaded();
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

// The advertisement screen and the show's events: watched to the end it pays, then closes when
// the player closes it; closed early it pays nothing. Either way it is shown once.
TEST(SimulatedAds, TheScreenPaysOnlyAWatchToTheEnd) {
    for (const bool watch : {true, false}) {
        Sdk s({.loadDelaySeconds = 0, .fillRate = 1, .watchSeconds = 2, .seed = 1});
        auto ad = s.ads->CreateRewardedAd("unit");
        Seen seen;
        seen.Attach(*ad, s.ui.app);
        ad->Show();
        EXPECT_FALSE(s.ads->showing()) << "nothing loaded, nothing shown";
        ad->LoadAd({});
        s.Frames(1);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        ASSERT_TRUE(s.ads->showing());
        EXPECT_FALSE(ad->IsLoaded()) << "a shown advertisement is spent";
        EXPECT_EQ(s.ads->shownCount(), 1);
        Node* screen = s.ui.app.scenes().PersistentScene().Find("SimulatedAdScreen");
        ASSERT_NE(screen, nullptr);
        Node* close = screen->Find("CloseButton");
        ASSERT_NE(close, nullptr);
        if (watch)
            s.Frames(125);
        else
            s.Frames(30);
        const Rect r = RectOf(*close)->ScreenBounds();
        s.ui.Down({r.x + r.width / 2, r.y + r.height / 2});
        s.ui.Up({r.x + r.width / 2, r.y + r.height / 2});
        EXPECT_FALSE(s.ads->showing());
        s.Frames(2);
        if (watch) {
            ASSERT_EQ(seen.events.size(), 3u);
            EXPECT_EQ(seen.events[0], "loaded@1");
            EXPECT_EQ(seen.events[1], "earned@121") << "the reward comes as the countdown ends";
            EXPECT_EQ(seen.events[2].substr(0, 7), "closed@");
            EXPECT_EQ(s.ads->rewardedCount(), 1);
        } else {
            EXPECT_EQ((std::vector<std::string>{seen.events.begin() + 1, seen.events.end()}),
                      std::vector<std::string>{"closed@33"})
                << "closed in the frame the touch ends";
            EXPECT_EQ(s.ads->rewardedCount(), 0);
        }
        ad->Show();
        EXPECT_FALSE(s.ads->showing()) << "a closed advertisement does not show again";
    }
}

TEST(SimulatedAds, NothingIsRaisedForADestroyedAdvertisement) {
    Sdk s({.loadDelaySeconds = 0.2, .fillRate = 1, .seed = 1});
    auto ad = s.ads->CreateRewardedAd("unit");
    Seen seen;
    seen.Attach(*ad, s.ui.app);
    EXPECT_EQ(ad->handlerCount(), 4u);
    ad->LoadAd({});
    s.Frames(3);
    ad->Destroy();
    EXPECT_EQ(ad->handlerCount(), 0u);
    s.Frames(30);
    EXPECT_TRUE(seen.events.empty());
    EXPECT_FALSE(ad->IsLoaded());
}

// Two runs with one seed: the same loads fill, in the same frames.
TEST(SimulatedAds, LockstepRunsRepeatExactly) {
    auto run = [] {
        Sdk s({.loadDelaySeconds = 0.25, .fillRate = 0.5, .seed = 42});
        Seen seen;
        std::vector<std::shared_ptr<RewardedAd>> ads;
        for (int f = 0; f < 120; ++f) {
            if (f % 7 == 0) {
                ads.push_back(s.ads->CreateRewardedAd("unit"));
                seen.Attach(*ads.back(), s.ui.app);
                ads.back()->LoadAd({});
            }
            s.Frames(1);
        }
        return seen.events;
    };
    const std::vector<std::string> a = run();
    EXPECT_EQ(a.size(), 16u);
    EXPECT_EQ(a, run());
}

// On the wall clock (a window), events come while the main thread is busy elsewhere; a handler
// that detaches itself or a detach from the main thread while an event is raised is safe. Run
// under ThreadSanitizer by scripts/test --tsan.
TEST(SimulatedAds, FreeRunningEventsRaceNothing) {
    uitest::UiApp ui;
    auto& ads =
        static_cast<SimulatedAds&>(ui.app.AddSystem<RewardedAds>(std::make_unique<SimulatedAds>(
            ui.app, SimulatedAdsDef{.loadDelaySeconds = 0.001, .fillRate = 0.5, .seed = 9})));
    std::atomic<int> answered{0};
    int onMain = 0;
    std::vector<std::shared_ptr<RewardedAd>> list;
    for (int i = 0; i < 200; ++i) {
        auto ad = ads.CreateRewardedAd("unit");
        MainThreadDispatcher* d = &ui.app.dispatcher();
        auto bump = [&answered, d, &onMain] {
            ++answered;
            d->Enqueue([&onMain] { ++onMain; });
        };
        ad->AddLoaded(bump);
        ad->AddFailedToLoad([bump](const AdError&) { bump(); });
        ad->LoadAd({});
        // Every fourth is destroyed at once, racing its own answer.
        if (i % 4 == 0) ad->Destroy();
        list.push_back(std::move(ad));
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ads.loadsAnswered() < 150 && std::chrono::steady_clock::now() < until) {
        ui.app.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ui.app.RunFrame();
    EXPECT_EQ(answered.load(), 150);
    EXPECT_EQ(onMain, 150);
    bool initialized = false;
    std::atomic<bool> done{false};
    ads.Initialize([&done] { done = true; });
    while (!done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    initialized = done;
    EXPECT_TRUE(initialized);
}

}  // namespace
