#include "game/ads/RewardedAdRequestButton.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdMobManager.h"

void RewardedAdRequestButton::Awake() {
    adButton_ = node().GetComponent<ButonKod>();
}

void RewardedAdRequestButton::Start() {
    if (!rewardedAdClass) return;
    rewardedAdClass->Add_ReklamDurumAbonelik(
        this, [this] { SwitchReklamButonDurumKontrol(); }, true);
    abone_ = true;
}

void RewardedAdRequestButton::OnDestroy() {
    if (abone_ && rewardedAdClass) rewardedAdClass->Remove_ReklamDurumAbonelik(this);
    abone_ = false;
    StopRoutine(ReklamYukleRoutineField);
    adLoadingIconTweenKILL();
}

bool RewardedAdRequestButton::yukleniyor() const {
    return engine::App::Current().routines().IsRunning(ReklamYukleRoutineField);
}

void RewardedAdRequestButton::ReklamYukleVeyaGosterButonClick() {
    if (!rewardedAdClass) return;
    switch (rewardedAdClass->reklamDurumu()) {
        case ReklamDurumu::reklamYok:
            StopRoutine(ReklamYukleRoutineField);
            reklamYukleninceGoster = true;
            ReklamYukleRoutineField = StartRoutine(ReklamYukleRoutine());
            break;
        case ReklamDurumu::reklamYuklendi:
            ShowRewardedAd();
            break;
        default:
            break;
    }
}

namespace {

// The button's screen is still in front of the player: its canvas (the nearest one above it)
// is drawn.
bool EkranAcik(const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->parent())
        if (const engine::Canvas* c = p->GetComponent<engine::Canvas>()) return c->enabled();
    return true;
}

}  // namespace

engine::Routine RewardedAdRequestButton::ReklamYukleRoutine() {
    RewardedAdSO* slot = rewardedAdClass;
    if (!slot->_rewardedAdReklamVarMi()) {
        if (AdMobManager* ads = AdMobManager::instance()) ads->Request_RewardedAd(*slot);
        while (slot->reklamDurumu() == ReklamDurumu::reklamYukleniyor) co_await engine::NextFrame();
    }
    // Shown the moment it has loaded, unless the player has meanwhile left the screen that
    // asked for it: an advertisement nobody waits for any more stays ready for the next tap.
    if (slot->_rewardedAdReklamVarMi() && reklamYukleninceGoster && EkranAcik(node()))
        ShowRewardedAd();
    reklamYukleninceGoster = false;
}

void RewardedAdRequestButton::ShowRewardedAd() {
    if (!EarnedRewardAction.Empty()) {
        rewardedAdClass->EarnedRewardEvent.RemoveAll();
        rewardedAdClass->EarnedRewardEvent = EarnedRewardAction;
    }
    if (AdMobManager* ads = AdMobManager::instance()) ads->Show_RewardedAd(*rewardedAdClass);
}

void RewardedAdRequestButton::SwitchReklamButonDurumKontrol() {
    if (!rewardedAdClass) return;
    auto setIcon = [](engine::Node* icon, bool on) {
        if (icon && icon->activeSelf() != on) icon->SetActive(on);
    };
    switch (rewardedAdClass->reklamDurumu()) {
        case ReklamDurumu::reklamYok:
            setIcon(adIcon, true);
            setIcon(adBildirimIcon, false);
            SpinnerAc(false);
            // The button is left as its owner set it, except that the lock of a load is
            // lifted: a failed load reaches the other buttons of the slot as this state only
            // (the first button to see the failure turns it into this), and they must be
            // usable again too.
            if (yuklemeKilidi_ && adButton_) adButton_->SetInteractable(true);
            yuklemeKilidi_ = false;
            break;
        case ReklamDurumu::reklamYukleniyor:
            setIcon(adIcon, false);
            setIcon(adBildirimIcon, false);
            SpinnerAc(true);
            if (adButton_) adButton_->SetInteractable(false);
            yuklemeKilidi_ = true;
            break;
        case ReklamDurumu::reklamYuklendi:
            setIcon(adIcon, true);
            setIcon(adBildirimIcon, true);
            SpinnerAc(false);
            if (adButton_) adButton_->SetInteractable(true);
            yuklemeKilidi_ = false;
            break;
        case ReklamDurumu::reklamFailed:
            // Tells every subscriber (this one too) of the empty slot; then this button
            // looks empty and can be tapped for a new load.
            rewardedAdClass->SetReklamDurumu(ReklamDurumu::reklamYok);
            yuklemeKilidi_ = false;
            setIcon(adIcon, true);
            setIcon(adBildirimIcon, false);
            SpinnerAc(false);
            if (adButton_) adButton_->SetInteractable(true);
            break;
        default:
            engine::Log("REKLAM DURUMU HATA!");
            break;
    }
}

void RewardedAdRequestButton::SpinnerAc(bool on) {
    if (!adLoadingIcon) return;
    const bool wasOn = adLoadingIcon->activeSelf();
    if (on == wasOn) return;
    adLoadingIcon->SetActive(on);
    if (!on) {
        adLoadingIconTweenKILL();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::Node* n = adLoadingIcon;
    n->SetLocalEulerAngles({0, 0, 0});
    // A steady turn that keeps working on a paused screen (a death's screens, the pause).
    adLoadingIconTween =
        tweens
            ->Rotate([n] { return n->localEulerAngles(); },
                     [n](engine::Vec3 e) { n->SetLocalEulerAngles(e); }, engine::Vec3{0, 0, -360},
                     kSpinnerTurnSeconds, engine::RotationMode::Beyond360)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(engine::UpdateGroup::Unscaled)
            .SetLink(n->id());
}

void RewardedAdRequestButton::adLoadingIconTweenKILL() {
    adLoadingIconTween.Kill();
}
