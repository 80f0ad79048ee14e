#include "game/layout/SecimYukleyici.h"

#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"

void SecimYukleyici::Awake() {
    GameManager* gm = GameManager::instance();
    if (TemaData* tema = TemaData::Current()) {
        if (gm) tema->AlinanTemalarIDLoad(gm->gData.temaDataList);
        // Rastered on a worker while the loading screen runs; the main scene's build takes it.
        tema->AcilistaYuklemeyiBaslat();
    }
    if (KarakterData* k = KarakterData::Current(); k && gm)
        k->AlinanKarakterlerIDLoad(gm->gData.karakterDataList);
}
