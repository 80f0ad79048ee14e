/*
 * Runs the loading screen as two routines in a chain: Start begins the global scene's load, and
 * that routine starts the main scene's once the global scene is unloaded. Both hold activation
 * back until their load reports 0.9, and both feed fill_ through SetLoadingBar. Activating the
 * main scene destroys this one, and OnDestroy then hands over to GameManager. BuildPreloadScene
 * creates the bar and the warm-up that the routines read.
 */
#include "game/state/PreloadManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/core/TimeUtility.h"
#include "game/state/GameManager.h"

using namespace engine;

void PreloadManager::Start() {
    // Progress 0 adds nothing to the fill; this call only puts the starting value on the bar.
    SetLoadingBar(0, 2);
    StartRoutine(LoadSceneAsyncGlobalSahne());
}

void PreloadManager::SetLoadingBar(float operationProgress, int kacSahne) {
    const float target = std::clamp(operationProgress / 0.9f, 0.0f, 1.0f);
    const float step = loadingBarSpeed * App::Current().time().unscaledDeltaTime;
    // The share is added to the fill as it stands, so repeated calls can fill the whole bar even
    // with kacSahne at 2. At full progress the share is 0.5, but with speed 1 and a frame of 0.016
    // s the bar advances by 0.016. kacSahne must not be 0.
    const float to = fill_ + target / static_cast<float>(kacSahne);
    fill_ = std::min(1.0f, fill_ + std::min(step, std::max(0.0f, to - fill_)));
    if (_loadingBar) _loadingBar->SetFillAmount(fill_);
}

Routine PreloadManager::LoadSceneAsyncGlobalSahne() {
    SceneManager& scenes = App::Current().scenes();
    co_await NextFrame();
    LoadOperation global = scenes.LoadSceneAsync(globalSceneName, LoadMode::Additive);
    global.SetAllowSceneActivation(false);
    while (!global.isDone() && global.progress() < 0.9f) {
        SetLoadingBar(global.progress(), 2);
        co_await NextFrame();
    }
    // Its objects are made now: the persistent singletons move out of the scene, and the game
    // manager runs its first-open steps.
    global.SetAllowSceneActivation(true);
    co_await Until([&global] { return global.isDone(); });
    // What is left of the global scene goes; the persistent objects stay.
    LoadOperation unload = scenes.UnloadSceneAsync(globalSceneName);
    co_await Until([&unload] { return unload.isDone(); });
    // Started only after the unload, so the persistent singletons already exist when the main
    // scene is made.
    StartRoutine(LoadSceneAsync());
}

Routine PreloadManager::LoadSceneAsync() {
    SceneManager& scenes = App::Current().scenes();
    co_await NextFrame();
    LoadOperation main = scenes.LoadSceneAsync(mainSceneName, LoadMode::Single);
    main.SetAllowSceneActivation(false);
    // The glyph warm-up runs beside the load; the bar follows the one further behind.
    auto warm = [this] { return warmup ? warmup->progress() : 1.0f; };
    // The last condition keeps a quick load waiting until the bar is full, so loadingBarSpeed must
    // be above 0 or the loop never ends.
    while ((!main.isDone() && main.progress() < 0.9f) || warm() < 1 || fill_ < 1) {
        // The warm-up is scaled to the load's 0.9 range: half warmed gives 0.45, which
        // SetLoadingBar turns back into 0.5.
        SetLoadingBar(std::min(main.progress(), 0.9f * warm()), 2);
        co_await NextFrame();
    }
    anaSahneHazir_ = true;
    co_await TimeUtility::_06saniye;
    // Activation replaces the preload scene, whose end moves the game into the main menu.
    main.SetAllowSceneActivation(true);
}

void PreloadManager::OnDestroy() {
    // Acts only while the state is still Loading, so a later teardown, or one without a game
    // manager, changes nothing.
    if (GameManager* gm = GameManager::instance(); gm && gm->menuState == MenuState::Loading)
        gm->AnaMenuStartOnlyFirst();
}

void BuildPreloadScene(Scene& scene) {
    Node& canvas = CreateCanvas(scene, "PreloadCanvas", {.sortOrder = 0});
    CreateImage(canvas, "arkaPlan", Stretched(), ArayuzRenk::kNavy);
    CreateLabel(canvas, "Baslik", AnchoredAt({0.5f, 0.58f}, {1000, 260}), "Yörünge", 170)
        .SetOverflow(TextOverflow::ShrinkToFit);
    Label& yukleniyor = CreateLabel(canvas, "Yukleniyor", AnchoredAt({0.5f, 0.4f}, {800, 80}), "",
                                    46, Color::White().WithAlpha(0.8f));
    auto& binder = yukleniyor.node().AddComponent<LocalizedTextBinder>();
    binder.setText = [&yukleniyor](const std::string& s) { yukleniyor.SetText(s); };
    binder.SetEntry("StringLangTable", "YUKLENIYOR");
    Image& track = CreateImage(canvas, "barIz", AnchoredAt({0.5f, 0.35f}, {640, 28}),
                               Color::White().WithAlpha(0.18f));
    Image& bar = CreateImage(track.node(), "_loadingBar", Stretched(), ArayuzRenk::kWarm);
    // Only a filled image shows the fill amount; stretched over the track, it grows across the
    // track's width.
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillAmount(0);
    auto& preload = scene.CreateNode("_PreloadManager").AddComponent<PreloadManager>();
    preload._loadingBar = &bar;
    preload.warmup =
        &scene.CreateNode("ShaderVariantPreloader").AddComponent<ShaderVariantPreloader>();
}
