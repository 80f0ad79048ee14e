// Counters of what happened in this game's runs, for the command line's summary.
#pragma once

#include <cstdint>

#include "game/core/PerApp.h"

struct RunStats {
    std::int64_t runs = 0;
    std::int64_t jumps = 0;
    std::int64_t landings = 0;
    std::int64_t deaths = 0;
    std::int64_t bestScore = 0;
    /// Runs continued after a death by watching the continue advertisement.
    std::int64_t continues = 0;

    /// The current App's counters: a new App starts at zero.
    static RunStats& Get() { return Kivra::PerApp<RunStats>(); }
};
