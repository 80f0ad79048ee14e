// Rewarded advertisements shown and rewards paid in this game, for the run summary. Each game
// (engine::App) counts from zero. Main thread only: the network's answers reach the game
// through the main-thread dispatcher.
#pragma once

#include "game/core/PerApp.h"

struct ReklamSayaci {
    int gosterilen = 0;
    int odullenen = 0;

    /// The current game's counters.
    static ReklamSayaci& Get() { return Kivra::PerApp<ReklamSayaci>(); }
};
