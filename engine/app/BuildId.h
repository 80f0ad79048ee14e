// Which build of the game this is: a digest of the engine's, the game's, its tools' and the
// executable's sources and of the assets, so that two builds share an id only when a seeded
// run with the same input plays the same in both. The score server re-runs only runs of its own
// build.
#pragma once

namespace engine {

/// Sixteen hex digits, with "-web" appended in the browser build (whose runs a native re-run
/// does not vouch for). Made at build time (cmake/BuildId.cmake); never empty.
const char* BuildId();

}  // namespace engine
