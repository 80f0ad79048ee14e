// Registers every scene of the game with the App's scene manager and names the first one.
#pragma once

#include <string>

#include "engine/app/App.h"

namespace yorunge {

/// Registers the game's scenes (and the gallery) with `app`.
void RegisterGameScenes(engine::App& app);

/// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace yorunge
