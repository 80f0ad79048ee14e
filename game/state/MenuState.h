// The game manager's menu state; never saved.
#pragma once

#include <cstdint>

/// Loading: start-up and the developer test scene (no saving, the back key does nothing).
/// MainMenu: the menu over the idle field. Game: a run, paused or dead included. PauseMenu is
/// declared but nothing enters it (a paused run stays in Game).
enum class MenuState : std::int32_t { Loading = 0, MainMenu = 1, Game = 2, PauseMenu = 3 };
