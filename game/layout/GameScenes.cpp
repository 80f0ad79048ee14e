#include "game/layout/GameScenes.h"

#include <memory>
#include <optional>

#include "engine/i18n/LanguageFonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/DataAsset.h"
#include "engine/services/SimulatedAds.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/core/UpdateManager.h"
#include "game/layout/AnaSahne.h"
#include "game/layout/RewardEkranlari.h"
#include "game/layout/RewardsKurulum.h"
#include "game/layout/SecimYukleyici.h"
#include "game/layout/ShopEkranlari.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/screens/PowerShop.h"
#include "game/screens/UiAtlas.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/state/FaderScreenKod.h"
#include "game/state/GameManager.h"
#include "game/state/GlobalStateObjects.h"
#include "game/state/PreloadManager.h"
#include "game/state/StateServices.h"

namespace yorunge {

void InstallGame(engine::App& app, StateServicesDef services) {
    // The game is portrait: a screen wider than a tablet's 3:4 shows it in a centred column of
    // that shape, the sides in the theme's background colour (the main camera's clear colour).
    if (auto* render = app.GetSystem<engine::RenderSystem>()) render->SetMaxViewAspect(3.0f / 4.0f);
    StateServices& state = RegisterStateServices(app, std::move(services));
    // Arabic, Japanese and Chinese draw their letters from a font of their own.
    if (auto* render = app.GetSystem<engine::RenderSystem>())
        engine::FollowLanguageFonts(state.localization(), *render, YORUNGE_FONT_DIR);
    // Arabic reads from the right: the screens mirror (rows, the coin pill, text alignment).
    engine::UiSystem& ui = engine::UiSystem::Of(app);
    engine::Localization& texts = state.localization();
    auto direction = [&ui, &texts] {
        const engine::Language* language = texts.selected();
        ui.SetRightToLeft(language && language->rightToLeft);
    };
    texts.AddChangeListener(direction);
    direction();
    // The glyphs this screen size's texts render are kept for the next start's warm-up.
    if (auto* render = app.GetSystem<engine::RenderSystem>(); render && state.dataFolderOwned())
        render->SetGlyphCachePath(state.dataFolder() / kGlyphsFileName);
    engine::TweenManager::Install(app);
    auto& assets = app.AddSystem(std::make_unique<engine::DataAssetRegistry>());
    assets.Add<TemaData>();
    assets.Add<KarakterData>();
    assets.Add<PowerDataListesi>();
    AddRewardsAssets(assets);
    ReklamSlotlari::Ekle(assets);
    assets.LoadAll(engine::AssetDir() / "data");
    BindRewardsAssets(assets);
    RegisterScreenTemplates(app);
    RegisterRewardScreens(app);
    RegisterShopScreens(app);
    GameManager::links().androidGeriButonaTiklandi = [] {
        // A full-screen advertisement takes the back key, as it would on a phone: nothing
        // under it closes, pauses or asks to quit while it shows.
        if (auto* ads = dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
            ads && ads->showing())
            return;
        Global::AndroidGeriButonaTiklandi();
    };
    GameManager::links().fadeOut = [](const std::string& sceneName) {
        if (FaderScreenKod* fader = FaderScreenKod::instance())
            fader->SahneDegistir(sceneName);
        else
            engine::App::Current().scenes().LoadSceneAsync(sceneName, engine::LoadMode::Single);
    };
    RegisterGameScenes(app);
}

std::string CheckDataAssets(const std::filesystem::path& dir) {
    // The assets InstallGame adds that have a designer file, and nothing they are bound to.
    engine::DataAssetRegistry assets;
    assets.Add<TemaData>();
    assets.Add<KarakterData>();
    assets.Add<PowerDataListesi>();
    assets.Add<Kivra::Countdown::CountDownManagerSO>();
    assets.Add<DailyMissionManagerSO>();
    assets.Add<ChestData>();
    return assets.LoadAll(dir, true);
}

void RegisterGameScenes(engine::App& app) {
    engine::SceneManager& scenes = app.scenes();
    scenes.Register("preload", {.prepare = nullptr, .build = BuildPreloadScene});
    scenes.Register(
        "global",
        {.prepare = nullptr, .build = [](engine::Scene& scene) {
             scene.CreateNode("UpdateManager").AddComponent<Kivra::UpdateManager>();
             // Before every screen, so that each recoloured element finds it.
             scene.CreateNode("DarkLightModeManager").AddComponent<DarkLightModeManager>();
             GameManager& gm = BuildGlobalStateObjects(scene);
             if (SOManager* so = gm.soManager.Get()) WireRewardsRecord(*so);
             BuildFader(scene);
             scene.CreateNode("SecimYukleyici").AddComponent<SecimYukleyici>();
         }});
    // The interface atlas is rastered on the loader's worker thread while the first load of
    // the main scene is pending (the loading bar follows it); its texture is made at activation.
    // Later loads find it made and prepare nothing.
    struct OnHazirlik {
        std::optional<engine::AtlasDef> def;
        std::optional<engine::AtlasImage> image;
    };
    auto onHazirlik = std::make_shared<OnHazirlik>();
    if (auto* render = app.GetSystem<engine::RenderSystem>())
        onHazirlik->def = UiAtlas::Tanim(static_cast<float>(render->screenSize().height));
    scenes.Register("anaSahne", {.prepare =
                                     [onHazirlik] {
                                         if (!onHazirlik->def) return;
                                         engine::AtlasDef def = *onHazirlik->def;
                                         def.progress = [](float f) {
                                             engine::ReportLoadProgress(f);
                                         };
                                         onHazirlik->image = UiAtlas::Hazirla(def);
                                     },
                                 .build =
                                     [onHazirlik](engine::Scene& scene) {
                                         onHazirlik->def.reset();
                                         if (onHazirlik->image) {
                                             UiAtlas::Kur(std::move(*onHazirlik->image));
                                             onHazirlik->image.reset();
                                         }
                                         // The field's pictures: the selected theme, rastered
                                         // since the global scene asked for it.
                                         if (TemaData* tema = TemaData::Current())
                                             tema->YuklemeyiTamamla();
                                         BuildAnaSahne(scene);
                                     }});
}

std::string FirstSceneName() {
    return "preload";
}

}  // namespace yorunge
