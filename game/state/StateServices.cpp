#include "game/state/StateServices.h"

#include <unistd.h>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/i18n/SystemLanguage.h"
#include "engine/net/HttpGet.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/VibrationDesktop.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/OnlineGameServices.h"
#include "engine/services/SimulatedAds.h"
#include "game/state/AESsifreleme.h"
#include "game/state/SaveLoad.h"
#include "game/state/Settings.h"

StateServices::StateServices(StateServicesDef def)
    : buildSettings_(def.buildSettings ? std::move(*def.buildSettings) : BuildSettings::Load()),
      vibration_(def.vibration ? std::move(def.vibration)
                               : std::make_unique<engine::VibrationDesktop>()),
      webPage_(def.webPage ? std::move(def.webPage) : std::make_unique<engine::WebPageSdl>()) {
    if (const auto folder = engine::ResolveDataFolder(def.dataDir)) dataFolder_ = *folder;
    engine::FileWriter& writer = def.fileWriter ? *def.fileWriter : engine::DefaultFileWriter();
    std::string lockError;
    if (!dataFolder_.empty()) lock_ = engine::DataFolderLock::Acquire(dataFolder_, &lockError);
    // Half-written temporary files of a process that was killed; nobody else writes here now.
    if (lock_)
        if (const int n = engine::RemoveLeftTemporaries(dataFolder_); n > 0)
            engine::Log("data folder: removed ", n, " temporary files left by an earlier run");
    // Without a data folder the store lives in memory only: its Save fails and says so. In a
    // folder another instance holds, nothing may be read into a move or written.
    store_ = std::make_unique<engine::KeyValueStore>(
        dataFolder_.empty() || !lock_ ? std::filesystem::path() : dataFolder_ / kStoreFileName,
        writer);
    if (!dataFolder_.empty() && !lock_) store_->MakeReadOnly();
    const std::filesystem::path lang =
        def.langFolder.empty() ? std::filesystem::path(YORUNGE_ASSET_DIR) / "lang" : def.langFolder;
    localization_ = std::make_unique<engine::Localization>(engine::LocalizationDef{
        .folder = lang,
        .store = store_.get(),
        .systemLanguages =
            def.systemLanguages ? std::move(*def.systemLanguages) : engine::SystemLanguageTags()});

    AESsifreleme::Configure(
        buildSettings_.saveKeyText(), *store_,
        dataFolder_.empty() ? std::filesystem::path() : dataFolder_ / AESsifreleme::kIvFileName);
    SaveLoad::Configure({.dataFolder = dataFolder_, .store = store_.get(), .writer = &writer});
    if (!dataFolder_.empty() && !lock_)
        SaveLoad::KaydetmeyiKapat("the data folder is locked (" + lockError + ")");
    Settings::Init({.store = store_.get(),
                    .vibration = vibration_.get(),
                    .localization = localization_.get(),
                    .targetFrameRate = buildSettings_.targetFrameRate()});
}

StateServices::~StateServices() {
    // This body runs before the members are destroyed, so the static classes let go of the store,
    // vibration and localization while these still exist. Configure with an empty def also waits
    // for a background save, which thus ends while lock_ is still held.
    Settings::Shutdown();
    SaveLoad::Configure({});
    AESsifreleme::Unconfigure();
}

namespace {

// Empty when a file can be created at path (its folder exists and is writable), else why not.
std::string UnwritableReason(const std::string& path) {
    const std::filesystem::path p(path);
    // A bare name such as "shot.png" has no parent path, so the current folder is tested.
    const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : ".";
    // With an error code the queries below return false on failure instead of throwing.
    std::error_code ec;
    // A path ending in a slash, such as "out/", has an empty file name.
    if (p.filename().empty()) return "it names no file";
    if (std::filesystem::is_directory(p, ec)) return "it is a folder";
    if (!std::filesystem::is_directory(folder, ec)) return "its folder does not exist";
    // Creating a file needs both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "its folder is not writable";
    return {};
}

}  // namespace

std::vector<std::string> DataFolderFileNames() {
    const std::string save = SaveLoad::kFileName;
    const std::string boards = kBoardsFileName;
    // The database's journal and shared-memory files belong to it: a write over them can
    // lose or corrupt the scores.
    return {save,
            save + SaveLoad::kBackupSuffix,
            kStoreFileName,
            AESsifreleme::kIvFileName,
            boards,
            kServicesPlayerFileName,
            boards + "-wal",
            boards + "-shm",
            engine::DataFolderLock::kFileName,
            kGlyphsFileName};
}

StartCheck CheckStart(const engine::AppOptions& options, const OutputPaths& outputs) {
    StartCheck out;
    const BuildSettings settings = BuildSettings::Load();
    if (const std::vector<std::string> problems = settings.Problems(); !problems.empty()) {
        out.exitCode = 2;
        for (const std::string& p : problems) out.message += (out.message.empty() ? "" : "; ") + p;
        return out;
    }
    const std::pair<const char*, const std::string*> written[] = {
        {"screenshot", &options.screenshot},
        {"state dump", &outputs.dumpState},
        {"input record", &outputs.record},
    };
    for (const auto& [what, path] : written) {
        if (path->empty()) continue;
        if (const std::string why = UnwritableReason(*path); !why.empty()) {
            out.exitCode = 1;
            out.message = std::string("cannot write the ") + what + " to " + *path + ": " + why;
            return out;
        }
    }
    std::string error;
    std::optional<std::filesystem::path> given;
    if (!options.dataDir.empty()) given = std::filesystem::path(options.dataDir);
    const auto folder = engine::ResolveDataFolder(given, "yorunge", &error);
    if (!folder) {
        out.exitCode = 1;
        out.message = "cannot use the data folder: " + error;
        return out;
    }
    // A report written over the save (or its backup, the store, the boards...) would destroy
    // what it reports on.
    const std::vector<std::string> own = DataFolderFileNames();
    for (const auto& [what, path] : written) {
        if (path->empty()) continue;
        if (const std::string file = engine::OwnFileAt(*path, *folder, own); !file.empty()) {
            out.exitCode = 2;
            out.message = std::string("will not write the ") + what + " to " + *path +
                          ": it is the data folder's " + file;
            return out;
        }
    }
    out.lock = engine::DataFolderLock::Acquire(*folder, &error);
    if (!out.lock) {
        out.exitCode = 1;
        out.message = "the data folder " + folder->string() + " cannot be used: " + error;
    }
    return out;
}

StateServices* StateServices::Current() {
    engine::App* app = engine::App::TryCurrent();
    return app ? app->GetSystem<StateServices>() : nullptr;
}

StateServices& RegisterStateServices(engine::App& app, StateServicesDef def) {
    if (!def.dataDir && !app.options().dataDir.empty())
        def.dataDir = std::filesystem::path(app.options().dataDir);
    std::function<void()> boardsBeforeJob = std::move(def.boardsBeforeJob);
    StateServices& services = app.AddSystem(std::make_unique<StateServices>(std::move(def)));
    // The local boards live beside the save; without a folder (or in one another instance
    // holds) there are none. Headless, their answers land at fixed frames, as the ad network's
    // events do, so the sign-in's name screen opens at the same frame in every seeded run.
    const BuildSettings& settings = services.buildSettings();
    engine::LocalGameServicesDef local{
        .database = !services.dataFolderOwned() ? std::filesystem::path()
                                                : services.dataFolder() / kBoardsFileName,
        .boards = {settings.String(BuildSettings::kHighScoreBoardId),
                   settings.String(BuildSettings::kTotalScoreBoardId)},
        .signInFails = settings.gameServicesSignInOff(),
        .dispatcher = &app.dispatcher(),
        .lockstep = app.options().headless,
        .beforeJob = std::move(boardsBeforeJob),
        // A first start signs in under "Player 4821" and asks nothing; the board screen lets
        // the player pick a name later. The number is drawn by a generator of its own, seeded
        // from the clock, so the game's seeded draws are the same whether or not it was made.
        .firstName =
            [texts = &services.localization()] {
                const int number = engine::Random(engine::Random::ClockSeed()).Range(1000, 10000);
                return texts->Text("StringLangTable", "OYUNCU_ONERI", {std::to_string(number)});
            },
    };
    // A board server, when one is set, is shared by every player; the local boards stay
    // underneath it for when it cannot be reached. With sign-in off (the tests' seeded runs)
    // nothing is asked of it.
    const std::string host = settings.String(BuildSettings::kGameServicesHost);
    std::unique_ptr<engine::GameServices> boards;
    if (!host.empty() && !engine::HttpGet::IsPlainHost(host))
        engine::Log("boards: gameServicesHost is not a host[:port]; the local boards only");
    if (!host.empty() && engine::HttpGet::IsPlainHost(host) && !local.signInFails) {
        boards = std::make_unique<engine::OnlineGameServices>(engine::OnlineGameServicesDef{
            .local = local,
            .host = host,
            .tokenFile = local.database.empty() ? std::filesystem::path()
                                                : services.dataFolder() / kServicesPlayerFileName,
            .connectTimeoutMs = settings.Int(BuildSettings::kWorldTimeConnectTimeoutMs, 3000),
            .totalTimeoutMs = settings.Int(BuildSettings::kWorldTimeTimeoutMs, 4000),
        });
    } else {
        boards = std::make_unique<engine::LocalGameServices>(std::move(local));
    }
    app.AddSystem(std::move(boards));
    // The simulated ad network. Headless runs keep its events in step with the game's clock,
    // so seeded runs repeat exactly; a window (or the "wall" clock setting) lets it run on the
    // wall clock as a real one does.
    engine::Localization* texts = &services.localization();
    std::unique_ptr<engine::RewardedAds> ads = std::make_unique<engine::SimulatedAds>(
        app,
        engine::SimulatedAdsDef{
            .loadDelaySeconds = settings.Int(BuildSettings::kSimulatedAdLoadDelayMs, 1500) / 1000.0,
            .fillRate = settings.Double(BuildSettings::kSimulatedAdFillRate, 0.9),
            .watchSeconds =
                static_cast<double>(settings.Int(BuildSettings::kSimulatedAdWatchSeconds, 5)),
            .lockstep = app.options().headless &&
                        settings.String(BuildSettings::kSimulatedAdClock, "game") != "wall",
            .seed = app.options().seedGiven ? app.options().seed : engine::Random::ClockSeed(),
            .text = [texts](const std::string& key, const std::string& arg) -> std::string {
                if (!texts->HasText("StringLangTable", key)) return {};
                return texts->Text("StringLangTable", key, {arg});
            },
        });
    app.AddSystem(std::move(ads));
    return services;
}
