// What the run manager tells the screens of a run. The in-run HUD and the game-over flow are
// built on the run (they read its score, its camera, its manager), so the run reaches them only
// through these interfaces, which they implement.
#pragma once

/// The in-run HUD as the run manager drives it.
class IRunHud {
  public:
    /// Shows the HUD while a run plays and hides it in the menu.
    virtual void RunHudGoster(bool gorunsunMu) = 0;
    virtual void scoreYazdir(int oyuniciScore) = 0;
    virtual void OyunIcıRekorTextAcTween() = 0;
    virtual void OyunIcıRekorTextKapatTween() = 0;
    /// Pauses a live run with the pause screen closed, else resumes an open one.
    virtual void PauseResumeAc_Kapat() = 0;

  protected:
    ~IRunHud() = default;
};

/// The game-over flow as the run manager starts it.
class IYandinAkisi {
  public:
    /// The character died: the flow starts when its panel is live (a scene may have none).
    virtual void RunBitti() = 0;

  protected:
    ~IYandinAkisi() = default;
};
