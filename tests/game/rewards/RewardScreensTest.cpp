// The missions, chest and gift screens in the real game, headless, opened from the main menu:
// the card follows play and claims, the chain's end shows its countdown, three keys open the
// chest, a key opens one cell, and the gift's five taps pay 17 coins. With YORUNGE_SHOT_DIR
// set, each state is also written there as PNG at 1080x2340 (both languages, dark mode).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/DataAsset.h"
#include "engine/ui/Label.h"
#include "game/hud/GlobalUIManager.h"
#include "game/layout/GameScenes.h"
#include "game/rewards/ChestManager.h"
#include "game/rewards/DailyMissionsManager.h"
#include "game/rewards/HediyeCoinManager.h"
#include "game/rewards/WorldTimeAPI.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/RewardsGame.h"

namespace {

using namespace engine;
using Durum = MissionAktiflikDurumu;
using runtest::Finish;
using runtest::RewardsGame;

// Drives the reward screens as a player would. Each test starts its own RewardsGame and confirms
// the menu is up before it taps menu nodes, then lets frames pass so that fades, pulses and flying
// stars can run, and reads the outcome from labels, managers and the coin balance. Screen pointers
// are fetched only after the opening tap and some frames, and they turn null again when a screen
// is released. The balance and the coin counter are separate values: a payment changes the balance
// at once, while the counter catches up as stars land.
TEST(RewardScreens, TheCardFollowsProgressAndEachClaimPaysAndMovesOn) {
    RewardsGame game;
    ASSERT_TRUE(RewardsGame::InMenu());
    DailyMissionManagerSO& chain = game.chain();
    ASSERT_EQ(chain.CurrentMisIndexNo(), 0);
    // The progress is set before the screen exists, so the card has to pick it up on opening and
    // not only follow later changes. Six of fifteen gives the fill 6 / 15 = 0.4 expected below.
    chain.GetCurrentMisData()->YapilanMiktarGuncelle(6);
    game.Tap(game.Menu("GorevlerButton"));
    game.Frames(20);
    DailyMissionsManager* s = game.missions();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->acik());
    DailyMissionsItemKod& card = *s->_currentDailyMissionItemKod;
    EXPECT_EQ(card.missionSinirText->text(), "6/15");
    EXPECT_NEAR(card.missionIlerlemeCubuguFill->fillAmount(), 0.4f, 1e-4);
    EXPECT_FALSE(card.Btn_MisOdulTopla->interactable());
    EXPECT_EQ(s->misBasText->text(), "Daily Mission 1/7");
    EXPECT_EQ(card.missionText->text(), "Land on 15 planets");

    // Finish brings the mission to its target without touching the screen; the card, its claim
    // button and the menu marker get one frame to notice.
    Finish(chain);
    game.Frames(1);
    EXPECT_EQ(card.missionSinirText->text(), "15/15");
    EXPECT_TRUE(card.Btn_MisOdulTopla->interactable());
    EXPECT_TRUE(game.Menu("bildirim").activeSelf()) << "the menu's marker lights";

    // This baseline also serves the second claim. The first mission pays a key and no coins, so
    // before + 11 after two claims holds only if the first left the balance alone.
    const int before = game.coins();
    game.Tap(card.Btn_MisOdulTopla->node());
    EXPECT_EQ(game.chest().GETChestKeySayi(), 1) << "the first mission pays a key";
    EXPECT_EQ(s->misBasText->text(), "Daily Mission 2/7");
    EXPECT_NEAR(s->MisChestIlerlemeCubugu->fillAmount(), 0.173f, 1e-4);
    // The heading and the chest bar are read straight after the tap, but the card changes to the
    // next mission only with its pulse, so its fields are read after these frames.
    game.Frames(30);
    EXPECT_EQ(card.misData, chain.GetCurrentMisData()) << "after the pulse the card shows the next";
    EXPECT_EQ(card.missionSinirText->text(), "0/20");
    EXPECT_FALSE(game.Menu("bildirim").activeSelf());

    EXPECT_TRUE(card.gorevAtlaButon->activeSelf()) << "a mission under way may be skipped";
    Finish(chain);
    game.Frames(1);
    EXPECT_FALSE(card.gorevAtlaButon->activeSelf()) << "a complete mission offers a skip";
    engine::AudioClip* claim = engine::AudioSystem::Current()->FindClip("reward_claim");
    ASSERT_NE(claim, nullptr);
    // The first claim came before this sample, so the test compares the rise in the play count and
    // not its absolute value.
    const int claims = claim->playCount();
    auto* counter = GlobalUIManager::instance();
    // The counter is sampled after a pause, so that movement left from earlier steps does not
    // enter the difference measured below.
    game.Frames(60);
    const int shown = counter->coinTextSimdikiMiktar();
    game.Tap(card.Btn_MisOdulTopla->node());
    EXPECT_EQ(game.coins(), before + 11) << "the second pays eleven coins";
    EXPECT_EQ(claim->playCount(), claims + 1) << "the claim is heard";
    // This must be read right after the tap: the balance already holds the eleven coins, while the
    // counter still lags until the stars land.
    EXPECT_LT(counter->coinTextSimdikiMiktar(), shown + 11)
        << "the coins arrive at once instead of flying as stars";
    game.Frames(150);
    EXPECT_EQ(counter->coinTextSimdikiMiktar(), shown + 11) << "every star reached the counter";
    // The chain now stands at its third mission, which has no progress. The unchanged balance
    // proves that the tap was ignored.
    game.Tap(card.Btn_MisOdulTopla->node());
    EXPECT_EQ(game.coins(), before + 11) << "a claim of an incomplete mission pays nothing";
}

TEST(RewardScreens, TheLastClaimShowsTheCountdownAndThreeKeysOpenTheChest) {
    RewardsGame game;
    ASSERT_TRUE(RewardsGame::InMenu());
    DailyMissionManagerSO& chain = game.chain();
    game.Tap(game.Menu("GorevlerButton"));
    game.Frames(20);
    DailyMissionsManager* s = game.missions();
    ASSERT_NE(s, nullptr);
    DailyMissionsItemKod& card = *s->_currentDailyMissionItemKod;
    // One round per mission of the chain. The frame after Finish lets the claim button become
    // active, and the 30 frames after the tap let the card move on before the next round uses it.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        Finish(chain);
        game.Frames(1);
        game.Tap(card.Btn_MisOdulTopla->node());
        game.Frames(30);
    }
    // An index of -1 means that no mission is current: the chain waits for its countdown, and the
    // completed panel takes the place of the card.
    EXPECT_EQ(chain.CurrentMisIndexNo(), -1);
    EXPECT_TRUE(chain.isSureDevamEdiyorMu());
    EXPECT_TRUE(s->misCompletedPanel->activeSelf());
    EXPECT_FALSE(s->kart->activeSelf());
    EXPECT_EQ(s->misBasText->text(), "All missions done");
    // The countdown started at the last claim and has run for some frames, so twelve hours have
    // already dropped to eleven hours and some minutes.
    EXPECT_EQ(s->CountDownSayac->Txt_countdownSayac->text().substr(0, 2), "11") << "twelve hours";
    EXPECT_NEAR(s->MisChestIlerlemeCubugu->fillAmount(), 0, 1e-4);
    EXPECT_EQ(game.chest().GETChestKeySayi(), 3);
    ASSERT_TRUE(s->sandikAcButon->node().activeInHierarchy());

    // Opening the chest from here releases the missions screen, so s and card must not be used
    // after these frames.
    game.Tap(s->sandikAcButon->node());
    game.Frames(30);
    EXPECT_FALSE(game.missions()) << "closed and released";
    ChestManager* c = game.chestScreen();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->acik());
}

TEST(RewardScreens, EachKeyOpensOneCellAndItsCoinsAndThenTheBackButtonComes) {
    RewardsGame game;
    ASSERT_TRUE(RewardsGame::InMenu());
    // Keys are given directly, which keeps this test independent of the missions that normally pay
    // them.
    game.chest().SETChestKeySayi(3);
    game.Tap(game.Menu("SandikButton"));
    game.Frames(20);
    ChestManager* c = game.chestScreen();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->cells.size(), 12u);
    EXPECT_TRUE(c->BackButonTiklamaEngelle());
    EXPECT_FALSE(c->chestCanvasGeriButon->node().activeSelf());
    game.Frames(150);  // the cells' pulses
    const int before = game.coins();
    engine::AudioClip* box = engine::AudioSystem::Current()->FindClip("reward_chest");
    ASSERT_NE(box, nullptr);
    const int boxes = box->playCount();
    int paid = 0;
    // Four taps against three keys: the first three cells open and the fourth stays shut. Prizes
    // are read from the cells' own labels, so the test needs no fixed amounts; labels of 10, 15
    // and 20 would make paid 45 and require before + 45 coins.
    for (int i = 0; i < 4; ++i) {
        game.Tap(c->cells[static_cast<std::size_t>(i)]->node());
        if (c->cells[static_cast<std::size_t>(i)]->chestAcildiMi)
            paid += std::stoi(c->cells[static_cast<std::size_t>(i)]->chestOdulMiktariText->text());
    }
    EXPECT_TRUE(c->cells[2]->chestAcildiMi);
    EXPECT_FALSE(c->cells[3]->chestAcildiMi) << "no key for a fourth";
    EXPECT_EQ(box->playCount(), boxes + 3) << "each box opened is heard";
    EXPECT_EQ(game.chest().GETChestKeySayi(), 0);
    EXPECT_EQ(game.coins(), before + paid);
    EXPECT_GE(paid, 30);
    EXPECT_TRUE(c->anahtarYokNotu->activeSelf());
    // Spending the last key does not free the back button at once; it stays blocked until its
    // delay has passed, which the next 150 frames outlast.
    EXPECT_TRUE(c->BackButonTiklamaEngelle());
    game.Frames(150);
    EXPECT_FALSE(c->BackButonTiklamaEngelle()) << "the back button is shown 2.3 s later";
    EXPECT_TRUE(c->chestCanvasGeriButon->node().activeSelf());
}

TEST(RewardScreens, TheGiftStartsItsTimerAndFiveTapsPaySeventeen) {
    RewardsGame game;
    ASSERT_TRUE(RewardsGame::InMenu());
    const int before = game.coins();
    game.Tap(game.Menu("HediyeButton"));
    game.Frames(10);
    // Opening the gift waits for a time request, so the pointer means nothing until the network
    // has answered or given up.
    game.WaitNetwork();
    HediyeCoinManager* g = game.gift();
    ASSERT_NE(g, nullptr) << "a new period opens the gift";
    ASSERT_TRUE(g->acik());
    EXPECT_TRUE(g->BackButonTiklamaEngelle());
    Node& daire = *runtest::FindDeep(g->node(), "daire");
    for (int i = 0; i < 5; ++i) {
        game.Tap(daire);
        game.Frames(3);
    }
    EXPECT_EQ(game.coins(), before + 17);
    EXPECT_EQ(g->coinStarHediyeMiktarText->text(), "+17 coins") << "the gift shows what it gave";
    // An exact count works here because this game is new and its gift has burst once.
    EXPECT_EQ(engine::AudioSystem::Current()->FindClip("reward_gift")->playCount(), 1)
        << "the burst is heard";
    EXPECT_GT(g->coinStarHediyeMiktarText->color().a, 0.9f);
    // The closing burst releases the screen during these frames, so g must not be read below.
    game.Frames(90);
    EXPECT_FALSE(game.gift()) << "the burst closes and releases the gift";
    Node& button = game.Menu("HediyeButton");
    EXPECT_TRUE(runtest::FindDeep(button, "sayac")->activeSelf())
        << "the button shows the time left";
    game.Tap(button);
    // Without this wait the check could pass merely because a late answer had not yet opened the
    // gift.
    game.WaitNetwork();
    EXPECT_FALSE(game.gift()) << "nothing while the timer runs";
}

// The word under a menu icon is part of its button: a tap on it opens the screen.
TEST(RewardScreens, ATapOnTheCaptionUnderAMenuIconOpensItsScreen) {
    RewardsGame game;
    ASSERT_TRUE(RewardsGame::InMenu());
    // The caption is looked up beneath the button, and the tap aims at the caption itself, so the
    // press has to reach the button through its child.
    Node* caption = runtest::FindDeep(game.Menu("GorevlerButton"), "yazi");
    ASSERT_NE(caption, nullptr);
    game.Tap(*caption);
    game.Frames(20);
    ASSERT_NE(game.missions(), nullptr);
    EXPECT_TRUE(game.missions()->acik());
}

// Quick taps keep coming as the gift bursts and closes: the ones made while it goes away land
// nowhere, not on the Play button that shows again under them; a tap after that plays.
TEST(RewardScreens, TapsMadeAsTheGiftClosesNeverStartARunAndTheNextTapDoes) {
    RewardsGame game;
    ASSERT_TRUE(RewardsGame::InMenu());
    game.Tap(game.Menu("HediyeButton"));
    game.Frames(10);
    game.WaitNetwork();
    ASSERT_NE(game.gift(), nullptr);
    Node& daire = *runtest::FindDeep(game.gift()->node(), "daire");
    for (int i = 0; i < 5; ++i) game.Tap(daire);
    // The screen closes at some frame of the burst; the player taps on in its rhythm, at the
    // place the Play button takes again.
    Node& play = game.Menu("PlayButton");
    int afterClose = 0;
    // The loop ends after three taps made with the gift gone; if it is first found gone at round
    // 40, rounds 40, 41 and 42 count. The limit of 200 keeps a gift that never closes from hanging
    // the test.
    for (int frame = 0; frame < 200 && afterClose < 3; ++frame) {
        // Sampled before the tap, so a tap that began while the gift was still open is not counted
        // as one made after closing.
        const bool open = game.gift() != nullptr;
        game.Tap(play);
        if (!open) ++afterClose;
        ASSERT_EQ(GameManager::instance()->menuState, MenuState::MainMenu)
            << "a tap passed through the closing gift and started a run (tap " << frame << ")";
    }
    ASSERT_EQ(afterClose, 3) << "the gift never closed";
    // Once this pause is over the same tap must start a run, which shows that the earlier ones
    // were aimed at a working button and were held back on purpose.
    game.Frames(30);
    game.Tap(play);
    game.Frames(2);
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game)
        << "a tap once the gift has gone plays";
}

// Quitting after two of the five taps: the gift's 17 coins were credited when it opened, so
// the save holds them all and a fresh process of the game reads them; the counter meanwhile
// showed only the coins whose stars had landed.
TEST(RewardScreens, QuittingHalfwayThroughTheGiftKeepsAllItsCoins) {
    // The optional lets the test choose when the game object goes: Quit ends play, and reset
    // follows only after the second process has used the data folder.
    std::optional<RewardsGame> game(std::in_place);
    const int before = game->coins();
    game->Tap(game->Menu("HediyeButton"));
    game->Frames(10);
    game->WaitNetwork();
    ASSERT_NE(game->gift(), nullptr);
    EXPECT_EQ(game->coins(), before + 17) << "credited with the started timer";
    auto* counter = GlobalUIManager::instance();
    ASSERT_NE(counter, nullptr);
    // No taps are made in this time, so the counter has to stay at its old value although the
    // balance already includes the gift.
    game->Frames(40);
    EXPECT_EQ(counter->coinTextSimdikiMiktar(), before) << "held back until the taps show them";
    Node& daire = *runtest::FindDeep(game->gift()->node(), "daire");
    for (int i = 0; i < 2; ++i) {
        game->Tap(daire);
        game->Frames(3);
    }
    game->Frames(90);
    // Two taps reveal 4 of the 17 coins, so the counter trails the balance by 13 when the player
    // leaves.
    EXPECT_EQ(counter->coinTextSimdikiMiktar(), before + 4) << "two taps' stars landed";
    EXPECT_EQ(game->coins(), before + 17);

    // The player leaves with three taps to go; a fresh process reads the save.
    const std::filesystem::path data = game->dataDir();
    testutil::TempFolder out;
    // Quitting comes before the launch, so the two games do not run on one save at the same time.
    game->Quit();
    const std::filesystem::path dump = out.path() / "state.json";
    const std::string cmd =
        "YORUNGE_WORLD_TIME_HOST=127.0.0.1:9 SDL_AUDIODRIVER=dummy "
        "YORUNGE_GAME_SERVICES_SIGN_IN=off " +
        std::string(YORUNGE_BINARY) + " --headless --frames 120 --data-dir '" + data.string() +
        "' --dump-state '" + dump.string() + "' > '" + (out.path() / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto state = nlohmann::json::parse(engine::ReadWholeFile(dump).value_or("{}"));
    EXPECT_EQ(state["record"]["_altin"], before + 17);
    // In the new process no gift holds coins back, so the counter starts at the full balance.
    EXPECT_EQ(state["coins_shown"], before + 17);
    game.reset();
}

// The missions card in progress and the chest with three cells open, against stored pictures
// (tests/data/look; YORUNGE_UPDATE_REFERENCES=1 redraws them after an intended change).
TEST(RewardScreens, LookLikeTheirReferences) {
    namespace fs = std::filesystem;
    testutil::TempFolder tmp;
    RewardsGame game({.width = 270, .height = 585, .pictures = true});
    ASSERT_TRUE(RewardsGame::InMenu());
    // An ASSERT inside this lambda leaves only the lambda; the test itself goes on to its next
    // step.
    auto check = [&](const std::string& name) {
        const fs::path frame = tmp / name;
        ASSERT_TRUE(game.app().GetSystem<RenderSystem>()->SaveScreenshot(frame));
        const fs::path reference = fs::path(YORUNGE_TEST_DATA) / "look" / name;
        // The third path sits beside the reference: chest_open_270x585.png gets
        // chest_open_270x585.actual.png.
        testutil::ExpectMatchesReference(frame, reference,
                                         fs::path(reference).replace_extension(".actual.png"));
    };
    game.chain().GetCurrentMisData()->YapilanMiktarGuncelle(6);
    game.Tap(game.Menu("GorevlerButton"));
    game.Frames(30);
    check("missions_progress_270x585.png");
    game.missions()->DailyMissionCanvasAC_KAPAT(false);
    game.Frames(30);
    game.chest().SETChestKeySayi(3);
    game.Tap(game.Menu("SandikButton"));
    game.Frames(150);
    ChestManager* c = game.chestScreen();
    ASSERT_NE(c, nullptr);
    for (int i : {1, 6, 11}) game.Tap(c->cells[static_cast<std::size_t>(i)]->node());
    // Longer than the wait for the back button in the chest test above, so the picture shows the
    // settled screen.
    game.Frames(200);
    check("chest_open_270x585.png");
}

}  // namespace
