// The run manager: switches the play field with the menu state, lays out the first circles,
// applies the level bonuses, adds up the score, celebrates a new record, runs the death
// sequence and continues a run on its last circle.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Links.h"
#include "game/core/PerApp.h"
#include "game/gameplay/RunEkranlari.h"
#include "game/screens/OyunKapisi.h"
#include "game/state/AudioController.h"

class DaireController;
class Hareket;
class CameraAspect;
class DaireAnimasyonlariManager;
class AtisController;
class HayaletKod;

/// The view as the main camera measured it, for the current App (-1: not measured yet).
struct ManagerGorus {
    float cameraSize = -1;
    float cameraAspect = -1;
};

/// The run as the screens see it (IOyunKapisi): registered while it lives.
class Manager : public engine::Component, public IOyunKapisi {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static inline Manager* instance = nullptr;
    /// Half the visible height and the aspect of the view; measured by the camera when it is
    /// made and again after the screen changes size; each App has its own.
    static inline Kivra::PerAppValue<&ManagerGorus::cameraSize> CameraSize;
    static inline Kivra::PerAppValue<&ManagerGorus::cameraAspect> CameraAspect;

    DaireController* daireController = nullptr;
    int oyuniciScore = 0;
    int levelCoinSans = 25;
    int highscoreCek = 0;
    Hareket* player = nullptr;
    /// The in-run HUD (inGameCanvasManagerKod; the HUD is built on the run).
    IRunHud* igCanvasErisim = nullptr;
    /// The main menu's root, wired by the scene builder (gameplay does not include screens/).
    engine::Node* anaMenuCanvas = nullptr;
    engine::Node* puanText3D = nullptr;
    /// The game-over flow (YandinPanelKod; built on the run and the HUD).
    IYandinAkisi* yandinPanelKod = nullptr;
    ::CameraAspect* cameraAspect = nullptr;
    DaireAnimasyonlariManager* daireAnimasyonlariManager = nullptr;
    AtisController* atisController = nullptr;
    bool isDead = false;
    bool OyunIcıRekorTextAcildi = false;
    bool YeniHighScore = false;
    /// Makes one confetti burst at a world point turned by `degrees`.
    std::function<void(engine::Vec2 at, float degrees)> confettiEffectLeftTemplate;
    engine::ParticleSystem* yandinParticle = nullptr;
    AudioController* sfx_playerDead = nullptr;
    /// The daily run's ghost and recorder; may be absent.
    HayaletKod* hayalet = nullptr;

    void MenuStateSwitch() override;
    bool OyuncuYandiMi() const override { return isDead; }
    void PauseResumeAc_Kapat() override { igCanvasErisim->PauseResumeAc_Kapat(); }
    Hareket* GetPlayer() const { return player; }
    void LevelAyarlari();
    void OyuniciScoreArtir(int eklenecekScore);
    /// A landing on a new circle: counted for this run and in the record (the tap hint).
    void InisYapildi();
    /// Landings on new circles in this run.
    int turInisSayisi = 0;
    /// Coins the run's star coins paid (the game-over screens show them).
    int turCoin = 0;
    void YANDIN();
    void KaldiginYerdenDevamEt();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ConfettiEfectBaslat();
};
