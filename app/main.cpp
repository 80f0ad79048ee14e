// The yorunge executable: parses the command line, builds the App, runs it and reports.
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "engine/app/App.h"
#include "engine/app/Memory.h"
#include "engine/platform/Browser.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/DataAsset.h"
#include "game/layout/GameScenes.h"
#include "game/state/StateServices.h"
#include "tools/game/AutoPlayBot.h"
#include "tools/game/GameReport.h"
#include "tools/game/GirdiBetigi.h"
#include "tools/game/Sahneler.h"

int main(int argc, char** argv) {
    engine::KeepLargeBlocksMapped();
    std::vector<std::string> args(argv + 1, argv + argc);
    yorunge::ParseResult parsed = yorunge::ParseCommandLine(args);
    if (parsed.help) {
        std::fputs(yorunge::kUsage, stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "yorunge: %s\n%s", parsed.error.c_str(), yorunge::kUsage);
        return 2;
    }
    const yorunge::LaunchOptions& launch = parsed.options;

    engine::App app(launch.app);
    // The name is checked before any data file is touched or any window or audio device opens.
    yorunge::RegisterScenes(app);
    const std::string first = launch.scene.empty() ? yorunge::FirstSceneName() : launch.scene;
    if (!app.scenes().IsRegistered(first)) {
        std::fprintf(stderr, "yorunge: unknown scene '%s'\n", first.c_str());
        return 2;
    }

    // A broken designer file (assets/data) would leave the game half made: refused before any
    // data file is touched, naming the file and the member.
    if (const std::string broken = yorunge::CheckDataAssets(engine::AssetDir() / "data");
        !broken.empty()) {
        std::fprintf(stderr, "yorunge: %s\n", broken.c_str());
        return 3;
    }

    // Before any window opens or any data file is touched: a bad setting, an unusable path or
    // a data folder another instance holds stops the start with one line.
    // A malformed replay is refused before anything starts, naming its line.
    yorunge::GirdiBetigi replay;
    if (!launch.replay.empty()) {
        replay = yorunge::GirdiBetigiDosyadanOku(launch.replay);
        if (!replay.error.empty()) {
            std::fprintf(stderr, "yorunge: %s: %s\n", launch.replay.c_str(), replay.error.c_str());
            return 2;
        }
    }
    const StartCheck check =
        CheckStart(launch.app, {.dumpState = launch.dumpState, .record = launch.record});
    if (check.exitCode != 0) {
        std::fprintf(stderr, "yorunge: %s\n", check.message.c_str());
        return check.exitCode;
    }

    if (const std::string error = engine::InstallPlatform(app, launch.app); !error.empty()) {
        std::fprintf(stderr, "yorunge: %s\n", error.c_str());
        return 1;
    }
    engine::InstallQuitSignals(app);
    yorunge::InstallGame(app);
    if (launch.autoplay)
        yorunge::InstallAutoPlay(app, launch.daily);
    else if (launch.daily)
        yorunge::InstallDailyStart(app);
    if (!launch.replay.empty()) yorunge::InstallReplay(app, std::move(replay));
    if (!launch.record.empty() && !yorunge::InstallRecord(app, launch.record)) {
        std::fprintf(stderr, "yorunge: could not write %s\n", launch.record.c_str());
        return 1;
    }
    // A page cannot read files at exit: it asks for the same reports while the game runs.
    engine::SetBrowserReport([&app] {
        return nlohmann::json{{"state", yorunge::StateDump(app)},
                              {"summary", yorunge::SummaryJson(app)}}
            .dump();
    });
    app.scenes().LoadSceneAsync(first);
    // The first scene comes in now rather than at the end of the first frame, so that the very
    // first frame shown already has it (the preload scene's bar) instead of an empty one.
    app.scenes().ProcessEndOfFrame(true);
    const int code = app.Run();

    if (!launch.dumpState.empty() && !yorunge::WriteStateDump(app, launch.dumpState)) {
        std::fprintf(stderr, "yorunge: could not write %s\n", launch.dumpState.c_str());
        return 1;
    }
    if (launch.summary) std::cout << yorunge::SummaryJson(app).dump() << std::endl;
    if (const auto* render = app.GetSystem<engine::RenderSystem>();
        !launch.app.screenshot.empty() && render && !render->screenshotWritten()) {
        std::fprintf(stderr, "yorunge: could not write %s\n", launch.app.screenshot.c_str());
        return 1;
    }
    return code;
}
