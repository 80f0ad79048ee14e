// Scenes of the real game set up for a look: the checks that compare them with stored
// pictures and the program that writes the pictures for people (tests/pictures) stage them
// the same way.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/services/LocalGameServices.h"
#include "game/ads/AdMobManager.h"
#include "game/gameplay/AtisController.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/ShopManagerUI.h"
#include "game/screens/UIManager.h"
#include "game/state/GooglePlayServiceManager.h"
#include "tests/support/GameRun.h"

namespace runtest {

/// A plain landing, then the camera settles; the circles above are brought into view with
/// their obstacles, so the frame shows the theme's sky, planets, balls and arcs.
inline void RunWithObstacles(GameRun& g) {
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    g.ClearObstacles();
    ASSERT_TRUE(g.JumpTo(g.next(), 0.4f));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_TRUE(g.WaitRecycled());
    g.Seconds(0.6f);
    const float c = g.camera().node().position().y;
    const engine::Vec2 spots[] = {{-1.2f, c + 1.4f}, {1.3f, c + 4.6f}};
    int spot = 0;
    for (int i = 0; i < DaireController::daireListSayisi; ++i) {
        if (i == g.current()) continue;
        g.PlacePlanet(i, spots[spot]);
        GezegenKod& p = g.planet(i);
        p.engelHiz = 0;
        if (spot == 0) {
            // Two balls on the lower circle's orbit.
            p.topEngeller->SetActive(true);
            for (int k = 0; k < 2; ++k) {
                engine::Node& ball = *p.topEngel(k);
                const float a = (k == 0 ? 40.0f : 220.0f) * 3.14159265f / 180.0f;
                ball.SetLocalPosition({1.6f * std::sin(a), 1.6f * std::cos(a), 0});
                ball.SetActive(true);
            }
        } else {
            // An arc over the upper one.
            p.yayEngeller->SetActive(true);
            p.yayEngel(0)->SetActive(true);
        }
        ++spot;
    }
    g.Frames(2);
}

enum class Moment { GreatShotLanding, MidFlight };

/// Brings the circles the character is not on into the upper view, each with two balls on
/// its orbit (for the picture only: the frame is taken before anything moves again).
inline void ShowObstacles(GameRun& g) {
    const float c = g.camera().node().position().y;
    // The nearer one goes to the side away from the landing circle and its texts.
    const float side = g.planetPos(g.current()).x > 0 ? -1.0f : 1.0f;
    const engine::Vec2 spots[] = {{side * 1.3f, c + 1.0f}, {-side * 1.1f, c + 4.3f}};
    int spot = 0;
    for (int i = 0; i < DaireController::daireListSayisi; ++i) {
        if (i == g.current()) continue;
        g.PlacePlanet(i, spots[spot++]);
        GezegenKod& p = g.planet(i);
        p.topEngeller->SetActive(true);
        for (int k = 0; k < 2; ++k) {
            engine::Node& ball = *p.topEngel(k);
            const float a = (k == 0 ? 35.0f : 215.0f) * 3.14159265f / 180.0f;
            ball.SetLocalPosition({1.6f * std::sin(a), 1.6f * std::cos(a), 0});
            ball.SetActive(true);
        }
    }
}

/// A run steered to a chosen moment: a plain landing, then a great shot; caught at the great
/// shot's landing (ring, flash, particles, the word), or on the quick jump that follows it
/// (the trail, the texts still floating).
inline void Compose(GameRun& g, Moment m) {
    g.StartRun();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    g.ClearObstacles();
    ASSERT_TRUE(g.JumpTo(g.next(), 0.55f));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_TRUE(g.WaitRecycled());
    g.Seconds(0.3f);
    ASSERT_TRUE(g.JumpTo(g.next(), 0.0f, 3.4f, GameRun::Others::Keep));
    ASSERT_TRUE(g.WaitLanding());
    ASSERT_EQ(g.atis().atisDurum(), AtisDurum::komboAtis);
    if (m == Moment::GreatShotLanding) {
        g.Frames(9);
    } else {
        ASSERT_TRUE(g.JumpTo(g.next(), 0.0f, 2.8f, GameRun::Others::Keep, -0.3f, 2.2f));
        ASSERT_TRUE(g.player().seriAtisTimerActive()) << "a quick jump draws the trail";
        g.Frames(14);
    }
    ShowObstacles(g);
}

/// `def` on a simulated ad network that fills every load, or none.
inline GameRunDef WithAdNetwork(GameRunDef def, double fill) {
    def.settings = [fill](BuildSettings& s) {
        s.Set(BuildSettings::kSimulatedAdFillRate, std::to_string(fill));
        s.Set(BuildSettings::kSimulatedAdLoadDelayMs, "300");
    };
    return def;
}

/// A run that dies with `score` points after a stored best of `best`; with `ad`, once the
/// continue advertisement has loaded.
inline void Die(GameRun& g, int score, int best, bool ad = false) {
    g.StartRun();
    if (::testing::Test::HasFatalFailure()) return;
    if (ad) {
        ASSERT_TRUE(g.FramesUntil(
            [] {
                return AdMobManager::instance() &&
                       AdMobManager::instance()->_devamEtRewardedAdReklamVarMi();
            },
            600));
    }
    GameManager::instance()->gData.highscore = best;
    g.manager().oyuniciScore = score;
    inGameCanvasManagerKod::erisim->scoreYazdir(score);
    g.Seconds(0.3f);
    g.manager().YANDIN();
}

inline ShopManagerUI* Shop() {
    return dynamic_cast<ShopManagerUI*>(AdressableKontrol::erisim()->shopManagerUI.Get());
}

inline void SetCoins(int n) {
    GameData& d = GameManager::instance()->gData;
    std::int32_t delta = n - d.Altin();
    d.CoinArtir(delta);
}

/// The shop open on its character tab, with character 2 bought and character 4 in use, and a
/// balance of 1250 coins.
inline ShopManagerUI& OpenStockedShop(GameRun& g) {
    g.WaitMenu();
    AdressableKontrol::erisim()->ShopCanvasREF_OlusturSil(true);
    ShopManagerUI* ui = Shop();
    EXPECT_TRUE(g.FramesUntil(
        [ui] { return ui->shopManager->karakterListesiBitti() && !ui->isBackButonTweenBekle(); },
        120));
    SetCoins(100000);
    for (int i : {1, 3}) {
        g.Frames(1);
        static_cast<karakterItemKod*>(
            ui->shopManager->GETShopItemAcKapatIndex(ShopItemType::karakterItem, i))
            ->karakterSec();
    }
    SetCoins(1250);
    g.Frames(30);
    return *ui;
}

/// The shop's theme tab, its covers rastered.
inline void ShopThemes(GameRun& g, ShopManagerUI& ui) {
    ui.temaShopAc();
    EXPECT_TRUE(g.FramesUntilWorker([&ui] { return ui.shopManager->temaListesiBitti(); }));
    g.Frames(20);
}

inline engine::LocalGameServices& LocalBoards() {
    return *dynamic_cast<engine::LocalGameServices*>(engine::GameServices::Current());
}

/// Frames while the boards' thread catches up.
inline void SettleBoards(GameRun& g, int frames = 6) {
    for (int i = 0; i < frames; ++i) {
        LocalBoards().Flush();
        g.Frames(1);
    }
}

/// The first menu with the name screen up (sign-in on); `name` typed over the suggestion.
inline void TypeName(GameRun& g, const std::string& name) {
    engine::Input& input = *engine::Input::Current();
    for (int i = 0; i < 30; ++i) input.TextBackspace();
    input.TypeText(name);
    g.Frames(2);
}

/// Signed in as Ada with two best scores and three totals on the boards.
inline void FillBoards(GameRun& g) {
    g.WaitMenu();
    SettleBoards(g);
    // Signed in under a made name at the start; the player picks one of their own.
    ASSERT_TRUE(LocalBoards().IsAuthenticated());
    LocalBoards().ManuallyAuthenticate(nullptr);
    SettleBoards(g);
    TypeName(g, "Ada");
    engine::Input::Current()->TextSubmit();
    SettleBoards(g);
    ASSERT_TRUE(LocalBoards().IsAuthenticated());
    for (int s : {38, 124}) GooglePlayServiceManager::SendHighScoreGoogle(s);
    for (int s : {240, 810, 1960}) GooglePlayServiceManager::SendTotalScoreGoogle(s);
    SettleBoards(g, 20);
}

inline void OpenBoards(GameRun& g) {
    UIManager::instance()->ShowGoogleLeaderboardUIButton();
    SettleBoards(g, 30);
}

}  // namespace runtest
