// Every scene the executable can start in: the game's and the galleries.
#pragma once

#include "engine/app/App.h"

namespace yorunge {

/// Registers the game's scenes and the galleries ("gallery", the interface gallery), and
/// nothing else: the executable checks a scene's name with it before it opens any device.
void RegisterScenes(engine::App& app);

}  // namespace yorunge
