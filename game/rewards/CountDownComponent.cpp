/*
 * Shows one countdown's remaining time and starts its period on request. At start the component
 * either joins a running countdown or goes straight to the finished state. A start request runs a
 * routine that waits for a usable clock, then asks the registry for a period. Joining adds the
 * component to the countdown's observers, through which the registry's tick, about once a second,
 * refreshes the label and finally reports the end.
 */
#include "game/rewards/CountDownComponent.h"

#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/rewards/WorldTimeAPI.h"

namespace Kivra::Countdown {

bool CountDownComponent::CountDownTiklanabilirMi() const {
    return !routineCalisiyor && !(countDownSOType && countDownSOType->isSureDevamEdiyor());
}

CountDownManagerSO* CountDownComponent::Registry() const {
    return registry ? registry : CountDownManagerSO::instance;
}

void CountDownComponent::Start() {
    // The time left changes every second: its digits come from a shared strip, not a raster.
    if (Txt_countdownSayac) Txt_countdownSayac->SetGlyphSet("0123456789:");
    // With nothing running, the completed event fires here too, not just when a period ends.
    if (countDownSOType && countDownSOType->isSureDevamEdiyor())
        CountdownBaslatDevamEt();
    else
        CountDownSureBitti();
}

void CountDownComponent::OnDestroy() {
    // The countdown's observer list refers to this component, so it must leave the list before it
    // goes.
    if (countDownSOType) countDownSOType->CountDownMONOUpdates.Remove(this);
}

void CountDownComponent::CountDownTimeStart(std::function<void()> action) {
    if (!CountDownTiklanabilirMi()) return;
    StartRoutine(CountDownInternetZamanKontrol(std::move(action)));
}

engine::Routine CountDownComponent::CountDownInternetZamanKontrol(std::function<void()> action) {
    // Set before the first wait, so a second tap during the fetch is refused.
    routineCalisiyor = true;
    if (!WorldTimeAPI::IsTimeLoaded()) co_await WorldTimeAPI::GetRealDateTimeFromAPI();
    // A request of the start-up may still be in flight (the fetch above then ends at once):
    // a period begins only on the clock the run settles on.
    if (!WorldTimeAPI::IsSettled()) {
        engine::Until settled([] { return WorldTimeAPI::IsSettled(); });
        co_await settled;
    }
    // A countdown that needs the network also requires loaded network time; others may begin on
    // any clock that can be judged on.
    const bool baslayabilir =
        WorldTimeAPI::CanJudge() &&
        (WorldTimeAPI::IsTimeLoaded() || !countDownSOType || !countDownSOType->InternetZorunluMu);
    // Checked again because the countdown may have begun during the waits.
    if (baslayabilir && countDownSOType && !countDownSOType->isSureDevamEdiyor())
        if (CreateCountDown() && action) action();
    routineCalisiyor = false;
}

bool CountDownComponent::CreateCountDown() {
    bool yeni = false;
    if (!countDownSOType->isSureDevamEdiyor())
        if (CountDownManagerSO* r = Registry()) yeni = r->CreateCountDown(countDownSOType);
    CountdownBaslatDevamEt();
    return yeni;
}

void CountDownComponent::CountdownBaslatDevamEt() {
    if (!countDownSOType) return;
    countDownSOType->CountDownMONOUpdates.Add(this);
    // Written before the panel appears, so it opens with the current time.
    WriteCountdownStrText();
    if (countdownSayacPanel) countdownSayacPanel->SetActive(true);
    countDownStartEvent.Invoke();
}

void CountDownComponent::WriteCountdownStrText() {
    FormatDuration(countDownSOType->KalanZamanTotalSeconds(), countDownSOType->timerType,
                   countDownTimeStr_, sizeof countDownTimeStr_);
    if (Txt_countdownSayac) Txt_countdownSayac->SetText(countDownTimeStr_);
}

void CountDownComponent::CountDownUpdateKalanZaman(float) {
    // The argument is not needed: CountDownSO lowers its total before it calls its observers.
    if (countDownSOType) WriteCountdownStrText();
}

void CountDownComponent::CountDownSureBitti() {
    // Leaves the observer list alone; CountDownSO clears it after telling all observers.
    if (countdownSayacPanel) countdownSayacPanel->SetActive(false);
    countDownCompletedEvent.Invoke();
}

}  // namespace Kivra::Countdown
