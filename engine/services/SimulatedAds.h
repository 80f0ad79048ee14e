// The desktop rewarded-ads SDK: a simulated ad network. Loads finish after a set delay and fill
// at a set rate; a shown advertisement is a full-screen screen of the SDK's own, above every
// canvas, with a countdown and a close button. The reward is earned when the countdown ends;
// closing before that pays nothing. Every event is raised on the SDK's own thread.
//
// Two clocks. Free-running (a window): the SDK's thread raises each event when its moment
// comes on the wall clock, whatever the main thread is doing, as a real network would. Lockstep
// (headless): each frame the main thread hands the SDK's thread the frame's time and waits
// while it raises every event due by then, so events land at fixed points of the game's clock
// and a seeded run repeats to the byte. A page without threads (the browser build) raises them
// on the main thread, at the same point of the frame.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/render/Sprite.h"
#include "engine/scene/Object.h"
#include "engine/services/RewardedAds.h"

namespace engine {

struct SimulatedAdsDef {
    /// Seconds from a load to its answer.
    double loadDelaySeconds = 1.5;
    /// The share of loads that fill (0: every load fails, 1: none does).
    double fillRate = 1.0;
    /// Seconds an advertisement must be watched for its reward.
    double watchSeconds = 5.0;
    /// Events at fixed points of the App's clock (see above); else on the wall clock.
    bool lockstep = false;
    /// Seeds which loads fill.
    std::uint64_t seed = 0;
    /// The screen's texts by key ("AD_TITLE", "AD_SUBTITLE", "AD_COUNTDOWN" with {0} the
    /// seconds left, "AD_REWARDED", "AD_CLOSE"), asked when a screen opens; unset or an empty
    /// answer: English.
    std::function<std::string(const std::string& key, const std::string& arg)> text{};
    /// Optional looks of the screen: a rounded panel (nine-sliced) and a round button.
    Sprite panelSprite{};
    Sprite roundSprite{};
    /// The canvas order of the screen: above everything the game draws.
    int sortOrder = 5000;
};

/// Main thread only, like the interface; see above for the SDK's thread.
class SimulatedAds : public RewardedAds {
  public:
    SimulatedAds(App& app, SimulatedAdsDef def);
    /// Stops the SDK's thread; events not yet raised are dropped.
    ~SimulatedAds() override;

    void Initialize(std::function<void()> done) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;

    /// The advertisement screen is open.
    bool showing() const;
    /// Seconds left on the shown advertisement's countdown (0 once earned or when none shows).
    double secondsLeft() const;
    /// Closes the shown advertisement as its close button does (the bot, tests).
    void CloseShown();
    /// Advertisements shown, and rewards earned, since the SDK started.
    int shownCount() const { return shown_; }
    int rewardedCount() const { return rewarded_; }
    /// Loads answered so far (filled or not), counted on the SDK's thread.
    int loadsAnswered() const;

    const SimulatedAdsDef& def() const { return def_; }
    /// The screen's looks (the game's interface atlas is made after the SDK); taken when the
    /// screen is first built.
    void SetLooks(Sprite panel, Sprite round) {
        def_.panelSprite = panel;
        def_.roundSprite = round;
    }
    /// The screen's text for `key` (see SimulatedAdsDef::text).
    std::string Text(const std::string& key, const std::string& arg) const;

    struct Core;
    class Ad;
    class Screen;

  private:
    void Sync();
    void OpenScreen(const std::shared_ptr<Ad>& ad);
    void ScreenEnded(bool earned);

    App& app_;
    SimulatedAdsDef def_;
    std::shared_ptr<Core> core_;
    std::thread thread_;
    HookId pollHook_ = 0;
    HookId syncHook_ = 0;
    Handle<Screen> screen_;
    std::shared_ptr<Ad> shownAd_;
    int shown_ = 0;
    int rewarded_ = 0;
};

}  // namespace engine
