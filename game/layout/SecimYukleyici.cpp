#include "game/layout/SecimYukleyici.h"

#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"

void SecimYukleyici::Awake() {
    GameManager* gm = GameManager::instance();
    if (TemaData* tema = TemaData::Current()) {
        if (gm) tema->AlinanTemalarIDLoad(gm->gData.temaDataList);
        if (!tema->loaded()) tema->AdrestenTemaYukleTest();
    }
    if (KarakterData* k = KarakterData::Current(); k && gm)
        k->AlinanKarakterlerIDLoad(gm->gData.karakterDataList);
}
