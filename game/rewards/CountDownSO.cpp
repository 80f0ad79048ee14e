/*
 * Measures countdowns against an absolute end time and ticks the running ones. CountDownSO turns
 * its period into an end time and a text to save; the registry keeps the running ones in
 * SoListRuntime and stays subscribed to the dispatcher while that list has entries. Between
 * measurements the remaining seconds are simply counted down; they are measured again on load, on
 * a start and when network time arrives. Countdowns must be registered before a save is loaded,
 * because saved ids are looked up in the registry.
 */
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

void CountDownSO::Init() {
    if (endTimeString.empty())
        EndTimeSave_DateTimeToString(static_cast<double>(eklenecekSaniye));
    else
        EndTimeLoad_StringToDateTime();
    GETKalanZamanTimeSpan();
}

void CountDownSO::EndTimeSave_DateTimeToString(double eklenecekSure) {
    _endTime = WorldTimeAPI::GetCurrentDateTime().PlusSeconds(eklenecekSure);
    endTimeString = EndTimeText(_endTime);
}

void CountDownSO::EndTimeLoad_StringToDateTime() {
    if (const std::optional<DateTime> t = ParseEndTimeText(endTimeString)) {
        _endTime = *t;
        return;
    }
    engine::Log("countdown ", ID(), ": saved end time is not a date; counted as finished");
    ResetDATECountDown();
}

double CountDownSO::GETKalanZamanTimeSpan() {
    if (_endTime.IsZero()) return 0;
    const DateTime now = WorldTimeAPI::GetCurrentDateTime();
    double left = _endTime.SecondsSince(now);
    const auto period = static_cast<double>(eklenecekSaniye);
    // With a period of 3600 s, 3600.5 s left is within the one-second tolerance and kept, while
    // 5000 s is cut to 3600. The text is rewritten too, so the next save carries the corrected end
    // time.
    if (eklenecekSaniye > 0 && left > period + 1.0) {
        engine::Log("countdown ", ID(), ": end time was ", static_cast<long long>(left - period),
                    " s beyond one period (clock set back or an edited save); waits one period");
        _endTime = now.PlusSeconds(period);
        endTimeString = EndTimeText(_endTime);
        left = period;
    }
    // Can be negative: an end time passed ten seconds ago gives -10. The running tests therefore
    // compare with > 0 and not with != 0.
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

// Starting from the current generation keeps a network time loaded earlier from counting as news
// on the first tick.
CountDownManagerSO::CountDownManagerSO()
    : SOManagerBase("CountDownManagerSO"), seenGeneration_(WorldTimeAPI::LoadGeneration()) {
    instance = this;
}

CountDownManagerSO::~CountDownManagerSO() {
    // A registry made later may have taken over the pointer, and then it must stay.
    if (instance == this) instance = nullptr;
    if (subscribed_)
        if (UpdateManager* um = UpdateManager::instance()) um->RemoveUpdate(this);
}

void CountDownManagerSO::LoadDesignerValues(const engine::JsonFields& fields) {
    // Entries are collected here and registered only after the whole list has been read, so a bad
    // entry throws without leaving the registry half filled.
    std::vector<std::unique_ptr<CountDownSO>> read;
    const nlohmann::json& list = fields.Child("countdowns").json();
    if (!list.is_array())
        throw engine::DataAssetError(fields.file() + ": member 'countdowns' is not an array");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::JsonFields f(list[i], fields.file(), "countdowns[" + std::to_string(i) + "]");
        auto cd = std::make_unique<CountDownSO>(f.Get<std::string>("name"));
        cd->id = f.Get<int>("id");
        cd->InternetZorunluMu = f.Get<bool>("InternetZorunluMu");
        const std::string type = f.Get<std::string>("timerType");
        if (type != "SaatTimer" && type != "DakikaTimer")
            throw engine::DataAssetError(fields.file() + ": timerType '" + type + "' is unknown");
        cd->timerType = type == "SaatTimer" ? TimerType::SaatTimer : TimerType::DakikaTimer;
        cd->eklenecekSaniye = f.Get<std::int64_t>("eklenecekSaniye");
        if (cd->eklenecekSaniye <= 0)
            throw engine::DataAssetError(fields.file() + ": eklenecekSaniye must be positive");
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

bool CountDownManagerSO::CreateCountDown(CountDownSO* cd) {
    if (!cd || std::find(SoListRuntime.begin(), SoListRuntime.end(), cd) != SoListRuntime.end())
        return false;
    if (!cd->_endTime.IsZero()) {
        cd->GETKalanZamanTimeSpan();
        // With time left, or no network time to judge by, the old period is resumed and not
        // replaced.
        if (!WorldTimeAPI::IsTimeLoaded() || cd->_kalanZamanTotalSeconds > 0) {
            AddRunning(cd);
            return false;
        }
        // Clears the text as well; otherwise Init would read the old end time back instead of
        // starting a new period.
        cd->ResetDATECountDown();
    }
    cd->Init();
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
    // Countdowns measured on the device clock are measured again once network time came.
    const std::uint32_t generation = WorldTimeAPI::LoadGeneration();
    const bool remeasure = generation != seenGeneration_;
    seenGeneration_ = generation;
    // Walked from the back, so erasing the current entry does not shift those still to be visited.
    for (std::size_t i = SoListRuntime.size(); i-- > 0;) {
        if (i >= SoListRuntime.size()) continue;  // an observer removed some
        CountDownSO* cd = SoListRuntime[i];
        if (remeasure || cd->agSaatiBekliyor_) cd->GETKalanZamanTimeSpan();
        // A fresh measurement already includes the time gathered in the timer, so 0 is passed to
        // avoid taking it off twice: 42 s measured stays 42.
        cd->CountDownUpdateKalanZaman(remeasure || cd->agSaatiBekliyor_ ? 0.0f : timer);
        if (cd->_kalanZamanTotalSeconds > 0) {
            cd->agSaatiBekliyor_ = false;
            continue;
        }
        // Due, but network time is still on its way: the countdown stays in the list and is
        // measured again each tick until the request is over.
        if (cd->InternetZorunluMu && WorldTimeAPI::ZamanYukleniyorBekle()) {
            cd->agSaatiBekliyor_ = true;
            continue;
        }
        // It is still in the running list while its observers are called, so a CreateCountDown for
        // it from one of them returns false.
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
        // Init would take an empty text as a request for a new period, so such an entry is
        // skipped.
        if (cd->endTimeString.empty()) continue;
        cd->Init();
        if (cd->_kalanZamanTotalSeconds > 0) {
            AddRunning(cd);
        } else if (cd->InternetZorunluMu && !cd->_endTime.IsZero() &&
                   WorldTimeAPI::ZamanYukleniyorBekle()) {
            // Marks it as waiting, so isSureDevamEdiyor reports it as running although no seconds
            // are left.
            cd->agSaatiBekliyor_ = true;
            AddRunning(cd);
        } else {
            // The wait ran out while the game was closed, so it completes during loading.
            cd->CountDownSureBitti();
        }
    }
    CarpiAltinAdediKontrolGecici();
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
