// Wall-clock waits that survive restarts (the all-done pause of the missions, the gift, the
// coin multiplier): one countdown, its observers, and the registry that ticks the running ones
// once a second and saves them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/DataAssetBases.h"
#include "game/core/ObserverList.h"
#include "game/core/UpdateManager.h"
#include "game/rewards/DateTime.h"
#include "game/state/CountDownSOWrapper.h"
#include "game/state/SOManager.h"

namespace Kivra::Countdown {

class ICountDownUpdate {
  public:
    virtual ~ICountDownUpdate() = default;
    /// Once per tick while running; read the remaining time from the countdown (the
    /// argument is always 0).
    virtual void CountDownUpdateKalanZaman(float timer) = 0;
    virtual void CountDownSureBitti() = 0;
};

/// Idle (no end time), running (end time ahead, in the registry's running set), or, for a
/// countdown that needs network time, finished-and-held (end time kept after completion).
/// Main thread only.
class CountDownSO : public DataAssetItemBase, public ICountDownUpdate {
  public:
    static constexpr std::int32_t _CarpiAltinID = -2137417746;

    explicit CountDownSO(std::string name = "CountDownSO") : DataAssetItemBase(std::move(name)) {}

    // Designer values.
    bool InternetZorunluMu = false;
    TimerType timerType = TimerType::SaatTimer;
    /// The period in seconds, added to the present time when a countdown starts.
    std::int64_t eklenecekSaniye = 0;

    /// The persisted form of the end time (EndTimeText); empty: none.
    std::string endTimeString;
    ObserverList<ICountDownUpdate> CountDownMONOUpdates{0};

    /// "hh:mm:ss" or "mm:ss".
    const char* TimerFormat() const;
    bool isSureDevamEdiyor() const { return _kalanZamanTotalSeconds > 0 || agSaatiBekliyor_; }
    double KalanZamanTotalSeconds() const { return _kalanZamanTotalSeconds; }
    DateTime endTime() const { return _endTime; }

    /// A new period when there is no end-time text, else the text is read; then the
    /// remaining seconds are measured. False when a new period could not begin.
    bool Init();
    /// End time = now + `eklenecekSure` seconds, and its text. False (and no end time) when
    /// the end time cannot be written in the saved form.
    bool EndTimeSave_DateTimeToString(double eklenecekSure);
    /// End time from the text, which is then rewritten in the saved form (an older text
    /// without a zone becomes the instant it named in the device's zone). An unreadable text
    /// is logged and cleared: no end time.
    void EndTimeLoad_StringToDateTime();
    /// Remaining = end time − now (stored with its fraction); zero and untouched without an
    /// end time. On a clock the run judges on, an end time further ahead than one period (a
    /// clock set back, an edited save) is brought back to one period from now, so no wait is
    /// longer than its own period.
    double GETKalanZamanTimeSpan();

    void CountDownUpdateKalanZaman(float timer) override;
    void CountDownSureBitti() override;
    void CountdownSoCompletedReset();
    void ResetDATECountDown();
    void CarpiAltinAdediResetleGecici();
    void ResetDataAsset();

    bool HasDesignerFile() const override { return false; }

  private:
    friend class CountDownManagerSO;
    DateTime _endTime;
    double _kalanZamanTotalSeconds = 0;
    // Due, but on a clock that may not end it (not yet settled, or held): it is shown and
    // saved as running, and judged again once the clock allows.
    bool agSaatiBekliyor_ = false;
    // The clock's settlement (WorldTimeAPI::LoadGeneration) this was last measured on.
    std::uint32_t measuredOn_ = 0;
};

/// The registry of every countdown (designer file assets/data/CountDownManagerSO.json). While
/// at least one runs it is subscribed to the game's dispatcher and ticks once a second of real
/// time. Main thread only.
class CountDownManagerSO : public SO::SOManagerBase<CountDownSO>,
                           public IUpdateManager,
                           public ISOCountDownManager {
  public:
    static constexpr std::int32_t _CarpiAltinID = CountDownSO::_CarpiAltinID;
    /// The game's registry (the last one made), for the displays; nullptr when none lives.
    static inline CountDownManagerSO* instance = nullptr;

    CountDownManagerSO();
    ~CountDownManagerSO() override;

    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;

    /// Adds a countdown to the registry (owned by it); the designer file does this.
    CountDownSO& Register(std::unique_ptr<CountDownSO> cd);
    /// The registered countdown with `id`, or nullptr.
    CountDownSO* Find(std::int32_t id) const;

    /// Starts or resumes `cd`; true only when a new period began.
    bool CreateCountDown(CountDownSO* cd);
    /// The dispatcher's call: ticks with the frame's real (unscaled) delta.
    void OnUpdate(float dt) override;
    /// Adds `realSeconds` and, once a second has gathered, ticks every running countdown
    /// (whole seconds; the fraction is dropped).
    void Tick(float realSeconds);

    std::vector<CountDownSOWrapper> SaveCountDownSOList() override;
    void LoadCountDownSOList(const std::vector<CountDownSOWrapper>& wrap) override;
    /// Hands the saved last trusted time and its boot to the clock (an unreadable time is
    /// logged, as none; an unreadable boot is no boot).
    void LoadSonGuvenilenZaman(const std::string& zaman, const std::string& acilis) override;
    /// The clock's trusted instant and its boot as texts; "" while there is none.
    void SaveSonGuvenilenZaman(std::string& zaman, std::string& acilis) override;
    void SO_ResetDefaultValues() override;

    float timer = 0;

  private:
    void AddRunning(CountDownSO* cd);
    void RemoveRunning(CountDownSO* cd);
    void SubscriptionCheck();
    void CarpiAltinAdediKontrolGecici();
    /// Whether `cd` may end on the run's clock as it stands.
    static bool MayEnd(const CountDownSO& cd);

    std::vector<std::unique_ptr<CountDownSO>> owned_;
    bool subscribed_ = false;
};

}  // namespace Kivra::Countdown
