// The yorunge executable: parses the command line, builds the App, runs it and reports.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/platform/SdlPlatform.h"
#include "game/layout/AutoPlayBot.h"
#include "game/layout/GameReport.h"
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
    engine::InstallPlatform(app, parsed.options);
    yorunge::InstallGame(app);
    const std::string first =
        parsed.options.scene.empty() ? yorunge::FirstSceneName() : parsed.options.scene;
    if (!app.scenes().IsRegistered(first)) {
        std::fprintf(stderr, "yorunge: unknown scene '%s'\n", first.c_str());
        return 2;
    }
    if (parsed.options.autoplay) yorunge::InstallAutoPlay(app);
    app.scenes().LoadSceneAsync(first);
    const int code = app.Run();

    if (!parsed.options.dumpState.empty() &&
        !yorunge::WriteStateDump(app, parsed.options.dumpState)) {
        std::fprintf(stderr, "yorunge: could not write %s\n", parsed.options.dumpState.c_str());
        return 1;
    }
    if (parsed.options.summary) std::cout << yorunge::SummaryJson(app).dump() << std::endl;
    return code;
}
