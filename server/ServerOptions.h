// yorunge-server's command line.
#pragma once

#include <string>
#include <vector>

#include "server/GameServer.h"

namespace server {

extern const char* const kUsage;

struct ServerCommandLine {
    ServerDef def;
    /// Empty when good.
    std::string error;
    bool help = false;
};

/// Parses `args` (without the program name) over the defaults: 127.0.0.1:8090, the data
/// folder `$XDG_DATA_HOME/yorunge-server` (or `~/.local/share/yorunge-server`), the game
/// `yorunge` beside `selfPath`.
ServerCommandLine ParseServerCommandLine(const std::vector<std::string>& args,
                                         const std::string& selfPath);

}  // namespace server
