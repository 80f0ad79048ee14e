#include "game/ads/RewardedAdSO.h"

#include <algorithm>

#include "game/ads/ReklamSayaci.h"

void RewardedAdSO::Add_ReklamDurumAbonelik(const void* sahip, std::function<void()> act,
                                           bool calistir) {
    if (!act) return;
    if (calistir) act();
    ReklamDurumAbonelik.push_back({sahip, std::move(act)});
}

void RewardedAdSO::Remove_ReklamDurumAbonelik(const void* sahip) {
    for (auto it = ReklamDurumAbonelik.rbegin(); it != ReklamDurumAbonelik.rend(); ++it)
        if (it->sahip == sahip) {
            ReklamDurumAbonelik.erase(std::next(it).base());
            return;
        }
}

void RewardedAdSO::SetReklamDurumu(ReklamDurumu reklamDurumu) {
    if (reklamDurumu == _reklamDurumu) return;
    _reklamDurumu = reklamDurumu;
    // A subscriber may subscribe or unsubscribe (or change the state again) while it is told:
    // the list is walked by index and re-read each step.
    for (std::size_t i = 0; i < ReklamDurumAbonelik.size(); ++i) {
        std::function<void()> act = ReklamDurumAbonelik[i].act;
        act();
    }
}

void RewardedAdSO::AttachHandlers(engine::MainThreadDispatcher& dispatcher) {
    if (!rewardedAd) return;
    engine::MainThreadDispatcher* d = &dispatcher;
    const std::uint64_t ad = ++nesil_;
    // The slot lives for the application and detaches these before it goes; `this` is only
    // carried to the main thread, never read here.
    handlerIds_ = {
        rewardedAd->AddLoaded([this, d, ad] { d->Enqueue([this, ad] { RewardedAdLoaded(ad); }); }),
        rewardedAd->AddFailedToLoad([this, d, ad](const engine::AdError&) {
            d->Enqueue([this, ad] { RewardedAdFailedToLoad(ad); });
        }),
        rewardedAd->AddEarnedReward([this, d, ad](const engine::AdReward&) {
            d->Enqueue([this, ad] { EarnedReward(ad); });
        }),
        rewardedAd->AddClosed([this, d, ad] { d->Enqueue([this, ad] { AdClosed(ad); }); }),
    };
}

void RewardedAdSO::RewardedAdLoaded(std::uint64_t ad) {
    if (rewardedAd && nesil_ == ad) SetReklamDurumu(ReklamDurumu::reklamYuklendi);
}

void RewardedAdSO::RewardedAdFailedToLoad(std::uint64_t ad) {
    if (rewardedAd && nesil_ == ad) SetReklamDurumu(ReklamDurumu::reklamFailed);
}

void RewardedAdSO::EarnedReward(std::uint64_t ad) {
    if (!rewardedAd || nesil_ != ad) return;
    ++ReklamSayaci::Get().odullenen;
    InvokeAndRemove_EarnedRewardEvent();
}

void RewardedAdSO::AdClosed(std::uint64_t ad) {
    if (!rewardedAd || nesil_ != ad) return;
    SetReklamDurumu(ReklamDurumu::reklamYok);
    Destroy_RewardedAd();
}

void RewardedAdSO::InvokeAndRemove_EarnedRewardEvent() {
    // Cleared before the reward runs: a reward that shows another advertisement sets its own.
    engine::Event<> odul = std::move(EarnedRewardEvent);
    EarnedRewardEvent.RemoveAll();
    odul.Invoke();
}

void RewardedAdSO::Destroy_RewardedAd() {
    if (!rewardedAd) return;
    for (const auto id : handlerIds_) rewardedAd->RemoveHandler(id);
    handlerIds_.clear();
    rewardedAd->Destroy();
    rewardedAd.reset();
}

void RewardedAdSO::SO_ResetDefaultValues() {
    Destroy_RewardedAd();
    _reklamDurumu = ReklamDurumu::reklamYok;
    ReklamDurumAbonelik.clear();
    EarnedRewardEvent.RemoveAll();
}
