// The in-run overlay: the run score drawn in the play field with its pop, and the short
// new-record banner.
#pragma once

#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"

class Manager;

class inGameCanvasManagerKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static inline inGameCanvasManagerKod* erisim = nullptr;

    Manager* managerErisim = nullptr;
    /// The visible run score, a text in the play field.
    engine::WorldText* puanTextTMP3D = nullptr;
    /// The record banner (a text in the play field near the top of the view).
    engine::WorldText* oyunIciRekorText = nullptr;
    /// Whether this run was already continued by a rewarded advertisement.
    bool reklamlaDevamEdildi = false;
    /// The pause screen: shown by switching its canvas and hit tester together; may be null.
    engine::Canvas* pauseCanvas = nullptr;

    /// Stops time and opens the pause screen, unless it is open or the player is dead.
    void pauseGame();
    /// Only while paused: time runs again and the pause screen closes.
    void resumeGame();
    /// Pauses a live run with the pause screen closed, else resumes an open one.
    void PauseResumeAc_Kapat();
    bool paused() const;

    /// Shows the score; from the second score on with a pop that swaps the digits at its
    /// smallest point.
    void scoreYazdir(int oyuniciScore);
    void OyunIcıRekorTextAcTween();
    void OyunIcıRekorTextKapatTween();
    const std::string& puanText() const { return puanTextStr; }

  protected:
    void Awake() override;
    /// Coming back to (or leaving) the application always finds a run paused.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    std::string puanTextStr;
    engine::Tween puanTextTMPTween;
    engine::Sequence rekorTween;
};
