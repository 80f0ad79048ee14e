// Sets the game up in an App: its services and data assets, and every scene it has.
#pragma once

#include <string>

#include "engine/app/App.h"

namespace yorunge {

/// After the platform is installed: the state services, the tweens, the data assets (theme and
/// character catalogues) and every scene (preload, global, "anaSahne", the gallery).
void InstallGame(engine::App& app);

/// Registers the game's scenes (InstallGame does this).
void RegisterGameScenes(engine::App& app);

/// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace yorunge
