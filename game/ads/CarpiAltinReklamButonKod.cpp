/*
 * Sells a timed coin multiplier for a rewarded advertisement and keeps the button's look in step
 * with the countdown. Awake fills in missing links and listens for the countdown's end, and Start
 * picks the first look. A click is passed to the request button. The earned reward starts the
 * countdown, raises the multiplier and shows the running look until the completion event brings
 * the available one back.
 */
#include "game/ads/CarpiAltinReklamButonKod.h"

#include <algorithm>

#include "game/hud/GlobalUIManager.h"
#include "game/state/GameManager.h"

void CarpiAltinReklamButonKod::Awake() {
    // Links set before Awake are kept; only the empty ones are looked up.
    if (!countDownSayac)
        if (GlobalUIManager* counter = GlobalUIManager::instance())
            countDownSayac = counter->carpiCoinPanelCountDown;
    if (!rewardedAdRequestButton)
        rewardedAdRequestButton = node().GetComponent<RewardedAdRequestButton>();
    if (!carpiAltinButon) carpiAltinButon = node().GetComponent<ButonKod>();
    // The countdown's end brings the available look back while this button is enabled. The
    // event keeps its listeners, so one listener is added for the button's life and asks
    // whether the button still lives and listens.
    if (countDownSayac && !dinleniyor_) {
        engine::Handle<CarpiAltinReklamButonKod> self(this);
        countDownSayac->countDownCompletedEvent.AddListener([self] {
            if (CarpiAltinReklamButonKod* b = self.Get(); b && b->abone_) b->CarpiAltinIconON();
        });
        dinleniyor_ = true;
    }
}

void CarpiAltinReklamButonKod::Start() {
    if (CarpanCalisiyor())
        CarpiAltinIconOFF();
    else
        CarpiAltinIconON();
}

bool CarpiAltinReklamButonKod::CarpanCalisiyor() const {
    if (!countDownSayac) return false;
    const Kivra::Countdown::CountDownSO* cd = countDownSayac->countDownSOType;
    // Time left counts as running even when the routine is not, so a countdown still waiting to
    // start blocks another purchase.
    return countDownSayac->routineCalisiyor || (cd && cd->KalanZamanTotalSeconds() > 0);
}

void CarpiAltinReklamButonKod::CarpiAltinReklamButonKodFonksiyon() {
    if (CarpanCalisiyor()) return;
    if (rewardedAdRequestButton) rewardedAdRequestButton->ReklamYukleVeyaGosterButonClick();
}

void CarpiAltinReklamButonKod::CarpaniBaslat(Kivra::Countdown::CountDownComponent* sayac) {
    if (sayac) sayac->CountDownTimeStart(nullptr);
    // Each reward adds one step, held between 1 and 5: a value of 1 becomes 2, while 5 gives 6 and
    // is cut back to 5.
    if (GameManager* gm = GameManager::instance())
        gm->gData.SetCoinAdedi(std::clamp(gm->gData.CoinAdedi() + 1, 1, kEnCokCarpan));
}

void CarpiAltinReklamButonKod::TimeStart_EarnedRewardEvent() {
    CarpaniBaslat(countDownSayac);
    CarpiAltinIconOFF();
}

void CarpiAltinReklamButonKod::CarpiAltinIconON() {
    if (carpiAltinIconON) carpiAltinIconON->SetActive(true);
    if (carpiAltinIconOFF) carpiAltinIconOFF->SetActive(false);
    // The state is checked first, so SetInteractable is called only on a change.
    if (carpiAltinButon && !carpiAltinButon->interactable()) carpiAltinButon->SetInteractable(true);
}

void CarpiAltinReklamButonKod::CarpiAltinIconOFF() {
    if (carpiAltinIconON) carpiAltinIconON->SetActive(false);
    if (carpiAltinIconOFF) carpiAltinIconOFF->SetActive(true);
    if (carpiAltinButon && carpiAltinButon->interactable()) carpiAltinButon->SetInteractable(false);
}
