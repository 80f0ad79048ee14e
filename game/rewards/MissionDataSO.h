// The daily missions: one mission of the chain, its listener, and the chain that moves from
// mission to mission, waits on the all-done countdown and starts over.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/Collections.h"
#include "game/core/DataAssetBases.h"
#include "game/core/GameEvent.h"
#include "game/rewards/CountDownSO.h"
#include "game/state/CurrentMissionDataSOWrapper.h"
#include "game/state/SOManager.h"

/// What play raises a mission's progress with.
enum class MissionTuru : std::int32_t {
    altinTopla,  // coins gained
    skorYap,     // points scored
    normalAtis,  // scored landings
    harikaAtis,  // combo (great-shot) landings
    komboAtis,   // combo chains reaching missionKacTekrar
    doubleAtis,  // double jumps
    tegetAtis,   // grazes
};

/// What claiming a mission pays (the missions screen pays it).
enum class MissionOdulTuru : std::int32_t { yok, altin, anahtar };

/// The mission card's side: progress or state changed; the reward was claimed.
class IMissionUpdateandCompleteEvent {
  public:
    virtual ~IMissionUpdateandCompleteEvent() = default;
    virtual void MissionUpdateEvent() = 0;
    virtual void MissionCompleteEvent() = 0;
};

/// One mission: Pasif -> Aktif while current -> Complete at its target -> Pasif when claimed.
/// Main thread only.
class MissionDataSO : public Kivra::DataAssetWithID {
  public:
    explicit MissionDataSO(std::string name = "MissionDataSO") : DataAssetWithID(std::move(name)) {}

    // Designer values.
    MissionTuru tur = MissionTuru::normalAtis;
    /// Combo missions: the combo length that counts.
    int missionKacTekrar = 1;
    int missionHedefMiktar = 1;
    std::string localizationKey;
    MissionOdulTuru odulTuru = MissionOdulTuru::yok;
    int odulMiktar = 0;

    int missionYapilanMiktar = 0;
    MissionAktiflikDurumu missionAktiflikDurumu = MissionAktiflikDurumu::MissionPasif;
    std::string dailyMissionText;
    IMissionUpdateandCompleteEvent* missionUpdateEvent = nullptr;

    void Add_MissionUpdateAndCompleteEvent(IMissionUpdateandCompleteEvent* l) {
        missionUpdateEvent = l;
    }
    void Remove_MissionUpdateAndCompleteEvent() { missionUpdateEvent = nullptr; }
    /// State and progress from the saved form; progress outside 0..target is brought into it.
    void Init(const CurrentMissionDataSOWrapper& loadOldCache);
    void SetActiveMisData();
    void SetPasifMisData();
    void SetPasifAfterCompleteEvent();
    /// Adds progress while active (amounts of 0 or less are ignored); reaching the target
    /// completes the mission and tells the chain.
    void YapilanMiktarGuncelle(int yapilan);
    /// Counts one when `kacKombo` is this mission's combo length.
    void YapilanMiktarGuncelle(int yapilan, int kacKombo);
    void MissionYapilanMiktarKontrolEt();
    void DefaultResetSO();
};

/// The chain (designer file assets/data/DailyMissionManagerSO.json). Its current index is the
/// current mission, -1 while the chain waits for the all-done countdown. Main thread only.
class DailyMissionManagerSO : public DataAssetDefaultMethod,
                              public Kivra::Countdown::ICountDownUpdate,
                              public ISODailyMissionManager {
  public:
    static inline DailyMissionManagerSO* instance = nullptr;

    DailyMissionManagerSO() : DataAssetDefaultMethod("DailyMissionManagerSO") {}
    ~DailyMissionManagerSO() override;

    bool HasDesignerFile() const override { return true; }
    void LoadDesignerValues(const engine::JsonFields& fields) override;

    /// The all-done countdown (its id is in the designer file) and the marker event; both
    /// may be missing.
    void Bind(Kivra::Countdown::CountDownManagerSO* registry, Kivra::GameEventBool* bildirim);

    Kivra::Countdown::CountDownSO* countDownSOType = nullptr;
    Kivra::GameEventBool* missionBildirimEvent = nullptr;
    CustomArray<MissionDataSO*> missionDataSOList;

    bool isSureDevamEdiyorMu() const;
    int CurrentMisIndexNo() const { return missionDataSOList.CurrentItemIndex(); }
    int MissionDataSOListLength() const { return missionDataSOList.Length(); }
    /// The current mission; with none current and no wait running, mission 0 first becomes
    /// current. nullptr while the chain waits.
    MissionDataSO* GetCurrentMisData();
    /// The first mission of kind `tur`, or nullptr.
    MissionDataSO* MissionByTur(MissionTuru tur) const;

    CurrentMissionDataSOWrapper SaveMissionData() override;
    void SO_Awake(const GameData& gData) override;
    void AAAMissionKurulum(MissionAktiflikDurumu durum,
                           const CurrentMissionDataSOWrapper* kayit = nullptr);
    void CountDownUpdateKalanZaman(float) override {}
    /// The all-done wait has ended: the chain starts again at mission 0.
    void CountDownSureBitti() override;
    /// Skip (the reward of the skip-mission advertisement): completes and claims the current
    /// mission. Nothing while the chain waits.
    void GoreviAtlaButonFonksiyon();
    /// Claim: from a complete mission to the next one (or to the all-done wait after the
    /// last); the claimed mission's listener is told last.
    void CurrentMissionCompleteNextMissionGec();
    void DailyMissionBildirimDegisimKontrol();
    void SO_ResetDefaultValues() override;

  private:
    void SonrakiMissionDataCreate();
    void MissionDataCreate(int index);
    void MissionCompletedHEPSIBittiCountdownBaslat();
    void FollowCountdown();

    std::vector<std::unique_ptr<MissionDataSO>> owned_;
    std::int32_t countDownId_ = 0;
    Kivra::Countdown::CountDownManagerSO* registry_ = nullptr;
};
