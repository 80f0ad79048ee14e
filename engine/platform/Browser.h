// What differs when the game runs in a browser (the Emscripten build, scripts/web): a page has
// no threads without cross-origin isolation, the browser runs the frame loop, and files live in
// memory unless copied to IndexedDB. The rest of the engine asks here instead of testing the
// compiler's platform macros itself.
#pragma once

#include <functional>
#include <string>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

/// Whether work can go to another thread. When not, workers run their jobs in place.
inline constexpr bool kHasThreads = !kInBrowser;

/// Call after a data file was replaced. In the browser, copies the in-memory file system's
/// persisted folders to IndexedDB (in the background, one copy at a time: a call during a copy
/// runs one more afterwards), so that a reload finds the file; elsewhere nothing.
void PersistDataFiles();

/// Runs `frame(arg)` once per browser frame (requestAnimationFrame, the display's rate) and
/// never returns: the page keeps main's objects alive. Only the browser build calls it.
void RunBrowserFrameLoop(void (*frame)(void*), void* arg);
/// Stops the loop RunBrowserFrameLoop started (at the end of the current frame).
void StopBrowserFrameLoop();

/// What the page reads from the running game (the JS function `yorunge_report()` returns it,
/// a JSON text): the executable hands in its state dump and summary. Kept until replaced.
void SetBrowserReport(std::function<std::string()> report);

/// Hands a file of the in-memory file system to the page: the system's share sheet
/// (`navigator.share` with files) where the browser has one that takes it, else a download
/// under `fileName`. Elsewhere nothing.
void ShareFileInBrowser(const std::string& path, const std::string& fileName);

}  // namespace engine
