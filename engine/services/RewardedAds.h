// The rewarded-advertisement SDK interface: the game knows only these calls. An ad network
// raises every event of an advertisement on a thread of its own, so handlers must not touch
// game state there; they hand their work to the main thread (MainThreadDispatcher).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/App.h"

namespace engine {

/// The request an advertisement is loaded with. The default request: no targeting, keywords
/// or extras.
struct AdRequest {};

/// Why a load failed.
struct AdError {
    int code = 0;
    std::string message;
};

/// What the network pays for a watched advertisement (the game pays its own reward instead).
struct AdReward {
    std::string type;
    int amount = 0;
};

/// One rewarded advertisement for an ad unit. Main thread for every call; handlers run on the
/// SDK's thread. Handlers may be attached and detached on either thread: a detach that returns
/// guarantees that the handler is not running and will not run again (an event being raised
/// finishes first), so a handler may capture what the caller frees after the detach.
class RewardedAd {
  public:
    using HandlerId = std::uint64_t;

    virtual ~RewardedAd() = default;
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    const std::string& unitId() const { return unitId_; }

    HandlerId AddLoaded(std::function<void()> fn);
    HandlerId AddFailedToLoad(std::function<void(const AdError&)> fn);
    HandlerId AddEarnedReward(std::function<void(const AdReward&)> fn);
    HandlerId AddClosed(std::function<void()> fn);
    /// Removes a handler; an unknown id does nothing.
    void RemoveHandler(HandlerId id);
    /// Handlers attached now, of every event (tests).
    std::size_t handlerCount() const;

    /// Starts loading; loaded or failed to load follows on the SDK's thread. A second load
    /// while one runs, or once loaded, does nothing.
    virtual void LoadAd(const AdRequest& request) = 0;
    /// Loaded and not yet shown.
    virtual bool IsLoaded() const = 0;
    /// Shows a loaded advertisement full-screen (nothing when not loaded). Reward earned (if
    /// watched long enough) and closed follow on the SDK's thread.
    virtual void Show() = 0;
    /// Detaches every handler and releases the advertisement; nothing is raised after it.
    virtual void Destroy() = 0;

  protected:
    explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
    /// The SDK's thread raises the events through these.
    void RaiseLoaded();
    void RaiseFailedToLoad(const AdError& error);
    void RaiseEarnedReward(const AdReward& reward);
    void RaiseClosed();
    void RemoveAllHandlers();

  private:
    enum class Kind : std::uint8_t { Loaded, Failed, Earned, Closed };
    struct Entry {
        HandlerId id;
        Kind kind;
        std::function<void()> plain;
        std::function<void(const AdError&)> failed;
        std::function<void(const AdReward&)> earned;
    };
    HandlerId Add(Entry e);

    std::string unitId_;
    // Recursive: a handler may attach or detach handlers of its own advertisement while it is
    // being raised. Held while raising, so a detach waits for a running handler.
    mutable std::recursive_mutex handlersMutex_;
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

/// The SDK: one per App (an AppSystem). Main thread only.
class RewardedAds : public AppSystem {
  public:
    /// Starts the SDK; `done` runs on the SDK's thread once it is ready. Advertisements may be
    /// created and loaded before that.
    virtual void Initialize(std::function<void()> done) = 0;
    /// A new advertisement for `unitId`, not loaded yet. It stays safe to use after the SDK
    /// is gone (its calls then do nothing).
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;

    /// The current App's SDK, or nullptr.
    static RewardedAds* Current() {
        App* app = App::TryCurrent();
        return app ? app->GetSystem<RewardedAds>() : nullptr;
    }
};

}  // namespace engine
