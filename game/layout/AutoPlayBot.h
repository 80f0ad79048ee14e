// The bot of --autoplay: it plays through the same input path as a person. In the menu it
// presses play; while the character turns it taps when the line along its facing reaches the
// next circle without crossing an obstacle where it stands now (nor where it will have turned
// to by the time the character gets there), after a small random delay, so it sometimes misses.
#pragma once

#include "engine/app/App.h"
#include "engine/app/Random.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class Hareket;
class GezegenKod;

namespace yorunge {

class AutoPlayBot : public engine::Component {
  public:
    /// Frames of delay drawn in 0..maxDelayFrames once the line is clear.
    int maxDelayFrames = 2;

    /// Whether a jump now would reach `target`'s landing circle without crossing a visible
    /// obstacle of `from` or `target`, at its current place or where it turns to meanwhile.
    static bool YolAcik(const Hareket& player, const GezegenKod& from, const GezegenKod& target);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Tap(engine::Vec2 screenPoint);
    engine::Random rng_;
    int waitFrames_ = -1;
    bool releasePending_ = false;
    int menuCooldown_ = 0;
};

/// Adds the bot to the App's persistent scene.
void InstallAutoPlay(engine::App& app);

}  // namespace yorunge
