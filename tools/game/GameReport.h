// What the command line reports at exit: the one-line summary and the state dump.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/App.h"

namespace yorunge {

/// frames, simulated and wall seconds, runs, jumps, landings, deaths, best score, coins and
/// peak RSS (KiB).
nlohmann::json SummaryJson(engine::App& app);
/// The game's state: menu state, view size, circles, character, run score, combo, record, the
/// open screens (bottom to top), whether the fader is busy and the shown controls.
nlohmann::json StateDump(engine::App& app);
/// Writes StateDump as JSON to `path`; false when the file cannot be written.
bool WriteStateDump(engine::App& app, const std::string& path);

}  // namespace yorunge
