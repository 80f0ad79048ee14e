// SIGTERM, SIGINT and SIGHUP end the game the way closing its window does, in every mode.
#pragma once

namespace engine {

class App;

/// Installs handlers for SIGTERM, SIGINT and SIGHUP that only note the signal, and a Poll
/// hook on app that turns a noted signal into App::Quit(): the frame ends, components get
/// their quit call (the game saves), and Run returns 0. Call once per App, after the platform is
/// installed (SDL leaves handlers it finds in place).
void InstallQuitSignals(App& app);

/// True once one of them arrived since the handlers were installed.
bool QuitSignalReceived();

}  // namespace engine
