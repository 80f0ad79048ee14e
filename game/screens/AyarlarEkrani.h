// The settings screen's frame: its own canvas over the main menu, fading in and out on the
// real clock, with four switches, the language and privacy buttons and a close button.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/screens/SettingsAdapters.h"
#include "game/state/GameSettingsKod.h"

/// One switch of the screen: the toggle (its whole row), the knob that slides and the track
/// that colours.
struct AyarAnahtari {
    engine::Toggle* toggle = nullptr;
    engine::RectTransform* knob = nullptr;
    engine::Image* track = nullptr;
};

/// How the screen is made.
struct AyarlarEkraniDef {
    /// Above the main menu's canvas.
    int sortOrder = 20;
    /// The main panel, faded out while the screen is shown; may be null.
    engine::CanvasGroup* anaPanel = nullptr;
};

/// On the screen's canvas node, next to its GameSettingsKod. The screen is shown exactly while
/// its node is active; it starts hidden. The controls are children of the node, so they live
/// as long as this component.
class AyarlarEkrani : public engine::Component {
  public:
    /// Each of the two fade steps (backdrop, then content), seconds of real time.
    static constexpr float kFadeSure = 0.1f;

    /// Opens (true) or closes (false). Opening shows the stored settings without running any
    /// handler. An open request while the screen is closing, opening an open screen and closing
    /// a closed one do nothing.
    void CanvasAC_KAPAT(bool acilsinMi);
    /// Shown or fading in.
    bool acik() const { return durum_ == Durum::Aciliyor || durum_ == Durum::Acik; }
    /// An opening or closing fade is running.
    bool isBackButonTweenBekle() const {
        return durum_ == Durum::Aciliyor || durum_ == Durum::Kapaniyor;
    }

    /// Set by BuildAyarlarEkrani.
    engine::Image* buCanvasImg = nullptr;
    engine::CanvasGroup* altCg = nullptr;
    engine::CanvasGroup* anaPanel = nullptr;
    GameSettingsKod* settingsKod = nullptr;
    AyarAnahtari sesAnahtari, titresimAnahtari, karanlikAnahtari, azHareketAnahtari;
    engine::Button* dilButton = nullptr;
    engine::Button* gizlilikButton = nullptr;
    engine::Button* kapatButton = nullptr;

    /// The adapters GameSettingsKod works through; they live as long as the screen.
    SettingsToggleAdapter sesAdapter, titresimAdapter, karanlikAdapter;
    SettingsButtonAdapter dilAdapter, gizlilikAdapter;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Durum { Kapali, Aciliyor, Acik, Kapaniyor };
    void GosterAyarlari();
    void KapanisBitti();

    Durum durum_ = Durum::Kapali;
    engine::Sequence fade_;
    float backdropAlfa_ = -1;
};

/// Shows `on` on the switch's knob and track; `animate` slides the knob on the real clock.
void AyarAnahtariGoster(const AyarAnahtari& anahtar, bool on, bool animate);

/// Builds the hidden settings screen as a root of `scene` and wires it to GameSettingsKod and
/// the reduced-motion setting.
AyarlarEkrani& BuildAyarlarEkrani(engine::Scene& scene, const AyarlarEkraniDef& def = {});
