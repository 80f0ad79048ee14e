/*
 * Wraps the App's scene loading, time scale and quit as static calls. Each load ends in the
 * by-name LoadScene, which starts an asynchronous single load and returns without waiting for it.
 */
#include "game/state/KivraMainMenu.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace Kivra::MainMenu {

void KivraMainMenu::RestartScene() {
    engine::SceneManager& scenes = engine::App::Current().scenes();
    if (engine::Scene* active = scenes.ActiveScene()) LoadScene(active->name());
}

void KivraMainMenu::LoadScene(int indexScene) {
    engine::SceneManager& scenes = engine::App::Current().scenes();
    const std::string name = scenes.RegisteredName(indexScene);
    // An empty name means that no scene is registered at this index.
    if (name.empty()) {
        engine::Log("KivraMainMenu: no scene at index ", indexScene);
        return;
    }
    LoadScene(name);
}

void KivraMainMenu::LoadScene(const std::string& sceneName) {
    engine::App::Current().scenes().LoadSceneAsync(sceneName, engine::LoadMode::Single);
}

void KivraMainMenu::PauseGame() {
    // This also holds a running FadeOUT, whose timer adds up scaled time.
    engine::App::Current().SetTimeScale(0);
}

void KivraMainMenu::ResumeGame() {
    engine::App::Current().SetTimeScale(1);
}

void KivraMainMenu::QuitGame() {
    engine::App::Current().Quit();
}

engine::Routine KivraMainMenu::FadeOUT(std::string sceneName, engine::Image& image,
                                       float maxGecisAlfa, float fadeGecisSure) {
    engine::Log("FADEOUT");
    engine::App& app = engine::App::Current();
    // The image may go with its scene while the fade runs; the load still happens.
    const engine::Handle<engine::Image> img(&image);
    // The alpha rises linearly: with a maximum of 0.8 over 2 seconds, t = 0.5 gives 0.2. A
    // duration of 0 skips the loop, and with it the division.
    for (float t = 0; t < fadeGecisSure; t += app.time().deltaTime) {
        if (engine::Image* i = img.Get()) i->SetAlpha(maxGecisAlfa * t / fadeGecisSure);
        co_await engine::NextFrame();
    }
    // The loop ends before drawing t = fadeGecisSure, so the full value is set here.
    if (engine::Image* i = img.Get()) i->SetAlpha(maxGecisAlfa);
    LoadScene(sceneName);
}

}  // namespace Kivra::MainMenu
