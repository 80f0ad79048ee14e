// The game-over flow: after a death a vignette flash and a 0.6 s wait of real time, then either
// a restart at once (a run that scored 0 or 1) or the play field darkened under the run's score
// with the offer screen (continue by watching an advertisement) or the plain game-over screen,
// and the high-score panel beside them. It carries out the continue, the extra gold, restart and
// home. One per main scene, reached through instance().
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/Singletons.h"
#include "game/gameplay/RunEkranlari.h"
#include "game/state/KayitOlaylari.h"

class FlashGroundKodUI;
class Manager;
class ReklamliYandinCanvasKod;
class ReklamsizYandinCanvasKod;

class YandinPanelKod : public Kivra::SingletonComponent<YandinPanelKod>, public IYandinAkisi {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;

    /// Coins paid by the extra-gold advertisement.
    static constexpr int reklamAltinOdulMiktari = kReklamAltinOdulu;
    /// The score text's sorting order while the backdrop is up: above the backdrop.
    static constexpr int kPuanTextBackdropOrder = 150;
    /// Scores below this restart at once, with no screen.
    static constexpr int kEkransizSkor = 2;
    /// The offer is made only to runs that scored more than this.
    static constexpr int kTeklifSkoru = 10;

    /// Found when the controller is created (the node tagged "managerTag").
    Manager* manager = nullptr;
    /// The panel with the stored best score and the new-record badge; hidden on creation.
    engine::Node* HighScorePanel = nullptr;
    ReklamsizYandinCanvasKod* reklamsizYandinCanvasKod = nullptr;
    ReklamliYandinCanvasKod* reklamliYandinCanvasKod = nullptr;
    engine::Label* highscoreTextTMP = nullptr;
    /// The coins of the run ("+12" beside a coin); may be null.
    engine::Label* turCoinText = nullptr;
    engine::Node* yeniHighSkorImg = nullptr;
    FlashGroundKodUI* YandinFlashGroundVinyet = nullptr;
    /// The dark sheet over the play field behind the screens.
    engine::SpriteRenderer* YandinBgSiyahSprite = nullptr;
    /// The run's score in the play field, kept above the backdrop while it is up.
    engine::WorldText* puanText3D = nullptr;
    int previousPuanText3DsortingOrder = 11;

    /// The sequence after a death; the run manager starts it on this object.
    engine::Routine YandinFonksiyonRoutine();
    /// Starts the same sequence.
    void YandinFonksiyon();
    /// The run manager's death: the sequence, while this panel is live.
    void RunBitti() override {
        if (isActiveAndEnabled()) YandinFonksiyon();
    }
    /// The continue advertisement was watched to its end (main thread). Continues the run once:
    /// a reward for a run that is not dead, was continued already or is being left does nothing.
    void YandinPanelDevamEt_ReklamIzlendi();
    /// The extra-gold advertisement's reward: +25 coins.
    void ReklamIzleAltinKazan_YandinPanel();
    /// Restart: the main scene again in Game.
    void YandinYenidenBaslaBtnErisim();
    /// Home: the main scene again in MainMenu.
    void YandinPanelHomeBtnErisim();
    /// Opens the plain game-over screen.
    void ReklamsizYandinPanelPanelAcErisim();
    /// After a continue: the pause button back, the offer closed, the high-score panel hidden.
    void YandinPanelKapat();

    /// Which screen the choice picks for the current run (for tests and the state dump).
    bool TeklifYapilirMi() const;
    bool backdropAcik() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void YandinPanelAc();
    void HighscoreTextYazdir();
    void YandinBgSiyahSpriteAc();
    void YandinBgSiyahSpriteKapat();

    engine::RoutineHandle routine_;
    engine::Tween rozetTween_;
    /// Restart or home was pressed: the scene is on its way out.
    bool ayriliyor_ = false;
};
