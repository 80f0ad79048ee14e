// Counters of what happened in this game's runs, for the command line's summary.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/RenderSystem.h"
#include "game/core/PerApp.h"

struct RunStats {
    std::int64_t runs = 0;
    std::int64_t jumps = 0;
    std::int64_t landings = 0;
    std::int64_t deaths = 0;
    std::int64_t bestScore = 0;
    /// Runs continued after a death by watching the continue advertisement.
    std::int64_t continues = 0;

    /// Frames drawn before the first menu frame (the loading screen's); -1 until the menu shows.
    /// The render figures count from that frame on, so a run that never got there measured
    /// only the loading screen.
    std::int64_t framesBeforeMenu = -1;
    /// Frames drawn before the first jump, and the render figures as they stood then, so that
    /// a run's drawing cost (flights, landings, the camera following) can be told apart from
    /// the menu's and from the character waiting on its first circle.
    std::int64_t framesBeforeJump = -1;
    std::optional<engine::RenderStats> renderAtJump;

    /// The current App's counters: a new App starts at zero.
    static RunStats& Get() { return Kivra::PerApp<RunStats>(); }
};
