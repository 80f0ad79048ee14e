#include "game/layout/RewardsKurulum.h"

#include "game/core/GameEvent.h"
#include "game/gameplay/AtisController.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/CountDownSO.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/rewards/GorevTakibi.h"
#include "game/rewards/MisDataSoComponent.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/state/GameManager.h"
#include "game/state/SOManager.h"
#include "game/state/StateServices.h"

namespace yorunge {

namespace {

constexpr const char* kBildirimEvent = "missionBildirimEvent";

}  // namespace

void AddRewardsAssets(engine::DataAssetRegistry& assets) {
    assets.Add<Kivra::Countdown::CountDownManagerSO>();
    assets.Add<DailyMissionManagerSO>();
    assets.Add<ChestData>();
    assets.Add<Kivra::GameEventBool>(kBildirimEvent);

    Kivra::WorldTimeDef def;
    if (StateServices* services = StateServices::Current()) {
        const BuildSettings& s = services->buildSettings();
        // The board server answers the network time as well; a separate time host is only
        // asked when no board server is set.
        def.host = s.String(BuildSettings::kGameServicesHost);
        if (def.host.empty()) def.host = s.String(Kivra::WorldTimeAPI::kHostSetting);
        def.connectTimeoutMs = s.Int(Kivra::WorldTimeAPI::kConnectTimeoutSetting, 3000);
        def.totalTimeoutMs = s.Int(Kivra::WorldTimeAPI::kTimeoutSetting, 4000);
    }
    Kivra::WorldTimeAPI::Configure(std::move(def));

    // The game manager asks while it wakes, before it is enabled, so the App owns the routine
    // (it lives as long as the game manager, and the answer is taken by whoever reads the clock).
    GameManager::links().networkTimeBaslat = [](engine::Component&) {
        engine::App& app = engine::App::Current();
        app.routines().Start(Kivra::WorldTimeAPI::GetRealDateTimeFromAPI(), nullptr);
        // Headless runs (tests, bots, benchmarks) race through frames far faster than a request
        // ends: they wait for it here, so the clock their waits are judged on does not depend on
        // thread timing.
        if (app.options().headless) Kivra::WorldTimeAPI::AwaitAnswer();
    };
    // Coins gained and score made advance the missions, whoever paid or scored.
    GorevTakibi::Baslat();
}

// Does nothing without a chain. The cast gives null when the asset found under the event's name
// has another type.
void BindRewardsAssets(engine::DataAssetRegistry& assets) {
    if (auto* chain = assets.Get<DailyMissionManagerSO>())
        chain->Bind(assets.Get<Kivra::Countdown::CountDownManagerSO>(),
                    dynamic_cast<Kivra::GameEventBool*>(assets.Find(kBildirimEvent)));
}

void WireRewardsRecord(SOManager& so) {
    engine::DataAssetRegistry* assets =
        engine::App::Current().GetSystem<engine::DataAssetRegistry>();
    // Without a registry the record's pointers stay as they were.
    if (!assets) return;
    so.CountDownManagerSO = assets->Get<Kivra::Countdown::CountDownManagerSO>();
    so.dailyMissionManagerSo = assets->Get<DailyMissionManagerSO>();
    so.chestData = assets->Get<ChestData>();
}

void WireMissionSources(engine::Node& player, AtisController& atis, IskaCarpismaKod& graze) {
    auto* assets = engine::App::Current().GetSystem<engine::DataAssetRegistry>();
    DailyMissionManagerSO* chain = assets ? assets->Get<DailyMissionManagerSO>() : nullptr;
    if (!chain) return;
    // One scorer serves the four shot missions, so no mission is set on it here. The graze
    // detector has a single mission and gets its own component with that mission already set. Each
    // call adds new components, so call this once for a player.
    auto& scorer = player.AddComponent<MisDataSoComponent>();
    atis.misDataSoComponent = &scorer;
    atis.normalAtisYapMis = chain->MissionByTur(MissionTuru::normalAtis);
    atis.harikaAtisYapMis = chain->MissionByTur(MissionTuru::harikaAtis);
    atis.komboAtisYapMis = chain->MissionByTur(MissionTuru::komboAtis);
    atis.doubleAtisYapMis = chain->MissionByTur(MissionTuru::doubleAtis);
    auto& grazer = graze.node().AddComponent<MisDataSoComponent>();
    grazer.missionDataSO = chain->MissionByTur(MissionTuru::tegetAtis);
    graze.misDataSoComponent = &grazer;
}

}  // namespace yorunge
