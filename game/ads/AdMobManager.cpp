/*
 * Loads and shows rewarded advertisements: one that this manager owns, for continuing a run, and
 * others that live in a RewardedAdSO passed in by the caller. The manager's own goes round in a
 * cycle: it is requested shortly after Start, shown on demand, and replaced by a new request when
 * it closes. SDK callbacks only queue actions on the main thread's dispatcher, and those actions
 * pay the reward and start the next load.
 */
#include "game/ads/AdMobManager.h"

#include "engine/app/App.h"
#include "game/ads/ReklamSayaci.h"
#include "game/ads/YandinPanelKod.h"
#include "game/state/StateServices.h"

void AdMobManager::Awake() {
    SingletonComponent::Awake();
    if (DevamEtRewardedID.empty())
        if (StateServices* services = StateServices::Current())
            DevamEtRewardedID = services->buildSettings().String(BuildSettings::kContinueAdUnitId);
    // The actions hold a handle instead of `this`, because one may still be waiting in the queue
    // when the manager is destroyed.
    engine::Handle<AdMobManager> self(this);
    devamEtOdulAction_ = [self] {
        AdMobManager* m = self.Get();
        // A reward for a manager whose scene has gone (the run it would continue is over)
        // pays nothing; one already paid pays nothing again.
        if (!m || !m->devamEtOdulBekleniyor_) return;
        // Cleared before paying, so a second reward event for the same showing stops at the check
        // above.
        m->devamEtOdulBekleniyor_ = false;
        ++ReklamSayaci::Get().odullenen;
        if (YandinPanelKod* yandin = YandinPanelKod::instance())
            yandin->YandinPanelDevamEt_ReklamIzlendi();
    };
    devamEtKapandiAction_ = [self] {
        if (AdMobManager* m = self.Get()) {
            m->devamEtOdulBekleniyor_ = false;
            m->devamEtGosteriliyor_ = false;
            m->Request_DevamEtRewardedAd();
        }
    };
}

void AdMobManager::Start() {
    if (engine::RewardedAds* sdk = engine::RewardedAds::Current()) sdk->Initialize([] {});
    StartRoutine(ReklamlariTopluYukle());
}

void AdMobManager::OnDestroy() {
    DestroyDevamEt();
}

engine::Routine AdMobManager::ReklamlariTopluYukle() {
    // The first load waits one frame and then 0.8 seconds; it is not tied to the Initialize
    // callback, which does nothing.
    co_await engine::NextFrame();
    co_await engine::Seconds(0.8f);
    Request_DevamEtRewardedAd();
}

bool AdMobManager::_devamEtRewardedAdReklamVarMi() const {
    return devamEtRewardedAd && devamEtRewardedAd->IsLoaded();
}

void AdMobManager::Show_DevamEtRewardedAd() {
    if (!_devamEtRewardedAdReklamVarMi()) return;
    // Both flags are set before Show, so the reward and close actions find them in place however
    // soon they are queued.
    devamEtOdulBekleniyor_ = true;
    devamEtGosteriliyor_ = true;
    ++ReklamSayaci::Get().gosterilen;
    devamEtRewardedAd->Show();
}

const char* AdMobManager::devamEtDurumu() const {
    // Tested first, so the answer stays "shown" until the close action clears the flag, whatever
    // the advertisement itself reports.
    if (devamEtGosteriliyor_) return "shown";
    if (!devamEtRewardedAd) return "none";
    return devamEtRewardedAd->IsLoaded() ? "loaded" : "waiting";
}

void AdMobManager::Iste_DevamEtRewardedAd() {
    if (!_devamEtRewardedAdReklamVarMi()) Request_DevamEtRewardedAd();
}

void AdMobManager::DestroyDevamEt() {
    if (!devamEtRewardedAd) return;
    // The handlers point at actions stored in this manager, so they are removed before the
    // advertisement is destroyed and before the manager goes.
    devamEtRewardedAd->RemoveHandler(earnedId_);
    devamEtRewardedAd->RemoveHandler(closedId_);
    devamEtRewardedAd->Destroy();
    devamEtRewardedAd.reset();
}

void AdMobManager::Request_DevamEtRewardedAd() {
    DestroyDevamEt();
    engine::RewardedAds* sdk = engine::RewardedAds::Current();
    // The old advertisement is already gone by now, so without an SDK devamEtDurumu answers
    // "none".
    if (!sdk) return;
    devamEtRewardedAd = sdk->CreateRewardedAd(DevamEtRewardedID);
    engine::MainThreadDispatcher* d = &engine::App::Current().dispatcher();
    // Both handlers run on the SDK's thread and only queue the reused actions. The next
    // advertisement is requested from the main thread too: creating and loading it touches
    // this manager, which the main thread owns.
    const std::function<void()>* odul = &devamEtOdulAction_;
    const std::function<void()>* kapandi = &devamEtKapandiAction_;
    earnedId_ = devamEtRewardedAd->AddEarnedReward(
        [d, odul](const engine::AdReward&) { d->Enqueue(*odul); });
    closedId_ = devamEtRewardedAd->AddClosed([d, kapandi] { d->Enqueue(*kapandi); });
    // Counts requests, not successful loads.
    ++devamEtYuklemeSayisi_;
    devamEtRewardedAd->LoadAd(engine::AdRequest{});
}

void AdMobManager::Request_RewardedAd(RewardedAdSO& rAd) {
    // A request made while a load is running is ignored, so that load and its handlers are left
    // alone.
    if (rAd.reklamDurumu() == ReklamDurumu::reklamYukleniyor) return;
    if (rAd.rewardedAd) rAd.Destroy_RewardedAd();
    rAd.SetReklamDurumu(ReklamDurumu::reklamYukleniyor);
    engine::RewardedAds* sdk = engine::RewardedAds::Current();
    if (!sdk) {
        // No ad network at all: the load fails as one without fill would.
        rAd.SetReklamDurumu(ReklamDurumu::reklamFailed);
        return;
    }
    if (rAd.rewardedAdID.empty())
        if (StateServices* services = StateServices::Current())
            rAd.rewardedAdID = services->buildSettings().String(BuildSettings::kRewardedAdUnitId);
    rAd.rewardedAd = sdk->CreateRewardedAd(rAd.rewardedAdID);
    // Attached before LoadAd, so that no event of the load is missed.
    rAd.AttachHandlers(engine::App::Current().dispatcher());
    rAd.rewardedAd->LoadAd(engine::AdRequest{});
}

void AdMobManager::Show_RewardedAd(RewardedAdSO& rAd) {
    if (!rAd._rewardedAdReklamVarMi()) return;
    ++ReklamSayaci::Get().gosterilen;
    rAd.rewardedAd->Show();
}
