// yorunge-server: the game's board server. Parses its flags, checks that the game it re-runs
// runs by its own build, serves until SIGTERM or SIGINT, then answers the requests under way
// and stops.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string self = "/proc/self/exe";
    std::error_code ec;
    if (auto p = std::filesystem::read_symlink(self, ec); !ec) self = p.string();
    server::ServerCommandLine cl = server::ParseServerCommandLine(args, self);
    if (cl.help) {
        std::fputs(server::kUsage, stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "yorunge-server: %s\n%s", cl.error.c_str(), server::kUsage);
        return 2;
    }
    // The signals are taken by one thread with sigwait, so every other thread (the HTTP
    // workers, the re-runs) runs with them blocked.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGINT);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);

    std::unique_ptr<server::GameServer> srv;
    try {
        srv = std::make_unique<server::GameServer>(cl.def);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "yorunge-server: %s\n", e.what());
        return 1;
    }
    if (const std::string problem = srv->CheckGame(); !problem.empty()) {
        std::fprintf(stderr, "yorunge-server: %s\n", problem.c_str());
        return 1;
    }
    if (const std::string error = srv->Bind(); !error.empty()) {
        std::fprintf(stderr, "yorunge-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("yorunge-server: listening on http://%s:%d/ (build %s, data %s)\n",
                cl.def.host.c_str(), srv->port(), server::GameServer::BuildId().c_str(),
                cl.def.dataDir.c_str());
    std::fflush(stdout);
    std::thread signals([&] {
        int sig = 0;
        sigwait(&quit, &sig);
        std::fprintf(stderr, "yorunge-server: stopping (signal %d)\n", sig);
        srv->Stop();
    });
    srv->Run();
    // Run ended by Stop from the signal thread, or by a failure of its own: either way the
    // signal thread must end, and a signal to ourselves ends its wait.
    pthread_kill(signals.native_handle(), SIGTERM);
    signals.join();
    srv.reset();
    std::fprintf(stderr, "yorunge-server: stopped\n");
    return 0;
}
