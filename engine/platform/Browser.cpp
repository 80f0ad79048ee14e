#include "engine/platform/Browser.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
std::function<std::string()>& Report() {
    static std::function<std::string()> report;
    return report;
}
}  // namespace

void SetBrowserReport(std::function<std::string()> report) {
    Report() = std::move(report);
}

#ifdef __EMSCRIPTEN__

// The page's way into the game: the report as UTF-8 JSON, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* yorunge_report() {
    static std::string text;
    text = Report() ? Report()() : std::string("{}");
    return text.c_str();
}

void PersistDataFiles() {
    // The page (app/web/index.html) mounts the data folder on IndexedDB and defines the copy.
    EM_ASM({
        if (Module.yorungePersist) Module.yorungePersist();
    });
}

void RunBrowserFrameLoop(void (*frame)(void*), void* arg) {
    // 0 frames a second: paced by requestAnimationFrame. simulate_infinite_loop unwinds to the
    // browser without running destructors, so the caller's objects stay alive.
    emscripten_set_main_loop_arg(frame, arg, 0, 1);
}

void StopBrowserFrameLoop() {
    emscripten_cancel_main_loop();
}

void ShareFileInBrowser(const std::string& path, const std::string& fileName) {
    EM_ASM(
        {
            const path = UTF8ToString($0);
            const name = UTF8ToString($1);
            let bytes;
            try {
                bytes = FS.readFile(path);
            } catch (e) {
                return;
            }
            const file = new File([bytes], name, {
                type:
                    'image/png'
            });
            const download = function() {
                const url = URL.createObjectURL(file);
                const a = document.createElement('a');
                a.href = url;
                a.download = name;
                document.body.appendChild(a);
                a.click();
                a.remove();
                setTimeout(
                    function() { URL.revokeObjectURL(url); }, 10000);
            };
            if (navigator.canShare && navigator.share && navigator.canShare({files : [file]})) {
                // A share the player cancels is an answer; only a refusal to share falls back.
                navigator.share({files : [file]}).catch(function(e) {
                    if (!e || e.name != 'AbortError') download();
                });
            } else {
                download();
            }
        },
        path.c_str(), fileName.c_str());
}

#else

void PersistDataFiles() {}
// Native builds run their own loop (App::Run).
void RunBrowserFrameLoop(void (*)(void*), void*) {}
void StopBrowserFrameLoop() {}

void ShareFileInBrowser(const std::string&, const std::string&) {}

#endif

}  // namespace engine
