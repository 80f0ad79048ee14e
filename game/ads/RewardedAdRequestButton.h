// A button that gets its reward from a rewarded-ad slot: tapped while the slot is empty it loads
// an advertisement and shows it the moment it has loaded; tapped while one is ready it shows it.
// Its icons follow the slot's state. Several buttons may share one slot; each sets its own
// reward just before it shows.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/ads/RewardedAdSO.h"
#include "game/screens/ButonKod.h"

/// On the button's node, beside its ButonKod. Main thread only.
class RewardedAdRequestButton : public engine::Component {
  public:
    static constexpr float kSpinnerTurnSeconds = 2.0f;

    /// The slot this button drives.
    RewardedAdSO* rewardedAdClass = nullptr;
    /// All optional: the advertisement icon, the loading spinner, the dot shown while an
    /// advertisement is ready.
    engine::Node* adIcon = nullptr;
    engine::Node* adLoadingIcon = nullptr;
    engine::Node* adBildirimIcon = nullptr;
    /// This button's reward, handed to the slot just before showing. It may run after the
    /// button's screen has closed (the advertisement pays when it ends), so it reaches what it
    /// pays through handles or singletons, never through a plain pointer into the screen.
    engine::Event<> EarnedRewardAction;
    bool reklamYukleninceGoster = false;

    /// The click (also called by the multiply-gold button and the chest's key button).
    void ReklamYukleVeyaGosterButonClick();
    /// The slot's state subscriber: icons, spinner and the button's interactable switch.
    void SwitchReklamButonDurumKontrol();
    void adLoadingIconTweenKILL();

    ButonKod* adButton() const { return adButton_; }
    bool yukleniyor() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine ReklamYukleRoutine();
    void ShowRewardedAd();
    void SpinnerAc(bool on);

    ButonKod* adButton_ = nullptr;
    engine::Tween adLoadingIconTween;
    engine::RoutineHandle ReklamYukleRoutineField;
    bool abone_ = false;
    // This button made itself not interactable for a load of its slot.
    bool yuklemeKilidi_ = false;
};
