// Sets the game up in an App: its services and data assets, and every scene it has.
#pragma once

#include <string>

#include "engine/app/App.h"
#include "game/state/StateServices.h"

namespace yorunge {

/// After the platform is installed: the state services, the tweens, the data assets (theme and
/// character catalogues) and every scene (preload, global, "anaSahne", the gallery).
/// `services` replaces platform services (tests pass recorders for vibration and web pages).
void InstallGame(engine::App& app, StateServicesDef services = {});

/// Registers the game's scenes (InstallGame does this).
void RegisterGameScenes(engine::App& app);
/// Registers every scene InstallGame registers, the galleries included, and nothing else: the
/// executable checks a scene's name with it before it opens any device.
void RegisterScenes(engine::App& app);

/// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace yorunge
