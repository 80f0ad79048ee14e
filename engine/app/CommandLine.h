// The command line shared by the game, its tests and its benchmarks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"

namespace engine {

/// The usage text printed for a bad command line.
extern const char* const kUsage;

struct ParseResult {
    AppOptions options;
    /// Empty when the command line is good; otherwise what was wrong with it.
    std::string error;
    bool help = false;
};

/// Parses `args` (without the program name). Unknown flags, missing values and malformed
/// numbers or sizes are errors.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace engine
