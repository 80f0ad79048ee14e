#include "game/rewards/CountDownSO.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/state/GameManager.h"

namespace Kivra::Countdown {

namespace {

constexpr const char* _timerFormatString[] = {"hh\\:mm\\:ss", "mm\\:ss"};

void CoinAdediBire() {
    if (GameManager* gm = GameManager::instance()) gm->gData.SetCoinAdedi(1);
}

}  // namespace

const char* CountDownSO::TimerFormat() const {
    return _timerFormatString[timerType == TimerType::DakikaTimer ? 1 : 0];
}

bool CountDownSO::Init() {
    bool begun = true;
    if (endTimeString.empty())
        begun = EndTimeSave_DateTimeToString(static_cast<double>(eklenecekSaniye));
    else
        EndTimeLoad_StringToDateTime();
    GETKalanZamanTimeSpan();
    return begun;
}

bool CountDownSO::EndTimeSave_DateTimeToString(double eklenecekSure) {
    const DateTime end = WorldTimeAPI::GetCurrentDateTime().PlusSeconds(eklenecekSure);
    std::optional<std::string> text = EndTimeText(end);
    if (!text) {
        // Saved, it would not read back and would count as finished at the next start.
        engine::Log("countdown ", ID(), ": the end time cannot be saved (year ", end.Year(),
                    "); no period begins");
        ResetDATECountDown();
        return false;
    }
    _endTime = end;
    endTimeString = std::move(*text);
    return true;
}

void CountDownSO::EndTimeLoad_StringToDateTime() {
    if (const std::optional<DateTime> t = ParseEndTimeText(endTimeString)) {
        _endTime = *t;
        // An older text without a zone was read in the device's zone of today; from now on it
        // is kept as the instant, so a later change of zone does not move it.
        endTimeString = EndTimeText(_endTime).value_or(endTimeString);
        return;
    }
    engine::Log("countdown ", ID(), ": saved end time is not a date; counted as finished");
    ResetDATECountDown();
}

double CountDownSO::GETKalanZamanTimeSpan() {
    if (_endTime.IsZero()) return 0;
    const DateTime now = WorldTimeAPI::GetCurrentDateTime();
    measuredOn_ = WorldTimeAPI::LoadGeneration();
    double left = _endTime.SecondsSince(now);
    const auto period = static_cast<double>(eklenecekSaniye);
    // Only on the clock the run judges on: cut back on a provisional clock, the end would be
    // moved by a clock that the network answer may then contradict.
    if (eklenecekSaniye > 0 && left > period + 1.0 && WorldTimeAPI::CanJudge()) {
        if (std::optional<std::string> text = EndTimeText(now.PlusSeconds(period))) {
            engine::Log("countdown ", ID(), ": end time was ",
                        static_cast<long long>(left - period),
                        " s beyond one period (clock set back or an edited save); waits one "
                        "period");
            _endTime = now.PlusSeconds(period);
            endTimeString = std::move(*text);
            left = period;
        }
    }
    _kalanZamanTotalSeconds = left;
    return left;
}

void CountDownSO::CountDownUpdateKalanZaman(float timer) {
    // The cast drops the fraction, so a tick of 1.4 s takes off 1. The decrease comes before the
    // notices, so observers read the new value.
    _kalanZamanTotalSeconds -= static_cast<double>(static_cast<std::int64_t>(timer));
    CountDownMONOUpdates.ForEachReverse(
        [](ICountDownUpdate& o) { o.CountDownUpdateKalanZaman(0); });
}

void CountDownSO::CountDownSureBitti() {
    // Observers are told first, because the reset below empties their list. One that wants to
    // follow the next period has to add itself again.
    CountDownMONOUpdates.ForEachReverse([](ICountDownUpdate& o) { o.CountDownSureBitti(); });
    CountdownSoCompletedReset();
    CarpiAltinAdediResetleGecici();
    engine::Log("CountDownSureBitti");
}

void CountDownSO::CountdownSoCompletedReset() {
    CountDownMONOUpdates.Clear();
    _kalanZamanTotalSeconds = 0;
    agSaatiBekliyor_ = false;
    // A network-bound countdown keeps its end time, so CreateCountDown can check it again against
    // network time before allowing a new period.
    if (!InternetZorunluMu) ResetDATECountDown();
}

void CountDownSO::ResetDATECountDown() {
    _endTime = DateTime{};
    endTimeString.clear();
}

void CountDownSO::CarpiAltinAdediResetleGecici() {
    if (ID() == _CarpiAltinID) CoinAdediBire();
}

void CountDownSO::ResetDataAsset() {
    // The completion reset leaves the end time of a network-bound countdown in place, so it is
    // cleared separately.
    CountdownSoCompletedReset();
    ResetDATECountDown();
}

CountDownManagerSO::CountDownManagerSO() : SOManagerBase("CountDownManagerSO") {
    instance = this;
}

CountDownManagerSO::~CountDownManagerSO() {
    // A registry made later may have taken over the pointer, and then it must stay.
    if (instance == this) instance = nullptr;
    if (subscribed_)
        if (UpdateManager* um = UpdateManager::instance()) um->RemoveUpdate(this);
}

void CountDownManagerSO::LoadDesignerValues(const engine::JsonFields& fields) {
    // A countdown runs for at most a year: an end time beyond that is a typing error, and one
    // far enough away cannot be written in the record at all.
    constexpr std::int64_t kLongest = 366LL * 24 * 3600;
    std::vector<std::unique_ptr<CountDownSO>> read;
    for (const engine::JsonFields& f : fields.Items("countdowns", true)) {
        auto cd = std::make_unique<CountDownSO>(f.Get<std::string>("name"));
        cd->id = f.Get<int>("id");
        cd->InternetZorunluMu = f.Get<bool>("InternetZorunluMu");
        const std::string type = f.Get<std::string>("timerType");
        if (type != "SaatTimer" && type != "DakikaTimer")
            throw f.Error("timerType", "is '" + type + "', not SaatTimer or DakikaTimer");
        cd->timerType = type == "SaatTimer" ? TimerType::SaatTimer : TimerType::DakikaTimer;
        cd->eklenecekSaniye = f.Get<std::int64_t>("eklenecekSaniye", 1, kLongest);
        read.push_back(std::move(cd));
    }
    for (auto& cd : read) Register(std::move(cd));
}

CountDownSO& CountDownManagerSO::Register(std::unique_ptr<CountDownSO> cd) {
    CountDownSO& ref = *cd;
    // The later duplicate is still owned and its reference stays valid, but Find and saving go
    // through the dictionary and do not see it.
    if (soTypesDictionary.ContainsKey(ref.ID()))
        engine::Log("countdowns: id ", ref.ID(), " registered twice; the first one is used");
    else
        soTypesDictionary.Add(ref.ID(), &ref);
    owned_.push_back(std::move(cd));
    return ref;
}

CountDownSO* CountDownManagerSO::Find(std::int32_t id) const {
    CountDownSO* cd = nullptr;
    soTypesDictionary.TryGetValue(id, cd);
    return cd;
}

void CountDownManagerSO::AddRunning(CountDownSO* cd) {
    if (std::find(SoListRuntime.begin(), SoListRuntime.end(), cd) == SoListRuntime.end())
        SoListRuntime.push_back(cd);
    SubscriptionCheck();
}

void CountDownManagerSO::RemoveRunning(CountDownSO* cd) {
    if (auto it = std::find(SoListRuntime.begin(), SoListRuntime.end(), cd);
        it != SoListRuntime.end())
        SoListRuntime.erase(it);
    SubscriptionCheck();
}

// Called after changes to the running list. The flag makes repeated calls harmless; without a
// dispatcher nothing changes and a later call tries again.
void CountDownManagerSO::SubscriptionCheck() {
    UpdateManager* um = UpdateManager::instance();
    if (!um) return;
    if (!SoListRuntime.empty() && !subscribed_) {
        um->AddUpdate(this);
        subscribed_ = true;
    } else if (SoListRuntime.empty() && subscribed_) {
        um->RemoveUpdate(this);
        subscribed_ = false;
    }
}

bool CountDownManagerSO::MayEnd(const CountDownSO& cd) {
    // The end of the multiplier only takes a reward away: a held clock may end it. Any other
    // end gives (a gift, a new mission chain) and waits for a clock that can be judged on.
    if (WorldTimeAPI::CanJudge()) return true;
    return cd.ID() == _CarpiAltinID && WorldTimeAPI::IsSettled();
}

bool CountDownManagerSO::CreateCountDown(CountDownSO* cd) {
    if (!cd || std::find(SoListRuntime.begin(), SoListRuntime.end(), cd) != SoListRuntime.end())
        return false;
    if (!cd->_endTime.IsZero()) {
        cd->GETKalanZamanTimeSpan();
        if (!WorldTimeAPI::IsTimeLoaded() || cd->_kalanZamanTotalSeconds > 0 || !MayEnd(*cd)) {
            cd->agSaatiBekliyor_ = cd->_kalanZamanTotalSeconds <= 0 && !MayEnd(*cd);
            AddRunning(cd);
            return false;
        }
        cd->ResetDATECountDown();
    }
    // A new period pays (the gift) or follows a payment; it begins only on a clock the run
    // judges on, never on a provisional or held one. A network-bound wait (the mission chain's,
    // after its last reward) is held for that clock instead: refused, the chain would start
    // over at once.
    if (!WorldTimeAPI::CanJudge()) {
        engine::Log("countdown ", cd->ID(), ": the clock is not settled or is held; no period ",
                    cd->InternetZorunluMu ? "begins until it is" : "begins");
        if (cd->InternetZorunluMu) {
            cd->agSaatiBekliyor_ = true;
            AddRunning(cd);
        }
        return false;
    }
    if (!cd->Init()) return false;
    AddRunning(cd);
    return true;
}

void CountDownManagerSO::OnUpdate(float) {
    engine::App* app = engine::App::TryCurrent();
    Tick(app ? app->time().unscaledDeltaTime : 0.0f);
}

void CountDownManagerSO::Tick(float realSeconds) {
    timer += realSeconds;
    if (timer < 1.0f) return;
    // Loaded on a provisional clock, a countdown is judged once when the run's clock has
    // settled: measured on it, cut back to one period, ended if due.
    const std::uint32_t generation = WorldTimeAPI::LoadGeneration();
    for (std::size_t i = SoListRuntime.size(); i-- > 0;) {
        if (i >= SoListRuntime.size()) continue;  // an observer removed some
        CountDownSO* cd = SoListRuntime[i];
        if (cd->_endTime.IsZero() && cd->agSaatiBekliyor_) {
            // A wait held for a judging clock begins its period once there is one.
            if (!WorldTimeAPI::CanJudge()) continue;
            cd->agSaatiBekliyor_ = false;
            if (!cd->Init()) {
                RemoveRunning(cd);
                continue;
            }
        }
        const bool measure = cd->measuredOn_ != generation || cd->agSaatiBekliyor_;
        if (measure) cd->GETKalanZamanTimeSpan();
        cd->CountDownUpdateKalanZaman(measure ? 0.0f : timer);
        if (cd->_kalanZamanTotalSeconds > 0) {
            cd->agSaatiBekliyor_ = false;
            continue;
        }
        if (!MayEnd(*cd)) {
            cd->agSaatiBekliyor_ = true;
            continue;
        }
        cd->CountDownSureBitti();
        RemoveRunning(cd);
    }
    timer = 0;
}

std::vector<CountDownSOWrapper> CountDownManagerSO::SaveCountDownSOList() {
    std::vector<CountDownSOWrapper> list;
    const bool loaded = WorldTimeAPI::IsTimeLoaded();
    for (const auto& entry : soTypesDictionary.list) {
        const CountDownSO* cd = entry.Value;
        if (cd->endTimeString.empty()) continue;
        // Without network time, the end of a network-bound countdown was judged on the device
        // clock only, so its end time is saved even if it seems finished.
        if (cd->isSureDevamEdiyor() || (!loaded && cd->InternetZorunluMu))
            list.push_back({cd->ID(), cd->endTimeString});
    }
    return list;
}

void CountDownManagerSO::LoadCountDownSOList(const std::vector<CountDownSOWrapper>& wrap) {
    for (const CountDownSOWrapper& w : wrap) {
        CountDownSO* cd = Find(w.Id);
        if (!cd) {
            engine::Log("countdowns: saved id ", w.Id, " is not a countdown of this game; skipped");
            continue;
        }
        cd->endTimeString = w.endTimeString;
        if (cd->endTimeString.empty()) continue;
        cd->Init();
        if (cd->_kalanZamanTotalSeconds > 0) {
            AddRunning(cd);
        } else if (!cd->_endTime.IsZero() && !MayEnd(*cd)) {
            // Due on a clock that is not yet the run's (or is held): held until it is.
            cd->agSaatiBekliyor_ = true;
            AddRunning(cd);
        } else {
            cd->CountDownSureBitti();
        }
    }
    CarpiAltinAdediKontrolGecici();
}

void CountDownManagerSO::LoadSonGuvenilenZaman(const std::string& zaman,
                                               const std::string& acilis) {
    std::optional<DateTime> t;
    if (!zaman.empty()) {
        t = ParseEndTimeText(zaman);
        if (!t) engine::Log("countdowns: the last trusted time is not a date; none is used");
    }
    WorldTimeAPI::SetTrustedInstant(t, WorldTimeAPI::ParseBootMark(acilis));
}

void CountDownManagerSO::SaveSonGuvenilenZaman(std::string& zaman, std::string& acilis) {
    const std::optional<DateTime> t = WorldTimeAPI::TrustedInstant();
    const std::optional<std::string> text = t ? EndTimeText(*t) : std::nullopt;
    const std::optional<WorldTimeAPI::BootMark> mark = WorldTimeAPI::TrustedMark();
    zaman = text.value_or("");
    acilis = text && mark ? WorldTimeAPI::BootMarkText(*mark) : "";
}

// Covers a save that has no entry for this countdown: the loop above never touches it, so the coin
// value is put back to 1 here.
void CountDownManagerSO::CarpiAltinAdediKontrolGecici() {
    CountDownSO* cd = Find(_CarpiAltinID);
    if (cd && !cd->isSureDevamEdiyor()) CoinAdediBire();
}

void CountDownManagerSO::SO_ResetDefaultValues() {
    // The list is emptied and the subscription dropped before the countdowns are reset, and no
    // completion is announced to observers.
    SoListRuntime.clear();
    SubscriptionCheck();
    timer = 0;
    for (const auto& cd : owned_) cd->ResetDataAsset();
}

}  // namespace Kivra::Countdown
