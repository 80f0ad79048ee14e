// Plain scene, pause and quit steps (no fade); the game's own scene changes go through the fader.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

namespace Kivra::MainMenu {

class KivraMainMenu {
  public:
    /// Loads the active scene again, replacing the loaded scenes.
    static void RestartScene();
    /// Loads a scene at once, replacing the loaded scenes: by its place in the registration
    /// order (the build index) or by name. An unknown one is logged and nothing changes.
    static void LoadScene(int indexScene);
    static void LoadScene(const std::string& sceneName);
    /// Time scale 0 / 1.
    static void PauseGame();
    static void ResumeGame();
    static void QuitGame();
    /// Raises `image`'s alpha from 0 to `maxGecisAlfa` over `fadeGecisSure` seconds of scaled
    /// time, then loads `sceneName`.
    static engine::Routine FadeOUT(std::string sceneName, engine::Image& image, float maxGecisAlfa,
                                   float fadeGecisSure);
};

}  // namespace Kivra::MainMenu
