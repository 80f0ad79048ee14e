#include "game/state/StateServices.h"

#include "engine/app/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/VibrationDesktop.h"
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
    // Without a data folder the store lives in memory only: its Save fails and says so.
    store_ = std::make_unique<engine::KeyValueStore>(
        dataFolder_.empty() ? std::filesystem::path() : dataFolder_ / "prefs.json", writer);
    const std::filesystem::path lang =
        def.langFolder.empty() ? std::filesystem::path(YORUNGE_ASSET_DIR) / "lang" : def.langFolder;
    localization_ = std::make_unique<engine::Localization>(
        engine::LocalizationDef{.folder = lang, .store = store_.get()});

    AESsifreleme::Configure(buildSettings_.saveKeyText(), *store_);
    SaveLoad::Configure({.dataFolder = dataFolder_, .store = store_.get(), .writer = &writer});
    Settings::Init({.store = store_.get(),
                    .vibration = vibration_.get(),
                    .localization = localization_.get(),
                    .targetFrameRate = buildSettings_.Int(BuildSettings::kTargetFrameRate, 60)});
}

StateServices::~StateServices() {
    Settings::Shutdown();
    SaveLoad::Configure({});
    AESsifreleme::Unconfigure();
}

StateServices* StateServices::Current() {
    engine::App* app = engine::App::TryCurrent();
    return app ? app->GetSystem<StateServices>() : nullptr;
}

StateServices& RegisterStateServices(engine::App& app, StateServicesDef def) {
    if (!def.dataDir && !app.options().dataDir.empty())
        def.dataDir = std::filesystem::path(app.options().dataDir);
    return app.AddSystem(std::make_unique<StateServices>(std::move(def)));
}
