// The face of one countdown: a label with the time left in its format, a panel shown while it
// runs, start and end events, and the start from a button, which asks for network time first
// so that a countdown that needs it never starts on the device clock.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/rewards/CountDownSO.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace Kivra::Countdown {

class CountDownComponent : public engine::Component, public ICountDownUpdate {
  public:
    CountDownSO* countDownSOType = nullptr;
    /// The registry; nullptr: the game's (CountDownManagerSO::instance).
    CountDownManagerSO* registry = nullptr;
    /// Both optional.
    engine::Node* countdownSayacPanel = nullptr;
    engine::Label* Txt_countdownSayac = nullptr;
    engine::Event<> countDownStartEvent;
    engine::Event<> countDownCompletedEvent;

    bool routineCalisiyor = false;

    /// The start routine is not running and the countdown has no time left.
    bool CountDownTiklanabilirMi() const;
    void ButonTiklandiKontrol() { CountDownTimeStart(nullptr); }
    /// Starts the countdown (after asking for network time when none has come); `action` runs
    /// only when a new period began. Nothing while starting or running.
    void CountDownTimeStart(std::function<void()> action);
    /// Follows the running countdown: label, panel, start event.
    void CountdownBaslatDevamEt();

    void CountDownUpdateKalanZaman(float timer) override;
    void CountDownSureBitti() override;

    /// The label's text as last written (the reused buffer).
    const char* countDownTimeStr() const { return countDownTimeStr_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine CountDownInternetZamanKontrol(std::function<void()> action);
    bool CreateCountDown();
    void WriteCountdownStrText();
    CountDownManagerSO* Registry() const;

    char countDownTimeStr_[12] = {};
};

}  // namespace Kivra::Countdown
