// The yorunge executable's command line: the engine's options and the flags only the
// executable acts on (which scene to start, the bot, the reports written at exit).
#pragma once

#include <string>
#include <vector>

#include "engine/app/App.h"

namespace yorunge {

/// The usage text printed for a bad command line.
extern const char* const kUsage;

/// Everything one start of the executable asks for.
struct LaunchOptions {
    /// What the App itself needs: headless, frames, seed, size, data folder, screenshot.
    engine::AppOptions app;
    /// Empty: the game's own first scene.
    std::string scene{};
    bool autoplay = false;
    /// The first main menu starts the day's daily run, as its button does (and the bot, with
    /// autoplay, goes back to it from every later menu).
    bool daily = false;
    bool summary = false;
    /// Empty: no state dump at exit.
    std::string dumpState{};
    /// Empty: no input script fed in / none written.
    std::string replay{};
    std::string record{};
};

struct ParseResult {
    LaunchOptions options;
    /// Empty when the command line is good; otherwise what was wrong with it.
    std::string error;
    bool help = false;
};

/// Parses `args` (without the program name). Unknown flags, missing or empty values and
/// malformed numbers or sizes are errors.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace yorunge
