/*
 * Runs one game from the menu switch to death and continue, passing each event on to the circles,
 * the player, the HUD and the saved data. Awake claims the single instance and applies the level
 * bonuses, and Start takes a copy of the high score before the first MenuStateSwitch.
 * OyuniciScoreArtir then compares the growing score with that copy. YANDIN's steps are
 * order-dependent: the daily result and the high score are settled before the game-over flow
 * starts. KaldiginYerdenDevamEt undoes the death without resetting the score.
 */
#include "game/gameplay/Manager.h"

#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/HayaletKod.h"
#include "game/rewards/GunlukKosu.h"
#include "game/state/GameManager.h"
#include "game/state/RunStats.h"
#include "game/state/Settings.h"

void Manager::Awake() {
    // A second Manager destroys itself before it registers or adds the level bonuses, so the
    // player's speed is not raised twice.
    if (instance && instance != this) {
        node().Destroy();
        return;
    }
    instance = this;
    Kaydet(this);
    LevelAyarlari();
}

void Manager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the Manager that is still in use.
    if (instance == this) instance = nullptr;
    KaydiSil(this);
}

void Manager::LevelAyarlari() {
    levelCoinSans = 25;
    GameManager* gm = GameManager::instance();
    const int level = gm ? gm->gData.level : 0;
    if (level >= 1 && level <= 5) {
        // Level 3 adds 6 to the turning speed and makes levelCoinSans 31; a level outside 1 to 5
        // adds nothing. The speed is added to whatever is there, while levelCoinSans restarts from
        // 25, so calling this again would stack only the speed.
        player->PlayerDonusHizi += 2 * level;
        levelCoinSans += 2 * level;
    }
}

void Manager::Start() {
    GameManager* gm = GameManager::instance();
    highscoreCek = gm ? gm->gData.highscore : 0;
    // With a record under 10 the celebration counts as already shown, so a new player's first few
    // points do not set it off.
    OyunIcıRekorTextAcildi = highscoreCek < 10;
    MenuStateSwitch();
}

void Manager::MenuStateSwitch() {
    GameManager* gm = GameManager::instance();
    // Without a GameManager the state is Loading, which matches neither branch: only the player is
    // told.
    const MenuState state = gm ? gm->menuState : MenuState::Loading;
    if (state == MenuState::Game) {
        anaMenuCanvas->SetActive(false);
        igCanvasErisim->RunHudGoster(true);
        puanText3D->SetActive(true);
        daireController->GameStart();
        daireController->DaireYoksaOlustur();
        igCanvasErisim->scoreYazdir(oyuniciScore);
        ++RunStats::Get().runs;
        if (gm && GunlukKosu::Aktif()) GunlukKosu::KosuBasladi(gm->gData);
    } else if (state == MenuState::MainMenu) {
        anaMenuCanvas->SetActive(true);
        igCanvasErisim->RunHudGoster(false);
        puanText3D->SetActive(false);
        daireController->MainMenu();
    }
    player->MenuStateSwitch();
}

void Manager::OyuniciScoreArtir(int n) {
    if (GameManager* gm = GameManager::instance()) gm->TotalScoreArtir(n);
    oyuniciScore += n;
    if (oyuniciScore > RunStats::Get().bestScore) RunStats::Get().bestScore = oyuniciScore;
    igCanvasErisim->scoreYazdir(oyuniciScore);
    // The score must pass the old record, not equal it: with 50 to beat, 51 celebrates. The flag
    // limits this to once per run, even though later points also exceed the record.
    if (!OyunIcıRekorTextAcildi && highscoreCek >= 10 && oyuniciScore > highscoreCek) {
        OyunIcıRekorTextAcildi = true;
        igCanvasErisim->OyunIcıRekorTextAcTween();
        ConfettiEfectBaslat();
        igCanvasErisim->OyunIcıRekorTextKapatTween();
    }
}

void Manager::InisYapildi() {
    ++turInisSayisi;
    // The saved count stops at the 32-bit maximum, since a signed overflow would be undefined.
    if (GameManager* gm = GameManager::instance())
        if (gm->gData.inisSayisi < std::numeric_limits<std::int32_t>::max()) ++gm->gData.inisSayisi;
}

void Manager::ConfettiEfectBaslat() {
    engine::Camera* main = engine::Camera::Main();
    // Both bursts start at the view's top edge, mirrored about x = 0. With a half height of 5 they
    // sit at x = 2.75 and -2.75, 5 above the camera.
    const float h = CameraSize;
    const float cy = main ? main->node().position().y : 0.0f;
    const float f = 0.25f + h * 0.5f;
    confettiEffectLeftTemplate({f, cy + h}, 90);
    confettiEffectLeftTemplate({-f, cy + h}, 0);
}

void Manager::YANDIN() {
    sfx_playerDead->Play();
    isDead = true;
    ++RunStats::Get().deaths;
    // The position is taken before the player is hidden, and the particles are placed there on
    // their own node.
    const engine::Vec3 at = player->node().position();
    player->node().SetActive(false);
    cameraAspect->CameraShakeYANDIN();
    yandinParticle->node().SetPosition(at);
    yandinParticle->Play();
    GameManager* gm = GameManager::instance();
    // Before the high score's check, whose save then holds the day's best too.
    if (gm && GunlukKosu::Aktif()) {
        // Runs at each death, so a continued run reports its higher score again; the ghost decides
        // from the returned flag whether to keep the track.
        const bool gununEnIyisi = GunlukKosu::KosuBitti(gm->gData, oyuniciScore);
        if (hayalet) hayalet->KosuBitti(oyuniciScore, gununEnIyisi);
    }
    YeniHighScore = gm && gm->SetNewHighScoreCheck(oyuniciScore);
    // The run's points and coins are kept at once, not only at the next pause or quit.
    if (gm && !YeniHighScore) gm->SaveGameArkaPlanda();
    // Starts only now, when isDead and YeniHighScore already hold this death's values.
    yandinPanelKod->RunBitti();
    atisController->KomboyuBitirYandınErisim();
    Settings::RunVibrate(0.04f);
}

void Manager::KaldiginYerdenDevamEt() {
    // The circles are restored first, because the player is then placed at the position they
    // report.
    daireController->KaldiginYerdenDevamEt();
    isDead = false;
    player->KaldiginYerdenDevamEtPlayer(daireController->CurrentDairePosition());
}

// hayalet is left out on purpose: it may be absent, and YANDIN checks it for null. The links
// listed here are used without such checks.
void Manager::RequireLinks(engine::LinkCheck& check) const {
    check.Require(daireController, "Manager.daireController");
    check.Require(player, "Manager.player");
    check.Require(igCanvasErisim, "Manager.igCanvasErisim");
    check.Require(anaMenuCanvas, "Manager.anaMenuCanvas");
    check.Require(puanText3D, "Manager.puanText3D");
    check.Require(yandinPanelKod, "Manager.yandinPanelKod");
    check.Require(cameraAspect, "Manager.cameraAspect");
    check.Require(daireAnimasyonlariManager, "Manager.daireAnimasyonlariManager");
    check.Require(atisController, "Manager.atisController");
    check.Require(yandinParticle, "Manager.yandinParticle");
    check.Require(sfx_playerDead, "Manager.sfx_playerDead");
    check.Require(confettiEffectLeftTemplate, "Manager.confettiEffectLeftTemplate");
}
