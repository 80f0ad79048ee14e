#include "engine/platform/QuitSignals.h"

#include <csignal>

#include "engine/app/App.h"

namespace engine {
namespace {

volatile std::sig_atomic_t received = 0;

void Note(int) {
    received = 1;
}

}  // namespace

void InstallQuitSignals(App& app) {
    received = 0;
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Restart interrupted system calls: a save being written is not cut short by the signal.
    action.sa_flags = SA_RESTART;
    // A closed terminal or a session's end (SIGHUP) is a request to quit like any other: its
    // default action would kill the game with no save.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
    app.AddHook(Stage::Poll, [&app] {
        if (received && !app.quitRequested()) app.Quit();
    });
}

bool QuitSignalReceived() {
    return received != 0;
}

}  // namespace engine
