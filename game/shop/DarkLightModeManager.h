// The light and the dark colour mode: which colour each interface role takes now, and every
// registered element told when the mode flips, so that a screen opened later is right at once.
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "game/core/Observable.h"
#include "game/core/Singletons.h"

/// The role of a recoloured element.
enum class DarkLightModeType : int {
    /// Surfaces: the light colour in light mode, the dark one in dark mode.
    UI = 0,
    /// Ink on those surfaces: the exact reverse of UI.
    ReserveUI = 1,
    /// Text over the play field: the selected theme's light or dark text colour.
    TemaTextColor = 2,
};

/// The text colours a theme gives for the two modes.
struct TemaTextDarkLightModeCOLOR {
    engine::Color lightTextColor = engine::Color::White();
    engine::Color darkTextColor = engine::Color::Black();

    engine::Color GetTemaTextLightModeCOLOR() const { return lightTextColor; }
    /// The dark colour in dark mode, the light one otherwise.
    engine::Color GetTemaTextDarkLightModeCOLOR() const;
};

/// An element the manager recolours. `OnNotify(bool)` carries the new dark-mode flag; the
/// plain notification does nothing.
class IDarkLightMode : public Kivra::IObserver<bool> {
  public:
    using ObserverMessages = Kivra::ObserverMessages<bool, void>;
    using Kivra::IObserver<bool>::OnNotify;
    void OnNotify() override {}
    /// Applies the current mode to the element.
    virtual void GETDarkLightModeColor(bool& isDarkMode) = 0;
};

/// Lives on the global scene for the application's life (screens of the global scene
/// recolour too), built before every screen so that each element finds it when it is enabled.
/// Main thread only.
class DarkLightModeManager : public Kivra::SingletonComponentDontDestroy<DarkLightModeManager> {
  public:
    /// The registered (enabled) elements.
    Kivra::Observable darkLighModeList;
    /// Light surfaces: a soft lavender white that sits well on every theme's sky.
    engine::Color LightModeColor = engine::Color::Hex(0xE9EBF7);
    /// Dark surfaces: the night-blue panel of the interface palette.
    engine::Color DarkModeColor = engine::Color::Hex(0x262B52);

    /// The settings' dark-mode flag.
    static bool GetIsDarkMode();
    /// DarkModeColor in dark mode, else LightModeColor (the scene fader fades through it).
    engine::Color GETColorDarkLightMode() const;
    /// The colour of `type` in the current mode; white for a value outside the three roles.
    engine::Color GETDarkLightModeWithType(DarkLightModeType darkLightModeType) const;
    /// Tells the element the current mode, then lists it.
    void AddDarkLighModeList(IDarkLightMode& iDarkLightMode);
    void RemoveDarkLightModeList(IDarkLightMode& iDarkLightMode);
    /// Flips and stores the setting, then tells every listed element the new flag.
    void SwitchDarkLightMode();
    /// How many elements are listed now.
    int kayitliSayisi() const { return static_cast<int>(kayitlilar_.size()); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::vector<IDarkLightMode*> kayitlilar_;
};
