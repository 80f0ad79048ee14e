// What the menu and the back key ask of the run. The run is built on the screens (its
// pause screen and menu are screens), so the screens reach it through this interface: the run
// manager registers itself while it lives.
#pragma once

#include "game/core/PerApp.h"

class IOyunKapisi {
  public:
    /// The run that lives in this game, or nullptr (the menu's scene is not loaded).
    static IOyunKapisi* Current() { return Kivra::PerApp<Slot>().kapi; }
    /// Called by the run as it wakes and as it goes; clearing another run's entry does nothing.
    static void Kaydet(IOyunKapisi* kapi) { Kivra::PerApp<Slot>().kapi = kapi; }
    static void KaydiSil(IOyunKapisi* kapi) {
        if (Kivra::PerApp<Slot>().kapi == kapi) Kivra::PerApp<Slot>().kapi = nullptr;
    }

    /// The character died and the game-over flow owns the screen.
    virtual bool OyuncuYandiMi() const = 0;
    /// Shows the play field or the menu for the game manager's menu state.
    virtual void MenuStateSwitch() = 0;
    /// Pauses a live run with the pause screen closed, else resumes an open one.
    virtual void PauseResumeAc_Kapat() = 0;

  protected:
    ~IOyunKapisi() = default;

  private:
    struct Slot {
        IOyunKapisi* kapi = nullptr;
    };
};
