// A rewarded-ad slot: one SDK advertisement, its state, the buttons that follow the state, and
// the reward to pay when the advertisement reports it earned. Slots live for the application;
// several buttons may share one, each setting its reward just before it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/MainThreadDispatcher.h"
#include "engine/scene/Event.h"
#include "engine/services/RewardedAds.h"
#include "game/core/DataAssetBases.h"

enum class ReklamDurumu : std::int32_t {
    NULL_ = 0,
    reklamYok = 1,
    reklamYukleniyor = 2,
    reklamYuklendi = 3,
    reklamFailed = 4,
};

/// Main thread only, except the four SDK handlers, which run on the SDK's thread and do nothing
/// there but hand their work to the main thread.
class RewardedAdSO : public DataAssetDefaultMethod {
  public:
    explicit RewardedAdSO(std::string name) : DataAssetDefaultMethod(std::move(name)) {}
    /// Detaches the handlers, so the SDK's thread never raises into a slot that is gone.
    ~RewardedAdSO() override { Destroy_RewardedAd(); }

    /// The slot's ad unit (a setting).
    std::string rewardedAdID;
    /// The slot's current advertisement, or none.
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    /// The reward to pay when the current advertisement reports it earned.
    engine::Event<> EarnedRewardEvent;

    ReklamDurumu reklamDurumu() const { return _reklamDurumu; }
    /// An advertisement is held and loaded.
    bool _rewardedAdReklamVarMi() const { return rewardedAd && rewardedAd->IsLoaded(); }

    /// Subscribers are told of every state change. `sahip` names the subscriber (the object
    /// whose operation `act` calls): removing by it takes the most recently added entry.
    void Add_ReklamDurumAbonelik(const void* sahip, std::function<void()> act, bool calistir);
    void Remove_ReklamDurumAbonelik(const void* sahip);
    std::size_t aboneSayisi() const { return ReklamDurumAbonelik.size(); }
    /// Stores a new state and tells every subscriber, in order; the same state does nothing.
    void SetReklamDurumu(ReklamDurumu reklamDurumu);

    /// Attaches the four handlers to `rewardedAd`; they hand their work to `dispatcher`.
    void AttachHandlers(engine::MainThreadDispatcher& dispatcher);
    /// Pays the pending reward once and forgets it.
    void InvokeAndRemove_EarnedRewardEvent();
    /// Detaches the handlers, destroys the advertisement through the SDK and forgets it.
    void Destroy_RewardedAd();
    /// Back to the designer defaults: no advertisement, no subscribers, no pending reward.
    void SO_ResetDefaultValues() override;

  private:
    // The main-thread halves of the SDK handlers. Each checks that the event belongs to the
    // advertisement still held (by its generation), so an event of a destroyed one that was
    // already on its way changes nothing.
    void RewardedAdLoaded(std::uint64_t ad);
    void RewardedAdFailedToLoad(std::uint64_t ad);
    void EarnedReward(std::uint64_t ad);
    void AdClosed(std::uint64_t ad);

    struct Abone {
        const void* sahip;
        std::function<void()> act;
    };
    ReklamDurumu _reklamDurumu = ReklamDurumu::reklamYok;
    std::vector<Abone> ReklamDurumAbonelik;
    std::vector<engine::RewardedAd::HandlerId> handlerIds_;
    // Which advertisement the handlers were attached to; events carry it to the main thread.
    std::uint64_t nesil_ = 0;
};
