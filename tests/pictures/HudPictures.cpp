// The HUD's screens as a player sees them: a run with its score and record banner, the pause
// screen in light and dark mode, the menu's level bar mid-count, the name screen and the board
// screen in both languages.
#include <gtest/gtest.h>

#include <string>

#include "engine/i18n/Localization.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "tests/pictures/PictureFolder.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

namespace fs = std::filesystem;
using namespace runtest;

TEST(Pictures, Hud) {
    const fs::path out = PictureFolder();
    const int w = 1080, h = 2340;
    {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true});
        g.StartRun();
        g.manager().oyuniciScore = 57;
        inGameCanvasManagerKod::erisim->scoreYazdir(57);
        inGameCanvasManagerKod::erisim->OyunIcıRekorTextAcTween();
        inGameCanvasManagerKod::erisim->OyunIcıRekorTextKapatTween();
        g.Seconds(0.6f);
        g.Shot(out / "hud_run_record.png");
        inGameCanvasManagerKod::erisim->pauseGame();
        g.Frames(10);
        g.Shot(out / "hud_pause_light.png");
    }
    {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true, .darkMode = true});
        g.StartRun();
        inGameCanvasManagerKod::erisim->pauseGame();
        g.Frames(10);
        g.Shot(out / "hud_pause_dark.png");
    }
    {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true});
        g.WaitMenu();
        // The menu again after runs that took the total from 200 to 900.
        GameManager::instance()->lastLevelXpScore = 200;
        GameManager::instance()->gData.totalScore = 900;
        GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
        g.Seconds(2.2f);
        g.Shot(out / "menu_level_bar_counting.png");
    }
    for (const char* lang : {"tr", "en"}) {
        GameRun g({.seed = 12, .width = w, .height = h, .pictures = true, .signIn = true});
        engine::Localization::Current()->SelectCode(lang);
        g.WaitMenu();
        SettleBoards(g, 20);
        g.Shot(out / (std::string("sign_in_") + lang + ".png"));
        FillBoards(g);
        OpenBoards(g);
        g.Shot(out / (std::string("boards_") + lang + ".png"));
    }
}

}  // namespace
