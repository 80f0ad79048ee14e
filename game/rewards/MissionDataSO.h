// One daily mission of the chain (DailyMissionManagerSO.h), what raises it and what it pays,
// and its card's listener.
#pragma once

#include <cstdint>
#include <string>

#include "game/core/Collections.h"
#include "game/core/DataAssetBases.h"
#include "game/core/GameEvent.h"
#include "game/state/CurrentMissionDataSOWrapper.h"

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
