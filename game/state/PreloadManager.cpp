#include "game/state/PreloadManager.h"

#include "engine/app/App.h"
#include "game/state/GameManager.h"

void PreloadManager::Start() {
    StartRoutine(Yukle());
}

engine::Routine PreloadManager::Yukle() {
    engine::SceneManager& scenes = engine::App::Current().scenes();
    engine::LoadOperation global =
        scenes.LoadSceneAsync(globalSceneName, engine::LoadMode::Additive);
    co_await engine::Until([&global] { return global.isDone(); });
    engine::LoadOperation main = scenes.LoadSceneAsync(mainSceneName, engine::LoadMode::Single);
    main.SetAllowSceneActivation(false);
    while (main.progress() < 0.9f) {
        progress_ = main.progress();
        co_await engine::NextFrame();
    }
    progress_ = 0.9f;
    co_await engine::Seconds(0.6f);
    main.SetAllowSceneActivation(true);
    co_await engine::NextFrame();
}

void PreloadManager::OnDestroy() {
    if (GameManager* gm = GameManager::instance(); gm && gm->menuState == MenuState::Loading)
        gm->AnaMenuStartOnlyFirst();
}
