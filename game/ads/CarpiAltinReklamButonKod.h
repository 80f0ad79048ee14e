// The multiply-gold button: an advertisement buys a timed coin multiplier (each star coin is
// worth one more coin, at most five, until the multiplier's countdown ends). The button is
// blocked while that countdown runs or waits to start.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/ads/RewardedAdRequestButton.h"
#include "game/rewards/CountDownComponent.h"
#include "game/screens/ButonKod.h"

/// On the same node as a RewardedAdRequestButton and a ButonKod. Main thread only.
class CarpiAltinReklamButonKod : public engine::Component {
  public:
    static constexpr int kEnCokCarpan = 5;

    /// The multiplier's countdown, taken from the coin counter when the object is created.
    Kivra::Countdown::CountDownComponent* countDownSayac = nullptr;
    RewardedAdRequestButton* rewardedAdRequestButton = nullptr;
    engine::Node* carpiAltinIconON = nullptr;
    engine::Node* carpiAltinIconOFF = nullptr;
    ButonKod* carpiAltinButon = nullptr;

    /// The click.
    void CarpiAltinReklamButonKodFonksiyon();
    /// The reward (the request button's EarnedRewardAction): starts the multiplier and shows
    /// the running look.
    void TimeStart_EarnedRewardEvent();
    /// The reward without a button (its screen closed before the advertisement ended): the
    /// countdown starts and the multiplier rises all the same.
    static void CarpaniBaslat(Kivra::Countdown::CountDownComponent* sayac);

    void CarpiAltinIconON();
    void CarpiAltinIconOFF();
    /// The multiplier's countdown runs or is starting.
    bool CarpanCalisiyor() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override { abone_ = true; }
    void OnDisable() override { abone_ = false; }

  private:
    bool abone_ = false;
    bool dinleniyor_ = false;
};
