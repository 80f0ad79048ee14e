// The yorunge executable: parses the command line, builds the App, runs it and reports.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Memory.h"
#include "game/layout/GameScenes.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::ParseResult parsed = engine::ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(engine::kUsage, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "yorunge: %s\n%s", parsed.error.c_str(), engine::kUsage);
        return 2;
    }

    engine::App app(parsed.options);
    yorunge::RegisterGameScenes(app);
    const std::string first = parsed.options.scene.empty() ? yorunge::FirstSceneName() : parsed.options.scene;
    if (!app.scenes().IsRegistered(first)) {
        std::fprintf(stderr, "yorunge: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    app.scenes().LoadSceneAsync(first);
    const int code = app.Run();

    if (parsed.options.summary) {
        nlohmann::json summary;
        summary["frames"] = app.time().frameCount;
        summary["simulated_seconds"] = app.time().time;
        summary["wall_seconds"] = app.wallSeconds();
        summary["peak_rss_kib"] = engine::PeakRssKib();
        std::cout << summary.dump() << std::endl;
    }
    return code;
}
