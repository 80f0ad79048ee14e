// The quit confirmation of the main menu: opened and closed by the back key with no screen
// open, kept out of the back-button stack itself.
#pragma once

#include "game/screens/CanvasBackStackBase.h"

class ExitPanelCanvasUI : public CanvasBackStackBaseWithFadeEffect {
  public:
    /// Opens the panel when it is hidden, closes it when shown.
    void ExitPanelAc_Kapat();
    /// The panel's two buttons: true quits (the game saves as it does on a pause), false
    /// closes the panel.
    void ExitPanelButonFonksiyon(bool cikisKarari);
};

namespace engine {
class Scene;
}

/// Builds the hidden exit panel as a root of `scene`: a question and the two answers.
ExitPanelCanvasUI& BuildExitPanel(engine::Scene& scene, int sortOrder = 40);
