/*
 * Gates reported amounts before they reach a mission. The combo form compares lengths for
 * equality, so a combo of 4 adds nothing to a mission that asks for 3.
 */
#include "game/rewards/MisDataSoComponent.h"

#include "game/rewards/MissionDataSO.h"

void MisDataSoComponent::MissionRaise(int eklenecek) {
    MissionRaise(eklenecek, missionDataSO);
}

void MisDataSoComponent::MissionRaise(int eklenecek, MissionDataSO* m) {
    if (m && m->missionAktiflikDurumu == MissionAktiflikDurumu::MissionAktif)
        m->YapilanMiktarGuncelle(eklenecek);
}

void MisDataSoComponent::MissionRaise(int, int kacKombo, MissionDataSO* m) {
    if (m && m->missionAktiflikDurumu == MissionAktiflikDurumu::MissionAktif &&
        kacKombo == m->missionKacTekrar)
        m->YapilanMiktarGuncelle(1);
}
