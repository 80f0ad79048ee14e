/*
 * On waking, copies the saved theme and character ids into the catalogues, each only if its
 * catalogue lists that id, so a save naming an unknown item leaves the current choice alone.
 */
#include "game/layout/SecimYukleyici.h"

#include <algorithm>

#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"
#include "game/state/Settings.h"

void SecimYukleyici::Awake() {
    GameManager* gm = GameManager::instance();
    if (TemaData* tema = TemaData::Current()) {
        const int saved = gm ? gm->gData.temaDataList._secilenItemID : 0;
        if (std::any_of(tema->TData.begin(), tema->TData.end(),
                        [saved](const ThemeSO& t) { return t.id == saved; }))
            tema->selectedId = saved;
        tema->darkMode = Settings::DarkModeBool();
        // Comes after the selection and colour mode are set; a theme already loaded is not loaded
        // again.
        if (!tema->loaded()) tema->AdrestenTemaYukleTest();
    }
    if (KarakterData* k = KarakterData::Current()) {
        const int saved = gm ? gm->gData.karakterDataList._secilenItemID : 0;
        if (std::any_of(k->KData.begin(), k->KData.end(),
                        [saved](const KarakterData::Karakter& c) { return c.id == saved; }))
            k->selectedId = saved;
    }
}
