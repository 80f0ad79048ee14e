#include "game/gameplay/Manager.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/ads/YandinPanelKod.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/RunStats.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/state/GameManager.h"
#include "game/state/Settings.h"

void Manager::Awake() {
    if (instance && instance != this) {
        node().Destroy();
        return;
    }
    instance = this;
    LevelAyarlari();
}

void Manager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Manager::LevelAyarlari() {
    levelCoinSans = 25;
    GameManager* gm = GameManager::instance();
    const int level = gm ? gm->gData.level : 0;
    if (level >= 1 && level <= 5) {
        if (player) player->PlayerDonusHizi += 2 * level;
        levelCoinSans += 2 * level;
    }
}

void Manager::Start() {
    GameManager* gm = GameManager::instance();
    highscoreCek = gm ? gm->gData.highscore : 0;
    OyunIcıRekorTextAcildi = highscoreCek < 10;
    MenuStateSwitch();
}

void Manager::MenuStateSwitch() {
    GameManager* gm = GameManager::instance();
    const MenuState state = gm ? gm->menuState : MenuState::Loading;
    if (state == MenuState::Game) {
        if (anaMenuCanvas) anaMenuCanvas->SetActive(false);
        if (igCanvasErisim) igCanvasErisim->node().SetActive(true);
        if (puanText3D) puanText3D->SetActive(true);
        if (daireController) {
            daireController->GameStart();
            daireController->DaireYoksaOlustur();
        }
        if (igCanvasErisim) igCanvasErisim->scoreYazdir(oyuniciScore);
        ++RunStats::Get().runs;
    } else if (state == MenuState::MainMenu) {
        if (anaMenuCanvas) anaMenuCanvas->SetActive(true);
        if (igCanvasErisim) igCanvasErisim->node().SetActive(false);
        if (puanText3D) puanText3D->SetActive(false);
        if (daireController) daireController->MainMenu();
    }
    if (player) player->MenuStateSwitch();
}

void Manager::OyuniciScoreArtir(int n) {
    if (GameManager* gm = GameManager::instance()) gm->TotalScoreArtir(n);
    oyuniciScore += n;
    if (oyuniciScore > RunStats::Get().bestScore) RunStats::Get().bestScore = oyuniciScore;
    if (igCanvasErisim) igCanvasErisim->scoreYazdir(oyuniciScore);
    if (!OyunIcıRekorTextAcildi && highscoreCek >= 10 && oyuniciScore > highscoreCek) {
        OyunIcıRekorTextAcildi = true;
        if (igCanvasErisim) igCanvasErisim->OyunIcıRekorTextAcTween();
        ConfettiEfectBaslat();
        if (igCanvasErisim) igCanvasErisim->OyunIcıRekorTextKapatTween();
    }
}

void Manager::ConfettiEfectBaslat() {
    if (!confettiEffectLeftTemplate) return;
    engine::Camera* main = engine::Camera::Main();
    const float h = CameraSize;
    const float cy = main ? main->node().position().y : 0.0f;
    const float f = 0.25f + h * 0.5f;
    confettiEffectLeftTemplate({f, cy + h}, 90);
    confettiEffectLeftTemplate({-f, cy + h}, 0);
}

void Manager::YANDIN() {
    if (sfx_playerDead) sfx_playerDead->Play();
    isDead = true;
    ++RunStats::Get().deaths;
    engine::Vec3 at{};
    if (player) {
        at = player->node().position();
        player->node().SetActive(false);
    }
    if (cameraAspect) cameraAspect->CameraShakeYANDIN();
    if (yandinParticle) {
        yandinParticle->node().SetPosition(at);
        yandinParticle->Play();
    }
    GameManager* gm = GameManager::instance();
    YeniHighScore = gm && gm->SetNewHighScoreCheck(oyuniciScore);
    if (yandinPanelKod && yandinPanelKod->isActiveAndEnabled())
        yandinPanelKod->StartRoutine(yandinPanelKod->YandinFonksiyonRoutine());
    if (atisController) atisController->KomboyuBitirYandınErisim();
    Settings::RunVibrate(0.04f);
}

void Manager::KaldiginYerdenDevamEt() {
    if (daireController) daireController->KaldiginYerdenDevamEt();
    isDead = false;
    if (player && daireController)
        player->KaldiginYerdenDevamEtPlayer(daireController->CurrentDairePosition());
}
