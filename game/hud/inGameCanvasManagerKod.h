// The in-run overlay: the run score drawn in the play field with its pop, the short new-record
// banner, the pause button and the pause screen with its settings button, and the two ways out
// of a run (restart and home). Reached through `erisim` while the main scene lives.
#pragma once

#include <functional>
#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/gameplay/RunEkranlari.h"

class Manager;

class inGameCanvasManagerKod : public engine::Component, public IRunHud {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static inline inGameCanvasManagerKod* erisim = nullptr;

    Manager* managerErisim = nullptr;
    /// The pause screen: opened and closed by switching its canvas and hit tester together.
    engine::Canvas* pauseCanvas = nullptr;
    /// An empty label of the HUD canvas that only marks where the score stands on screen.
    engine::Label* puanTextTMP = nullptr;
    /// The visible run score, a text in the play field (so it sorts with the world's sprites).
    engine::WorldText* puanTextTMP3D = nullptr;
    /// The record banner; inactive except while it is shown.
    engine::WorldText* OyunIcıRekorText = nullptr;
    /// The pause button (hidden while paused and by the game-over flow) and the settings
    /// button (shown only while paused).
    engine::Node* pauseButton = nullptr;
    engine::Node* ayarlarButton = nullptr;
    /// True once this run was continued by a rewarded advertisement; a reloaded scene starts
    /// with a new HUD, so it is false again after restart and home.
    bool ReklamIzleDevamKULLANILDI = false;
    /// What the screens layer does for the HUD (it sits above the HUD, so the layout hands
    /// these in): open the settings screen, open the shop, empty the back-button stack.
    std::function<void()> ayarlarCanvasAc;
    std::function<void()> shopCanvasAc;
    std::function<void()> geriYiginiTemizle;

    /// Shows the score: "0" at once; otherwise with a pop whose digits change at its smallest
    /// point. Makes no string and no tween after the first pop.
    void scoreYazdir(int oyuniciScore) override;
    /// Pops the banner in (0 to 1.2 scale, OutBack, 0.4 s; alpha in 0.3 s), once per run.
    void OyunIcıRekorTextAcTween() override;
    /// Fades the banner out after 3 s (0.4 s) and deactivates it.
    void OyunIcıRekorTextKapatTween() override;

    /// Time scale 0, the pause screen open, the pause button hidden, settings shown; not while
    /// already paused or dead.
    void pauseGame();
    /// Only while paused: time scale 1, the pause screen closed, the pause button back.
    void resumeGame();
    /// Pauses a live run with the pause screen closed, else resumes an open one.
    void PauseResumeAc_Kapat() override;
    void RunHudGoster(bool gorunsunMu) override { node().SetActive(gorunsunMu); }
    void PauseButtonAc_Kapat(bool acilsinMi);
    void AyarlarButtonAc_Kapat(bool acilsinMi);
    /// Creates and opens the settings screen (over the pause screen).
    void AyarlarButtonFonk();
    void ShopCanvasAcButon();
    /// Restart after a death: the main scene again, in Game, so a run starts at once.
    void yandinYenidenBasla();
    /// Home: time runs again, the run's score counts as a best if it is one, then the main
    /// scene in MainMenu.
    void anaMenu();

    /// Moves the world score to the anchor label's place on screen, through the main camera;
    /// again whenever the view is refitted (a resized window).
    void PuanYerlestir();

    bool paused() const;
    const std::string& puanText() const { return puanTextStr; }

  protected:
    void Awake() override;
    void Start() override;
    /// Leaving the application (or coming back) always finds a run paused.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    std::string puanTextStr;
    engine::Tween puanTextTMPTween;
    engine::Sequence rekorAcTween;
    engine::Tween rekorKapatTween;
};
