// The missions, the chest and the gift as a player meets them: a mission in progress, the
// menu's marker, a complete mission, the chain's end, the chest with three cells open, the
// gift cracking and the menu with its timer; both languages, dark mode, a 16:9 phone and a
// tablet.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RewardsGame.h"

namespace {

using runtest::Finish;
using runtest::RewardsDef;
using runtest::RewardsGame;

// Each look plays one game from start to end, and the stages build on each other: the missions
// must be finished before the chest is opened, and the chest closed before the gift. A failed
// ASSERT ends the whole test, so later looks are not drawn.
TEST(Pictures, RewardScreens) {
    const struct {
        const char* locale;
        bool dark;
        int w, h;
    } looks[] = {{"en", false, 1080, 2340},
                 {"tr", false, 1080, 2340},
                 {"en", true, 1080, 2340},
                 {"tr", false, 1080, 1920},
                 {"en", false, 1536, 2048}};
    for (const auto& look : looks) {
        std::string tag = std::string(look.locale) + (look.dark ? "_dark" : "");
        // Sizes other than the 2340-high phone go into the name, as in "tr_1080x1920"; without
        // that the 16:9 phone would overwrite the pictures of the plain "tr" look.
        if (look.h != 2340) tag += "_" + std::to_string(look.w) + "x" + std::to_string(look.h);
        RewardsGame game(RewardsDef{.width = look.w,
                                    .height = look.h,
                                    .locale = look.locale,
                                    .dark = look.dark,
                                    .pictures = true});
        ASSERT_TRUE(RewardsGame::InMenu());
        DailyMissionManagerSO& chain = game.chain();
        chain.GetCurrentMisData()->YapilanMiktarGuncelle(6);
        game.Tap(game.Menu("GorevlerButton"));
        game.Frames(30);
        game.Keep("missions_progress_" + tag + ".png");
        // Closes the missions screen again, so that the next picture shows the menu with its
        // marker.
        game.missions()->DailyMissionCanvasAC_KAPAT(false);
        game.Frames(30);
        // A complete mission lights the menu's marker.
        Finish(chain);
        game.Frames(30);
        game.Keep("menu_marker_" + tag + ".png");
        game.Tap(game.Menu("GorevlerButton"));
        game.Frames(30);
        game.Keep("missions_complete_" + tag + ".png");
        DailyMissionsItemKod& card = *game.missions()->_currentDailyMissionItemKod;
        // The first mission was already finished above, so round 0 just collects its reward.
        // Rounds 1 to 6 finish the next mission and then collect, which makes seven rewards in
        // all.
        for (int i = 0; i < 7; ++i) {
            if (i > 0) Finish(chain);
            game.Frames(1);
            game.Tap(card.Btn_MisOdulTopla->node());
            game.Frames(30);
        }
        game.Frames(70);
        game.Keep("missions_alldone_" + tag + ".png");
        game.Tap(game.missions()->sandikAcButon->node());
        game.Frames(150);
        ChestManager* c = game.chestScreen();
        ASSERT_NE(c, nullptr);
        // Three different cells, counted from 0, are opened before the picture.
        for (int i : {1, 6, 11}) game.Tap(c->cells[static_cast<std::size_t>(i)]->node());
        game.Frames(40);
        game.Keep("chest_open_" + tag + ".png");
        game.Frames(200);
        game.Tap(c->chestCanvasGeriButon->node());
        game.Frames(40);
        game.Keep("menu_after_" + tag + ".png");
        game.Tap(game.Menu("HediyeButton"));
        game.WaitNetwork();
        ASSERT_NE(game.gift(), nullptr);
        // FindDeep's result is dereferenced at once, so the gift screen must hold a node named
        // "daire".
        engine::Node& daire = *runtest::FindDeep(game.gift()->node(), "daire");
        // Three taps leave the gift cracked but still on screen for the picture. The two taps
        // after it make five, and the frames that follow bring back the menu.
        for (int i = 0; i < 3; ++i) {
            game.Tap(daire);
            game.Frames(20);
        }
        game.Keep("gift_crack_" + tag + ".png");
        game.Tap(daire);
        game.Tap(daire);
        game.Frames(80);
        game.Keep("menu_gift_timer_" + tag + ".png");
    }
}

}  // namespace
