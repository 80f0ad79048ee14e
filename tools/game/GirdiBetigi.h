// Input scripts: --replay feeds touches and back presses from a file through the same input
// path as a person's, and --record writes what a run of the game did in the same form, so that
// a seeded headless replay of a recording repeats it exactly.
//
// One JSON object a line: {"frame": N, "kind": K, ...}. K is "down", "up" or "move" with "x"
// and "y" in screen pixels (origin bottom-left, y up) and an optional "finger" (0 the mouse or
// first finger), "back" (the back key pressed and released), or "tap" with "control" (a shown
// control's path, as --dump-state lists it): a press at the control's centre in that frame and
// its release in the next. "down" and "up" may name a control instead of x and y as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/math/Vector.h"

namespace yorunge {

struct GirdiSatiri {
    /// Line number in the file (from 1), for errors.
    int line = 0;
    std::uint64_t frame = 0;
    enum class Tur { Down, Up, Move, Back, Tap } kind = Tur::Down;
    int finger = 0;
    engine::Vec2 at;
    /// Non-empty: the control whose centre is pressed.
    std::string control;
};

struct GirdiBetigi {
    std::vector<GirdiSatiri> lines;
    /// Empty when the file is good; otherwise "line N: what is wrong".
    std::string error;
};

/// The largest script file read: hours of recorded touches, far below what fills memory.
inline constexpr std::size_t kGirdiBetigiEnBuyuk = 64u << 20;

/// Parses a script's text; blank lines are skipped.
GirdiBetigi GirdiBetigiOku(const std::string& text);
/// Reads and parses the file at `path`: a regular file (a link to one is followed) of at most
/// kGirdiBetigiEnBuyuk bytes; anything else is an error naming why.
GirdiBetigi GirdiBetigiDosyadanOku(const std::string& path);

/// Feeds the lines to the App's input, each in the Poll stage of its frame. A line naming a
/// control that is not shown at its frame stops the game with exit status 2 and a message
/// naming the line.
void InstallReplay(engine::App& app, GirdiBetigi script);
/// Writes every touch and back press the App's input takes to `path`, a line each, flushed as
/// it goes; false when the file cannot be opened.
bool InstallRecord(engine::App& app, const std::string& path);

}  // namespace yorunge
