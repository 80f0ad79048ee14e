/*
 * Looks up screen builders by address and uses them to create the larger screens on demand. An
 * open request goes through OlusturAcKapat, which reuses the screen behind a handle or has
 * EkranSablonlari build one into the loader's scene, then passes the open or close to the screen
 * itself. The release methods lead to Sil, which destroys the node and empties the handle, so the
 * next opening builds afresh. RegisterScreenTemplates must run before a screen is first opened,
 * since an unknown address yields no screen.
 */
#include "game/screens/AdressableKontrol.h"

#include <memory>

#include "engine/app/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "game/screens/AyarlarCanvasKod.h"
#include "game/screens/BosEkranKod.h"
#include "game/screens/SiralamaCanvasKod.h"

using namespace engine;

EkranSablonlari& EkranSablonlari::Of(App& app) {
    if (auto* s = app.GetSystem<EkranSablonlari>()) return *s;
    return app.AddSystem(std::make_unique<EkranSablonlari>());
}

// Registering an address again replaces its earlier builder.
void EkranSablonlari::Register(std::string address, Builder build) {
    builders_[std::move(address)] = std::move(build);
}

bool EkranSablonlari::IsRegistered(std::string_view address) const {
    return builders_.find(address) != builders_.end();
}

CanvasBackStackBase* EkranSablonlari::Instantiate(std::string_view address, Scene& scene) const {
    auto it = builders_.find(address);
    if (it == builders_.end()) {
        Log("screens: no template at address \"", address, "\"");
        return nullptr;
    }
    // The scope closes only after the builder has returned, so a component's Awake already finds
    // the members and handlers the builder set. An unknown address has left before the scope
    // opens.
    BuildScope scope;
    return &it->second(scene);
}

// The first live instance keeps erisim_. A later one destroys itself without touching the handle,
// which is why OnDestroy compares before clearing: the duplicate's end must not unhook the live
// loader.
void AdressableKontrol::Awake() {
    if (AdressableKontrol* live = erisim_.Get(); live && live != this) {
        Destroy();
        return;
    }
    erisim_ = this;
}

void AdressableKontrol::OnDestroy() {
    // The screens hang under the main scene, which is going too; nothing else to release.
    if (erisim_.Get() == this) erisim_ = {};
}

// A close request never builds a screen just to close it. When there is no scene or no template,
// the method returns with the handle unchanged, so a later call can try again.
void AdressableKontrol::OlusturAcKapat(Handle<CanvasBackStackBase>& ref, const std::string& address,
                                       bool acilsinMi) {
    CanvasBackStackBase* screen = ref.Get();
    // A screen already marked for destruction can still be reached through its handle. Treating it
    // as absent makes a reopening build a new one instead of opening a node about to go.
    if (screen && screen->node().destroyPending()) screen = nullptr;
    if (!screen) {
        if (!acilsinMi) return;
        Scene* scene = node().scene();
        if (!scene) return;
        screen = EkranSablonlari::Of(App::Current()).Instantiate(address, *scene);
        if (!screen) return;
        ref = screen;
    }
    screen->CanvasAC_KAPAT(acilsinMi);
}

void AdressableKontrol::Sil(Handle<CanvasBackStackBase>& ref) {
    if (CanvasBackStackBase* screen = ref.Get()) screen->node().Destroy();
    ref = {};
}

void AdressableKontrol::ShopCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(shopManagerUI, ShopPanelCanvasPrefAdress, acilsinMi);
}
void AdressableKontrol::DailyMissionCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(dailyMissionsManager, DailyMissionCanvasPrefAdress, acilsinMi);
}
void AdressableKontrol::AyarlarCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(ayarlarCanvasKod, AyarlarCanvasPrefAdress, acilsinMi);
}
void AdressableKontrol::ChestCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(chestManager, ChestCanvasPrefAdress, acilsinMi);
}
void AdressableKontrol::HediyeCoinCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(hediyeCoinManager, HediyeCoinCanvasPrefAdress, acilsinMi);
}
void AdressableKontrol::LeaderboardCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(leaderboardManager, LeaderboardCanvasPrefAdress, acilsinMi);
}
void AdressableKontrol::PowerShopCanvasREF_OlusturSil(bool acilsinMi) {
    OlusturAcKapat(powerShop, PowerShopCanvasPrefAdress, acilsinMi);
}

void AdressableKontrol::ShopCanvasREF_Sil() {
    // The flag chooses between closing the screen, with its handle kept for reuse, and destroying
    // it.
    if (YokEtmeShopCanvas) {
        if (CanvasBackStackBase* s = shopManagerUI.Get()) s->CanvasAC_KAPAT(false);
        return;
    }
    Sil(shopManagerUI);
}
void AdressableKontrol::DailyMissionCanvasREF_SIL() {
    if (YokEtmeDailyMissionCanvas) {
        if (CanvasBackStackBase* s = dailyMissionsManager.Get()) s->CanvasAC_KAPAT(false);
        return;
    }
    Sil(dailyMissionsManager);
}
void AdressableKontrol::AyarlarCanvasREF_SIL() {
    // Unlike the shop and mission versions, this does not close a kept screen: with the flag set
    // the call does nothing. AyarlarCanvasKod calls it only once its own closing is under way.
    if (!YokEtmeAyarlarCanvas) Sil(ayarlarCanvasKod);
}
void AdressableKontrol::ChestCanvasREF_Sil() {
    Sil(chestManager);
}
void AdressableKontrol::HediyeCoinCanvasREF_Sil() {
    Sil(hediyeCoinManager);
}
void AdressableKontrol::LeaderboardCanvasREF_Sil() {
    Sil(leaderboardManager);
}
void AdressableKontrol::PowerShopCanvasREF_Sil() {
    Sil(powerShop);
}

void RegisterScreenTemplates(App& app) {
    EkranSablonlari& t = EkranSablonlari::Of(app);
    // The lambda's written return type keeps the result a reference to the base; plain deduction
    // would return the screen by value. The address must match the loader's
    // AyarlarCanvasPrefAdress.
    t.Register("AyarlarCanvas",
               [](Scene& s) -> CanvasBackStackBase& { return BuildAyarlarCanvas(s); });
    t.Register("LeaderboardCanvas",
               [](Scene& s) -> CanvasBackStackBase& { return BuildSiralamaCanvas(s); });
    const BosEkranDef frames[] = {
        {"ShopCanvas", "MAGAZA", "icon_shop", &AdressableKontrol::ShopCanvasREF_Sil},
        {"DailyMissionCanvas", "GOREVLER", "icon_missions",
         &AdressableKontrol::DailyMissionCanvasREF_SIL},
        {"ChestCanvas", "SANDIK", "icon_chest", &AdressableKontrol::ChestCanvasREF_Sil},
        {"HediyeCoinCanvas", "HEDIYE", "icon_gift", &AdressableKontrol::HediyeCoinCanvasREF_Sil},
    };
    // Each lambda copies its def because the frames array is gone when this function returns,
    // while the builders stay registered. The copied text pointers refer to string literals, so
    // they remain valid.
    for (const BosEkranDef& def : frames)
        t.Register(def.ad,
                   [def](Scene& s) -> CanvasBackStackBase& { return BuildBosEkran(s, def); });
}
