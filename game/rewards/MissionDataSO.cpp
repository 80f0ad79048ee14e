/*
 * Carries a mission through its states: passive, active, complete, then passive again once
 * claimed. Progress counts only while the mission is active and is cut off at the target. On
 * completion the new state is stored before the daily manager and the card's listener are called,
 * so both read finished values.
 */
#include "game/rewards/MissionDataSO.h"

#include <algorithm>
#include <limits>

#include "engine/app/Log.h"
#include "game/rewards/DailyMissionManagerSO.h"

namespace {

using Durum = MissionAktiflikDurumu;

}  // namespace

// With a target of 5, a saved 9 comes back as 5, and an active mission then becomes complete.
// Neither manager nor listener is told here.
void MissionDataSO::Init(const CurrentMissionDataSOWrapper& kayit) {
    const int yapilan = std::clamp(kayit.missionYapilanMiktar, 0, missionHedefMiktar);
    if (yapilan != kayit.missionYapilanMiktar)
        engine::Log("missions: saved progress ", kayit.missionYapilanMiktar, " of mission ", ID(),
                    " is outside 0..", missionHedefMiktar, "; kept as ", yapilan);
    missionYapilanMiktar = yapilan;
    missionAktiflikDurumu = kayit.missionAktiflikDurumu;
    // An active mission saved at its target would wait for one more point to complete.
    if (missionAktiflikDurumu == Durum::MissionAktif && yapilan >= missionHedefMiktar)
        missionAktiflikDurumu = Durum::MissionComplete;
}

void MissionDataSO::SetActiveMisData() {
    if (missionAktiflikDurumu != Durum::MissionPasif) return;
    missionAktiflikDurumu = Durum::MissionAktif;
    // Adds nothing, but runs the target check and tells the listener.
    YapilanMiktarGuncelle(0);
}

void MissionDataSO::SetPasifMisData() {
    // Only a finished mission goes back, so an active one keeps its progress.
    if (missionAktiflikDurumu != Durum::MissionComplete) return;
    missionYapilanMiktar = 0;
    missionAktiflikDurumu = Durum::MissionPasif;
    dailyMissionText = assetName();
}

void MissionDataSO::SetPasifAfterCompleteEvent() {
    IMissionUpdateandCompleteEvent* l = missionUpdateEvent;
    // Cleared before the call, so a listener registered during the callback is not wiped
    // afterwards.
    missionUpdateEvent = nullptr;
    if (l) l->MissionCompleteEvent();
}

void MissionDataSO::YapilanMiktarGuncelle(int yapilan) {
    if (missionAktiflikDurumu != Durum::MissionAktif) return;
    // Summed in 64 bits so that a huge amount cannot wrap to a negative progress.
    if (yapilan > 0)
        missionYapilanMiktar = static_cast<int>(std::min<std::int64_t>(
            std::int64_t{missionYapilanMiktar} + yapilan, std::numeric_limits<int>::max()));
    if (missionYapilanMiktar >= missionHedefMiktar) {
        missionYapilanMiktar = missionHedefMiktar;
        missionAktiflikDurumu = Durum::MissionComplete;
        if (DailyMissionManagerSO::instance)
            DailyMissionManagerSO::instance->DailyMissionBildirimDegisimKontrol();
        if (missionUpdateEvent) missionUpdateEvent->MissionUpdateEvent();
    }
    if (missionUpdateEvent) missionUpdateEvent->MissionUpdateEvent();
}

void MissionDataSO::YapilanMiktarGuncelle(int, int kacKombo) {
    if (missionAktiflikDurumu == Durum::MissionAktif && kacKombo == missionKacTekrar)
        YapilanMiktarGuncelle(1);
}

// Ignores the current state and notifies nobody.
void MissionDataSO::MissionYapilanMiktarKontrolEt() {
    if (missionYapilanMiktar < missionHedefMiktar) return;
    missionYapilanMiktar = missionHedefMiktar;
    missionAktiflikDurumu = Durum::MissionComplete;
}

void MissionDataSO::DefaultResetSO() {
    missionYapilanMiktar = 0;
    missionAktiflikDurumu = Durum::MissionPasif;
    dailyMissionText = assetName();
}
