/*
 * Drives a chain of missions through progress, claims, skips, saves and the wait that follows the
 * last mission. The fixture loads the designer values, binds the chain to a countdown registry and
 * a marker event, and Start then hands it a saved state; the tests raise progress and read back
 * the current index and each mission's state. Claiming the last mission starts a 120 second
 * countdown, during which the index is -1, and its end makes the first mission active again.
 * Clocks are faked, so waits pass by ticking the registry.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "game/rewards/DailyMissionManagerSO.h"
#include "game/rewards/GorevTakibi.h"
#include "game/rewards/MisDataSoComponent.h"
#include "game/rewards/WorldTimeAPI.h"
#include "tests/game/rewards/TimeServer.h"

using Kivra::WorldTimeAPI;
using Kivra::Countdown::CountDownManagerSO;
using Kivra::Countdown::CountDownSO;
using rewardstest::FakeClocks;
using Durum = MissionAktiflikDurumu;

namespace {

// Stands in for the mission card and listens to both the mission's own events and the marker
// event, keeping what it was told for the tests to check.
struct Card : IMissionUpdateandCompleteEvent, Kivra::IGameEventListenerOf<bool> {
    DailyMissionManagerSO* chain = nullptr;
    int updates = 0;
    int completes = 0;
    // Starts at -99 because -1 is a real index, the one the chain has while it waits.
    int indexWhenCompleted = -99;
    std::vector<bool> marker;
    void MissionUpdateEvent() override { ++updates; }
    void MissionCompleteEvent() override {
        ++completes;
        // Read inside the callback, which is the only way to see whether the chain had already
        // moved on when the card was told.
        indexWhenCompleted = chain->CurrentMisIndexNo();
    }
    void OnEventRaised(bool b) override { marker.push_back(b); }
};

// Three missions: landings (target 10), coins (target 4), combo chains of 5 (target 2).
class MissionChain : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldTimeAPI::Configure({});
        FakeClocks::Install();
        auto cd = std::make_unique<CountDownSO>("allDone");
        // The same number as countDownSOType in the JSON below; the chain finds its wait by this
        // id.
        cd->id = 70;
        cd->eklenecekSaniye = 120;
        cd->InternetZorunluMu = true;
        // The registry takes ownership of the countdown. The fixture keeps a plain pointer, which
        // is good for as long as the registry lives.
        allDone = &registry.Register(std::move(cd));
        const nlohmann::json file = nlohmann::json::parse(R"({
          "countDownSOType": 70,
          "missions": [
            {"id": 11, "name": "landings", "tur": "normalAtis", "missionHedefMiktar": 10,
             "localizationKey": "A", "odulTuru": "anahtar", "odulMiktar": 1},
            {"id": 12, "name": "coins", "tur": "altinTopla", "missionHedefMiktar": 4,
             "localizationKey": "B", "odulTuru": "altin", "odulMiktar": 11},
            {"id": 13, "name": "combos", "tur": "komboAtis", "missionHedefMiktar": 2,
             "missionKacTekrar": 5, "localizationKey": "C", "odulTuru": "yok"}
          ]})");
        // The missions are loaded before the chain is bound, and both come before Start, because
        // SO_Awake places the saved mission within the loaded list.
        chain.LoadDesignerValues(engine::JsonFields(file, "chain.json"));
        chain.Bind(&registry, &marker);
        marker.RegisterListener(&card);
        card.chain = &chain;
    }
    void TearDown() override {
        // The card is destroyed before the marker, since members go in reverse order of
        // declaration, so it is taken off the marker's list while both still exist.
        marker.UnRegisterListener(&card);
        WorldTimeAPI::Configure({});
        FakeClocks::Uninstall();
    }
    // With no argument the chain gets a save that holds no mission, which is how a new player
    // starts.
    void Start(std::optional<CurrentMissionDataSOWrapper> saved = std::nullopt) {
        GameData g;
        g.currentMissionDataSOWrapper = saved;
        chain.SO_Awake(g);
    }
    MissionDataSO& M(int i) { return *chain.missionDataSOList[i]; }
    void RunOutTheWait() {
        // Ticks one second at a time. The limit of 200 leaves room for the 120 second wait and
        // still ends the loop if the countdown never does.
        for (int i = 0; i < 200 && allDone->isSureDevamEdiyor(); ++i) registry.Tick(1.0f);
    }

    // Declared first so that it is destroyed last: the chain may still be following one of its
    // countdowns when it goes.
    CountDownManagerSO registry;
    CountDownSO* allDone = nullptr;
    Kivra::GameEventBool marker{"marker"};
    DailyMissionManagerSO chain;
    Card card;
    MisDataSoComponent raise;
};

TEST_F(MissionChain, ANewChainMakesItsFirstMissionActiveAndOnlyItCounts) {
    Start();
    EXPECT_EQ(chain.CurrentMisIndexNo(), 0);
    EXPECT_EQ(M(0).missionAktiflikDurumu, Durum::MissionAktif);
    // Mission 1 has a target of 4, so these 3 would have shown as progress if a mission other than
    // the current one could count.
    raise.MissionRaise(3, &M(1));
    EXPECT_EQ(M(1).missionYapilanMiktar, 0) << "not the current mission";
    raise.MissionRaise(8, &M(0));
    // The card joins after the first 8 landings and the marker list is emptied, so what is
    // recorded below comes from the completing raise alone.
    M(0).Add_MissionUpdateAndCompleteEvent(&card);
    card.marker.clear();
    // 8 + 5 is 13, but progress stops at the target of 10.
    raise.MissionRaise(5, &M(0));
    EXPECT_EQ(M(0).missionYapilanMiktar, 10);
    EXPECT_EQ(M(0).missionAktiflikDurumu, Durum::MissionComplete);
    EXPECT_EQ(card.updates, 2) << "told of the progress and of the completion";
    EXPECT_EQ(card.marker, std::vector<bool>{true});
    raise.MissionRaise(5, &M(0));
    EXPECT_EQ(M(0).missionYapilanMiktar, 10) << "a complete mission no longer counts";
}

TEST_F(MissionChain, AComboMissionCountsEachChainThatReachesItsLengthOnce) {
    // Mission 13 is the third in the list, so its saved id must lead to index 2.
    Start({{13, 0, Durum::MissionAktif}});
    ASSERT_EQ(chain.CurrentMisIndexNo(), 2);
    // The combo grows from 1 to 7 and counts only on reaching 5, so this whole chain is worth 1 of
    // the 2 needed.
    for (int kombo = 1; kombo <= 7; ++kombo) raise.MissionRaise(1, kombo, &M(2));
    EXPECT_EQ(M(2).missionYapilanMiktar, 1) << "5 counts; 6 and 7 do not";
    // Starting again from 1 makes a second chain; its 5 brings the progress to 2 and completes the
    // mission.
    for (int kombo = 1; kombo <= 5; ++kombo) raise.MissionRaise(1, kombo, &M(2));
    EXPECT_EQ(M(2).missionAktiflikDurumu, Durum::MissionComplete);
}

TEST_F(MissionChain, ClaimMovesOnBeforeTheCardIsToldAndSkipClaimsInOneStep) {
    Start();
    M(0).Add_MissionUpdateAndCompleteEvent(&card);
    // Progress is 0 of 10 here, so the claim must change nothing.
    chain.CurrentMissionCompleteNextMissionGec();
    EXPECT_EQ(chain.CurrentMisIndexNo(), 0) << "an incomplete mission is not claimed";
    raise.MissionRaise(10, &M(0));
    chain.CurrentMissionCompleteNextMissionGec();
    EXPECT_EQ(card.completes, 1);
    EXPECT_EQ(card.indexWhenCompleted, 1) << "the reward is decided after the move";
    EXPECT_EQ(M(0).missionAktiflikDurumu, Durum::MissionPasif);
    // A claimed mission goes back to zero, ready for the next time round the chain.
    EXPECT_EQ(M(0).missionYapilanMiktar, 0);
    EXPECT_EQ(M(1).missionAktiflikDurumu, Durum::MissionAktif);
    // The claim also drops the mission's listener, so the card hears no more from a mission that
    // has been left behind.
    EXPECT_EQ(M(0).missionUpdateEvent, nullptr);

    card.marker.clear();
    // One coin of four: the skip must work on an unfinished mission, moving straight from index 1
    // to 2 without a separate claim.
    raise.MissionRaise(1, &M(1));
    chain.GoreviAtlaButonFonksiyon();
    EXPECT_EQ(chain.CurrentMisIndexNo(), 2);
    EXPECT_EQ(M(1).missionAktiflikDurumu, Durum::MissionPasif);
    ASSERT_FALSE(card.marker.empty());
    EXPECT_FALSE(card.marker.back()) << "the next mission is not complete";
}

TEST_F(MissionChain, AfterTheLastTheChainWaitsThenStartsOverAcrossASave) {
    // The mission was saved as complete, so it can be claimed although its saved progress of 1 is
    // below the target of 2.
    Start({{13, 1, Durum::MissionComplete}});
    chain.CurrentMissionCompleteNextMissionGec();
    EXPECT_EQ(chain.CurrentMisIndexNo(), -1);
    EXPECT_TRUE(allDone->isSureDevamEdiyor());
    EXPECT_TRUE(allDone->CountDownMONOUpdates.Contains(&chain));
    EXPECT_EQ(chain.GetCurrentMisData(), nullptr);
    chain.GoreviAtlaButonFonksiyon();
    EXPECT_EQ(chain.CurrentMisIndexNo(), -1) << "nothing to skip while waiting";
    const CurrentMissionDataSOWrapper saved = chain.SaveMissionData();
    // A waiting chain saves id 0, which belongs to no mission, in the locked state. The time left
    // is not in here; it is saved with the countdowns below.
    EXPECT_EQ(saved, (CurrentMissionDataSOWrapper{0, 0, Durum::MissionLock}));

    // A restart while the wait runs: still waiting, and the chain follows the resumed wait.
    const auto wrappers = registry.SaveCountDownSOList();
    CountDownManagerSO registry2;  // outlives the chain that follows its countdown
    DailyMissionManagerSO again;
    auto cd = std::make_unique<CountDownSO>("allDone");
    cd->id = 70;
    cd->eklenecekSaniye = 120;
    cd->InternetZorunluMu = true;
    CountDownSO& allDone2 = registry2.Register(std::move(cd));
    const nlohmann::json file = nlohmann::json::parse(
        R"({"countDownSOType":70,"missions":[{"id":11,"name":"a","tur":"normalAtis",
           "missionHedefMiktar":1,"localizationKey":"A","odulTuru":"yok"}]})");
    again.LoadDesignerValues(engine::JsonFields(file, "chain.json"));
    // This chain is bound without a marker event, so it must also work with none.
    again.Bind(&registry2, nullptr);
    // The countdowns are loaded before the chain wakes. The same locked save with no wait running
    // starts at the first mission, as the next test shows, so waking the chain first would lose
    // the wait.
    registry2.LoadCountDownSOList(wrappers);
    GameData g;
    g.currentMissionDataSOWrapper = saved;
    again.SO_Awake(g);
    EXPECT_EQ(again.CurrentMisIndexNo(), -1);
    EXPECT_TRUE(allDone2.CountDownMONOUpdates.Contains(&again))
        << "the chain follows a resumed wait";
    // The clock and the tick move together by 121 seconds, one more than the wait.
    FakeClocks::mono += 121;
    registry2.Tick(121.0f);
    EXPECT_EQ(again.CurrentMisIndexNo(), 0) << "the end of the wait starts the chain";
    EXPECT_EQ(again.missionDataSOList[0]->missionAktiflikDurumu, Durum::MissionAktif);

    // Here the wait runs out in the same process.
    DailyMissionManagerSO::instance = &chain;
    RunOutTheWait();
    EXPECT_EQ(chain.CurrentMisIndexNo(), 0);
    EXPECT_EQ(M(0).missionAktiflikDurumu, Durum::MissionAktif);
}

TEST_F(MissionChain, ALockedSaveAfterTheWaitStartsAtTheFirstMission) {
    Start({{0, 0, Durum::MissionLock}});
    EXPECT_EQ(chain.CurrentMisIndexNo(), 0);
    EXPECT_EQ(M(0).missionAktiflikDurumu, Durum::MissionAktif);
}

TEST_F(MissionChain, BrokenSavedMissionsGiveAChainThatStillCounts) {
    struct Case {
        const char* what;
        CurrentMissionDataSOWrapper saved;
        int index;
        int progress;
        Durum state;
        // Text the log must contain; null skips the log check.
        const char* line;
    };
    // An unknown id falls back to the first mission with no progress. Progress of 50 is cut to the
    // target of 4 and, being full, turns the saved active state into a complete one, while -7 is
    // raised to 0 and the mission stays active.
    const Case cases[] = {
        {"an id not in the chain",
         {999, 3, Durum::MissionAktif},
         0,
         0,
         Durum::MissionAktif,
         "saved mission 999 is not in the chain"},
        {"progress past the target",
         {12, 50, Durum::MissionAktif},
         1,
         4,
         Durum::MissionComplete,
         "saved progress 50"},
        {"negative progress",
         {12, -7, Durum::MissionAktif},
         1,
         0,
         Durum::MissionAktif,
         "saved progress -7"},
        {"a complete mission",
         {12, 4, Durum::MissionComplete},
         1,
         4,
         Durum::MissionComplete,
         nullptr},
    };
    for (const Case& c : cases) {
        // The cases share one chain, so the progress and state left by the case before are cleared
        // first. The log capture comes before Start because the complaint is written while the
        // save is taken in.
        chain.SO_ResetDefaultValues();
        engine::LogCapture log;
        Start(c.saved);
        EXPECT_EQ(chain.CurrentMisIndexNo(), c.index) << c.what;
        MissionDataSO* m = chain.GetCurrentMisData();
        ASSERT_NE(m, nullptr) << c.what;
        EXPECT_EQ(m->missionYapilanMiktar, c.progress) << c.what;
        EXPECT_EQ(m->missionAktiflikDurumu, c.state) << c.what;
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.what << ": " << log.Text();
        }
    }
}

}  // namespace

namespace {

TEST_F(MissionChain, CoinsGainedForAnyReasonAdvanceTheActiveCoinMissionAndSpendingDoesNot) {
    Start();
    // Mission 0 is finished and claimed only to make the coin mission the active one.
    raise.MissionRaise(10, &M(0));
    chain.CurrentMissionCompleteNextMissionGec();
    ASSERT_EQ(M(1).missionAktiflikDurumu, Durum::MissionAktif);
    GorevTakibi::Baslat();
    GorevTakibi::Baslat();  // a second start must not count twice
    KayitOlaylari& record = KayitOlaylari::Get();
    // A loss of 5 and a reset of 0 must neither lower the progress nor add to it.
    record.coin.Raise({.miktar = -5, .bakiye = 0, .sebep = CoinSebebi::Purchase});
    record.coin.Raise({.miktar = 0, .bakiye = 0, .sebep = CoinSebebi::Reset});
    EXPECT_EQ(M(1).missionYapilanMiktar, 0);
    // Gains of 1 and 2 make 3, one short of the target, so the mission is still active when the
    // score is raised and the 50 points would show if they counted. Had the second Baslat
    // subscribed again, the coins would have been doubled.
    record.coin.Raise({.miktar = 1, .bakiye = 1, .sebep = CoinSebebi::StarCoin});
    record.coin.Raise({.miktar = 2, .bakiye = 3, .sebep = CoinSebebi::Gift});
    record.skor.Raise({.eklenen = 50, .toplam = 50});
    EXPECT_EQ(M(1).missionYapilanMiktar, 3) << "the score is not a coin";
    EXPECT_EQ(M(0).missionYapilanMiktar, 0);
}

}  // namespace
