// The main menu's controller (one per main scene): binds the menu's buttons, starts a run in
// place, shows the daily-mission marker and reaches the exit panel for the back key.
#pragma once

#include <string>

#include "engine/i18n/LocalizedTextBinder.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/core/Singletons.h"
#include "game/screens/ButonKod.h"

class ExitPanelCanvasUI;

class UIManager : public Kivra::SingletonComponent<UIManager> {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    /// The main menu's panel (title, play, the menu's buttons); hidden while settings or the
    /// chest are open, and with the whole menu object when a run starts.
    engine::Canvas* anaPanelCanvas = nullptr;
    ExitPanelCanvasUI* _ExitPanelCanvas = nullptr;
    ButonKod* resetButon = nullptr;
    ButonKod* ayarlarAcButon = nullptr;
    ButonKod* shopAcButon = nullptr;
    ButonKod* dailyMissionAcButon = nullptr;
    /// The best score's label; shown from the first scored run on, in the selected language.
    engine::LocalizedTextBinder* enIyiSkor = nullptr;
    /// The daily-mission marker on the missions button; may be null.
    engine::Node* dailyMissionBildirimImg = nullptr;
    std::string testSceneName = "BOSTESTSCENE";
    /// The marker's bob: its target local height and the length of one bob.
    float moveY = 50;
    float moveDuration = 1.5f;

    /// Bound to the play button: state Game, the menu hidden, and the run starts in this scene.
    void playGame();
    /// Starts the marker's bob when true, rewinds and stops it when false; shows the marker
    /// exactly when `bildirimVarMi`.
    void DailyMissionBildirimKontrol(bool bildirimVarMi);
    void AnaPanelCanvasAcKapat(bool acilsinMi);
    /// The boards screen of the game services.
    void ShowGoogleLeaderboardUIButton();
    void DarkModeSwitchErisimBtn();
    void TESTSCENEYUKLE();

    /// Where the marker bobs from; zero until its first bob.
    engine::Vec3 bildirimStartPos() const { return bildirimStartPos_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ButonlariAta();
    void BILDIRIMTween();

    engine::Tween bildirimTween;
    engine::Vec3 bildirimStartPos_{};
};
