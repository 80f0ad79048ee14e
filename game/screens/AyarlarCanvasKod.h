// The settings screen's frame: its own canvas over the menu or the paused run, fading in and
// out on the real clock, with four switches, the language and privacy buttons and a close
// button. While it is open the main menu's panel is hidden.
#pragma once

#include "engine/scene/Scene.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/screens/SettingsAdapters.h"
#include "game/screens/SwitchToggle.h"
#include "game/state/GameSettingsKod.h"

/// One switch of the screen: the toggle (its whole row) and its look.
struct AyarAnahtari {
    engine::Toggle* toggle = nullptr;
    SwitchToggle* gorunum = nullptr;
};

/// On the screen's canvas node, next to its GameSettingsKod. Its controls are children of the
/// node, so they live as long as it does.
class AyarlarCanvasKod : public CanvasBackStackBaseWithFadeEffect {
  public:
    /// Bound to the screen's own controls.
    void AyarlarCanvasAc_Kapa(bool acilsinMi) { CanvasAC_KAPAT(acilsinMi); }

    engine::CanvasGroup* icerik() const { return altCg.Get(); }

    GameSettingsKod* settingsKod = nullptr;
    AyarAnahtari sesAnahtari, titresimAnahtari, karanlikAnahtari, azHareketAnahtari,
        hayaletAnahtari;
    ButonKod* dilButton = nullptr;
    ButonKod* gizlilikButton = nullptr;
    ButonKod* kapatButton = nullptr;

    /// The adapters GameSettingsKod works through; they live as long as the screen.
    SettingsToggleAdapter sesAdapter, titresimAdapter, karanlikAdapter;
    SettingsButtonAdapter dilAdapter, gizlilikAdapter;

  protected:
    /// Shows the stored settings before anything listens, so building makes no click.
    void Awake() override {
        GosterAyarlari();
        CanvasBackStackBaseWithFadeEffect::Awake();
    }
    /// Shows the stored settings without running any handler, fades in, hides the main panel.
    void CanvasAC() override;
    /// Fades out and shows the main panel again; the screen is released after the fade unless
    /// the loader keeps it.
    void CanvasKAPAT() override;

  private:
    void GosterAyarlari();
};

/// Builds the hidden settings screen as a root of `scene` and wires it to GameSettingsKod and
/// the reduced-motion setting.
AyarlarCanvasKod& BuildAyarlarCanvas(engine::Scene& scene, int sortOrder = 20);
