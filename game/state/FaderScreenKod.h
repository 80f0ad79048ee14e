// Every scene change after start-up: the screen is covered in the colour mode's colour, the new
// scene loads behind the cover, and the cover lifts again. A request while one runs is dropped.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/core/Singletons.h"

/// On the fader's canvas node of the global scene; persists for the application's life. Main
/// thread only.
class FaderScreenKod : public Kivra::SingletonComponentDontDestroy<FaderScreenKod> {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;

    /// The fader's own canvas, above every other.
    engine::Canvas* FaderScreenCanvas = nullptr;
    /// The full-screen cover.
    engine::Image* _GecisEfekt = nullptr;
    /// Alpha the covering fade ends at.
    float maxGecisAlfa = 1;
    /// Length of each of the two fades, seconds.
    float fadeSure = 0.2f;
    /// The cover's colour in light and in dark mode, while no colour-mode manager answers.
    engine::Color lightModeColor = engine::Color::Hex(0xF6E7F0);
    engine::Color darkModeColor = engine::Color::Hex(0x0B0D26);
    /// The colour-mode manager's colour (it lives above this layer and sets this); empty: the
    /// two colours above.
    static inline std::function<engine::Color()> colourMode;

    /// A change runs: from the request until the new scene is active.
    bool sahneYukleniyor() const { return sahneYukleniyor_; }
    /// Covering, loading or uncovering: the cover is on the screen.
    bool mesgul() const;
    /// Starts the change to `sceneName` unless one runs (then the request is dropped).
    void SahneDegistir(const std::string& sceneName);
    /// The change itself: covers on scaled time, loads, activates, then uncovers.
    engine::Routine FadeOUT(std::string sceneName);

    /// The colour of the current colour mode.
    engine::Color GETColorDarkLightMode() const;

  protected:
    void Start() override;

  private:
    /// The uncovering fade from alpha 0.9 on the real clock.
    engine::Routine FadeIN();
    bool sahneYukleniyor_ = false;
    float alfaFloat = 0;
};

namespace engine {
class Scene;
}

/// Builds the fader's canvas and cover as a root of `scene` (the global scene).
FaderScreenKod& BuildFader(engine::Scene& scene);
