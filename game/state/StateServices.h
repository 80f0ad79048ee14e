// The platform services the game state stands on, owned by the App: the data folder, the
// key-value store, the build settings, the string tables, vibration and the web page.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Vibration.h"
#include "engine/platform/WebPage.h"
#include "game/state/BuildSettings.h"

/// How the services are made; empty members take the platform's defaults.
struct StateServicesDef {
    /// nullopt: the App's --data-dir, else the per-user folder.
    std::optional<std::filesystem::path> dataDir;
    /// nullptr: the desktop vibration (SDL haptic or a log line).
    std::unique_ptr<engine::Vibration> vibration;
    /// nullptr: SDL_OpenURL.
    std::unique_ptr<engine::WebPage> webPage;
    /// nullopt: assets/config/settings.json with the environment's overrides.
    std::optional<BuildSettings> buildSettings;
    /// Empty: assets/lang.
    std::filesystem::path langFolder;
    /// nullopt: the device's languages (engine::SystemLanguageTags()); tests name theirs.
    std::optional<std::vector<std::string>> systemLanguages;
    /// nullptr: the real atomic writer (tests pass one that fails midway).
    engine::FileWriter* fileWriter = nullptr;
    /// Runs on the boards' thread before each of its jobs; tests make that thread slow.
    std::function<void()> boardsBeforeJob;
};

/// Lives as long as its App; while it lives SaveLoad, AESsifreleme and Settings are bound to
/// it. One per process at a time.
class StateServices : public engine::AppSystem {
  public:
    explicit StateServices(StateServicesDef def);
    ~StateServices() override;

    /// The current App's services, or nullptr.
    static StateServices* Current();

    /// Empty when no folder could be created (then nothing is saved).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// There is a data folder and this process holds its lock (files may be written there).
    bool dataFolderOwned() const { return !dataFolder_.empty() && lock_ != nullptr; }
    engine::KeyValueStore& store() { return *store_; }
    const BuildSettings& buildSettings() const { return buildSettings_; }
    engine::Localization& localization() { return *localization_; }
    engine::Vibration& vibration() { return *vibration_; }
    engine::WebPage& webPage() { return *webPage_; }

  private:
    std::filesystem::path dataFolder_;
    std::shared_ptr<engine::DataFolderLock> lock_;
    BuildSettings buildSettings_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<engine::Localization> localization_;
    std::unique_ptr<engine::Vibration> vibration_;
    std::unique_ptr<engine::WebPage> webPage_;
};

/// What the executable checks before it opens a window or touches a data file.
struct StartCheck {
    /// 0: start; 2: a configuration error or an output path that is one of the data folder's
    /// own files; 1: a path that cannot be used or a data folder in use by another instance.
    int exitCode = 0;
    /// One line for the terminal when exitCode is not 0 (never a setting's value).
    std::string message;
    /// Held for the whole run; the App's services share it.
    std::shared_ptr<engine::DataFolderLock> lock;
};

/// The files the run writes besides its data folder's; empty: none.
struct OutputPaths {
    std::string dumpState;
    std::string record;
};

/// Validates the build settings and the environment's overrides, resolves and locks the data
/// folder, and checks that the screenshot, state-dump and record paths can be written and are
/// none of the data folder's own files (DataFolderFileNames, their kept copies).
StartCheck CheckStart(const engine::AppOptions& options, const OutputPaths& outputs = {});

/// The data folder's files: the settings store, the local score boards' database and the
/// glyphs the texts rendered.
inline constexpr const char* kStoreFileName = "prefs.json";
inline constexpr const char* kBoardsFileName = "boards.db";
/// The board server's player id and secret token for this data folder (owner-only).
inline constexpr const char* kServicesPlayerFileName = "services-player.json";
inline constexpr const char* kGlyphsFileName = "glyphs.json";

/// Every file the game keeps in its data folder, for the checks that nothing else writes one.
std::vector<std::string> DataFolderFileNames();

/// Adds StateServices to `app` (the data folder from app.options().dataDir unless def says)
/// and binds the save file, its cipher and the settings to them, and the local game services
/// (engine::GameServices) with their boards in the data folder. Call once, before the global
/// scene is built.
StateServices& RegisterStateServices(engine::App& app, StateServicesDef def = {});
