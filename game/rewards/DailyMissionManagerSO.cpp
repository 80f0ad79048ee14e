/*
 * Runs a chain of missions one at a time: it builds them from designer data, restores or starts
 * the current one, moves on when a finished one is claimed, and waits on a countdown after the
 * last before starting over. Designer values have to be loaded before Bind, which looks up the
 * countdown by its loaded id, and SO_Awake comes after both because it may ask whether the wait
 * still runs. Restores, advances and restarts all pass through AAAMissionKurulum, which settles
 * the shared current index and then raises the marker event.
 */
#include "game/rewards/DailyMissionManagerSO.h"

#include <algorithm>
#include <limits>

#include "engine/app/Log.h"
#include "game/state/GameData.h"

namespace {

using Durum = MissionAktiflikDurumu;

// A name's position is the number TurOku casts to MissionTuru, so this order has to match the
// enum's values; a name moved here would silently turn one kind into another.
const char* const kTurAdlari[] = {"altinTopla", "skorYap",    "normalAtis", "harikaAtis",
                                  "komboAtis",  "doubleAtis", "tegetAtis"};

MissionTuru TurOku(const engine::JsonFields& f) {
    const std::string s = f.Get<std::string>("tur");
    for (std::size_t i = 0; i < std::size(kTurAdlari); ++i)
        if (s == kTurAdlari[i]) return static_cast<MissionTuru>(i);
    throw f.Error("tur", "is '" + s + "', not a mission kind");
}

// An unknown word throws instead of falling back to yok, so a typing error in the designer file
// cannot quietly leave a mission without its reward.
MissionOdulTuru OdulOku(const engine::JsonFields& f) {
    const std::string s = f.Get<std::string>("odulTuru");
    if (s == "yok") return MissionOdulTuru::yok;
    if (s == "altin") return MissionOdulTuru::altin;
    if (s == "anahtar") return MissionOdulTuru::anahtar;
    throw f.Error("odulTuru", "is '" + s + "', not yok, altin or anahtar");
}

}  // namespace

// The countdown holds a plain pointer to this observer, so it is withdrawn here; the countdown
// must therefore still be alive when the chain is destroyed.
DailyMissionManagerSO::~DailyMissionManagerSO() {
    if (instance == this) instance = nullptr;
    if (countDownSOType) countDownSOType->CountDownMONOUpdates.Remove(this);
}

void DailyMissionManagerSO::LoadDesignerValues(const engine::JsonFields& fields) {
    constexpr int kMost = std::numeric_limits<int>::max();
    const std::int32_t countdown = fields.Get<std::int32_t>("countDownSOType");
    // Missions gather in a local vector and the members are assigned only after the loop, so an
    // exception from a bad entry leaves the previous chain as it was.
    std::vector<std::unique_ptr<MissionDataSO>> read;
    for (const engine::JsonFields& f : fields.Items("missions")) {
        auto m = std::make_unique<MissionDataSO>(f.Get<std::string>("name"));
        m->id = f.Get<int>("id");
        m->tur = TurOku(f);
        m->missionHedefMiktar = f.Get<int>("missionHedefMiktar", 1, kMost);
        m->missionKacTekrar = f.GetOr<int>("missionKacTekrar", 1, 1, kMost);
        m->localizationKey = f.Get<std::string>("localizationKey");
        m->odulTuru = OdulOku(f);
        m->odulMiktar = f.GetOr<int>("odulMiktar", 0, 0, kMost);
        // Saved missions are looked up by id and MissionByTur searches by kind, both stopping at
        // the first match, so a repeated id or kind would make the later mission unreachable
        // there.
        for (const auto& other : read)
            if (other->ID() == m->ID() || other->tur == m->tur)
                throw f.Error("repeats the id or the kind of '" + other->assetName() + "'");
        m->DefaultResetSO();
        read.push_back(std::move(m));
    }
    countDownId_ = countdown;
    owned_ = std::move(read);
    std::vector<MissionDataSO*> chain;
    for (const auto& m : owned_) chain.push_back(m.get());
    // The list holds raw pointers into `owned_`, so the two are replaced together.
    missionDataSOList = CustomArray<MissionDataSO*>(std::move(chain));
}

// Without a registry or a matching countdown the chain still works but has no wait:
// isSureDevamEdiyorMu then stays false.
void DailyMissionManagerSO::Bind(Kivra::Countdown::CountDownManagerSO* registry,
                                 Kivra::GameEventBool* bildirim) {
    registry_ = registry;
    countDownSOType = registry ? registry->Find(countDownId_) : nullptr;
    if (registry && !countDownSOType)
        engine::Log("missions: the all-done countdown ", countDownId_, " is not registered");
    missionBildirimEvent = bildirim;
}

bool DailyMissionManagerSO::isSureDevamEdiyorMu() const {
    return countDownSOType && countDownSOType->isSureDevamEdiyor();
}

// Not a neutral read: it can move the index from -1 to 0. The countdown is consulted only at -1;
// once an index is set, its mission is returned even if a wait is running.
MissionDataSO* DailyMissionManagerSO::GetCurrentMisData() {
    if (missionDataSOList.CurrentItemIndex() == -1 && !isSureDevamEdiyorMu() &&
        missionDataSOList.Length() > 0)
        missionDataSOList.SetCurrentItemIndex(0);
    const auto& item = missionDataSOList.CurrentItem();
    return item ? *item : nullptr;
}

MissionDataSO* DailyMissionManagerSO::MissionByTur(MissionTuru tur) const {
    for (const auto& m : owned_)
        if (m->tur == tur) return m.get();
    return nullptr;
}

// During a wait there is no current mission, so a default record is saved.
CurrentMissionDataSOWrapper DailyMissionManagerSO::SaveMissionData() {
    if (MissionDataSO* m = GetCurrentMisData())
        return {m->ID(), m->missionYapilanMiktar, m->missionAktiflikDurumu};
    return {};
}

void DailyMissionManagerSO::SO_Awake(const GameData& gData) {
    instance = this;
    if (gData.currentMissionDataSOWrapper)
        AAAMissionKurulum(gData.currentMissionDataSOWrapper->missionAktiflikDurumu,
                          &*gData.currentMissionDataSOWrapper);
    else
        AAAMissionKurulum(Durum::MissionPasif);
}

void DailyMissionManagerSO::AAAMissionKurulum(Durum durum,
                                              const CurrentMissionDataSOWrapper* kayit) {
    switch (durum) {
        case Durum::MissionAktif:
        case Durum::MissionComplete: {
            int found = -1;
            // The match is by id, not by position, so a saved mission is still found after the
            // designer file has been reordered. A null record finds nothing and takes the fallback
            // below.
            for (int i = 0; kayit && i < missionDataSOList.Length(); ++i)
                if (missionDataSOList[i]->ID() == kayit->ID) {
                    found = i;
                    break;
                }
            if (found >= 0) {
                missionDataSOList[found]->Init(*kayit);
                missionDataSOList.SetCurrentItemIndex(found);
            } else {
                // Left as it is, the chain would hold a current mission that never counts.
                engine::Log("missions: saved mission ", kayit ? kayit->ID : 0,
                            " is not in the chain; the chain starts at its first mission");
                MissionDataCreate(-1);
            }
            break;
        }
        case Durum::MissionLock:
            // A wait that is still running is resumed; one that is over by now is handled as if
            // the countdown had just announced its end.
            if (isSureDevamEdiyorMu())
                MissionCompletedHEPSIBittiCountdownBaslat();
            else
                CountDownSureBitti();
            break;
        case Durum::MissionPasif:
            MissionDataCreate(CurrentMisIndexNo());
            break;
    }
    // Null here means a running wait with nothing current, or an empty chain. The marker is raised
    // afterwards so that it reflects the mission finally settled on.
    if (!GetCurrentMisData()) missionDataSOList.SetCurrentItemIndex(-1);
    DailyMissionBildirimDegisimKontrol();
}

// Index -1 is a valid argument: with no wait running, GetCurrentMisData turns it into mission 0,
// which is then made active; during a wait nothing is started.
void DailyMissionManagerSO::MissionDataCreate(int index) {
    missionDataSOList.SetCurrentItemIndex(index);
    if (MissionDataSO* m = GetCurrentMisData()) m->SetActiveMisData();
}

void DailyMissionManagerSO::SonrakiMissionDataCreate() {
    const int index = CurrentMisIndexNo();
    const int length = missionDataSOList.Length();
    if (length == 0) return;
    if (index + 1 == length) {
        MissionCompletedHEPSIBittiCountdownBaslat();
        missionDataSOList.SetCurrentItemIndex(-1);
        return;
    }
    // The last mission has already returned above, so in a chain of 3 index 0 goes to 1, 1 to 2,
    // and -1, after a wait, to 0.
    missionDataSOList.SetCurrentItemIndex((index + 1) % length);
    MissionDataSO* m = missionDataSOList[CurrentMisIndexNo()];
    // The next mission's own state picks the setup branch, and its own id and count serve as the
    // record, so one already active or complete is initialised with the values it holds.
    CurrentMissionDataSOWrapper kayit{m->ID(), m->missionYapilanMiktar, m->missionAktiflikDurumu};
    AAAMissionKurulum(m->missionAktiflikDurumu, &kayit);
}

// FollowCountdown has to come after CreateCountDown, because it subscribes only to a countdown
// that is already running.
void DailyMissionManagerSO::MissionCompletedHEPSIBittiCountdownBaslat() {
    if (registry_) registry_->CreateCountDown(countDownSOType);
    FollowCountdown();
    DailyMissionBildirimDegisimKontrol();
}

void DailyMissionManagerSO::FollowCountdown() {
    // Also when the wait was resumed rather than begun (a restart while it runs): otherwise
    // only an open missions screen would learn that it has ended.
    if (countDownSOType && countDownSOType->isSureDevamEdiyor())
        countDownSOType->CountDownMONOUpdates.Add(this);
}

// Index 0 is set explicitly before the setup, so the restart does not depend on the countdown
// already reporting itself as finished.
void DailyMissionManagerSO::CountDownSureBitti() {
    if (CurrentMisIndexNo() == -1) SonrakiMissionDataCreate();
    AAAMissionKurulum(Durum::MissionPasif);
}

void DailyMissionManagerSO::GoreviAtlaButonFonksiyon() {
    if (isSureDevamEdiyorMu()) return;
    MissionDataSO* m = GetCurrentMisData();
    if (!m || (m->missionAktiflikDurumu != Durum::MissionAktif &&
               m->missionAktiflikDurumu != Durum::MissionComplete))
        return;
    // Adds just what is lacking: with 13 of 20 done it passes 7. The claim that follows goes
    // through only if this update leaves the mission complete.
    m->YapilanMiktarGuncelle(m->missionHedefMiktar - m->missionYapilanMiktar);
    CurrentMissionCompleteNextMissionGec();
}

void DailyMissionManagerSO::CurrentMissionCompleteNextMissionGec() {
    // The pointer is kept because the index moves on before the claimed mission's listener is
    // told; by then the chain already shows the next mission or the wait.
    MissionDataSO* m = GetCurrentMisData();
    if (!m || m->missionAktiflikDurumu != Durum::MissionComplete) return;
    m->SetPasifMisData();
    SonrakiMissionDataCreate();
    m->SetPasifAfterCompleteEvent();
}

void DailyMissionManagerSO::DailyMissionBildirimDegisimKontrol() {
    if (!missionBildirimEvent) return;
    // The index is tested first because GetCurrentMisData would select mission 0 from -1, and a
    // marker check must not move the chain.
    const MissionDataSO* m = CurrentMisIndexNo() >= 0 ? GetCurrentMisData() : nullptr;
    missionBildirimEvent->Raise(m && m->missionAktiflikDurumu == Durum::MissionComplete);
}

void DailyMissionManagerSO::SO_ResetDefaultValues() {
    // The flag is written directly rather than through Raise, so this reset does not itself notify
    // the event's listeners.
    if (missionBildirimEvent) missionBildirimEvent->isBoolActive = false;
    missionDataSOList.Reset();
    missionDataSOList.SetCurrentItemIndex(-1);
    for (const auto& m : owned_) m->DefaultResetSO();
}
