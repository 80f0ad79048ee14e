/*
 * Registers one listener per app for coin and score events and passes their amounts to the
 * matching mission.
 */
#include "game/rewards/GorevTakibi.h"

#include "game/core/PerApp.h"
#include "game/rewards/DailyMissionManagerSO.h"

namespace {

// Without a chain, or when the matching mission is missing or not active, the amount is dropped,
// not kept for later.
void Ilerlet(MissionTuru tur, int n) {
    DailyMissionManagerSO* chain = DailyMissionManagerSO::instance;
    MissionDataSO* m = chain ? chain->MissionByTur(tur) : nullptr;
    if (m && m->missionAktiflikDurumu == MissionAktiflikDurumu::MissionAktif)
        m->YapilanMiktarGuncelle(n);
}

}  // namespace

void GorevTakibi::Baslat() {
    GorevTakibi& takip = Kivra::PerApp<GorevTakibi>();
    // A second registration could count each move twice.
    if (takip.baslatildi_) return;
    takip.baslatildi_ = true;
    KayitOlaylari& olaylar = KayitOlaylari::Get();
    olaylar.coin.RegisterListener(&takip);
    olaylar.skor.RegisterListener(&takip);
}

void GorevTakibi::OnEventRaised(CoinHareketi hareket) {
    if (hareket.miktar > 0) Ilerlet(MissionTuru::altinTopla, hareket.miktar);
}

void GorevTakibi::OnEventRaised(SkorHareketi hareket) {
    Ilerlet(MissionTuru::skorYap, hareket.eklenen);
}
