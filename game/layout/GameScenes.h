// Sets the game up in an App: its services and data assets, and every scene it has.
#pragma once

#include <filesystem>
#include <string>

#include "engine/app/App.h"
#include "game/state/StateServices.h"

namespace yorunge {

/// After the platform is installed: the state services, the tweens, the data assets (theme and
/// character catalogues) and the game's scenes (preload, global, "anaSahne"; the galleries are
/// the tools' own, tools/game/Sahneler.h).
/// `services` replaces platform services (tests pass recorders for vibration and web pages).
void InstallGame(engine::App& app, StateServicesDef services = {});

/// Before anything opens: reads every designer file the game has (`dir` is assets/data) into
/// assets of its own, checking each member. The first broken file's line ("<file>: member
/// 'themes' is not an array (it is a whole number)"), or empty when all of them load.
std::string CheckDataAssets(const std::filesystem::path& dir);

/// Registers the game's scenes (InstallGame does this).
void RegisterGameScenes(engine::App& app);

/// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace yorunge
