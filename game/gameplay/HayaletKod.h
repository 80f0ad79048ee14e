// The daily run's ghost: a translucent copy of the character replaying a recorded run of the
// same day, step for step beside the player's. It is only a picture moved along the recorded
// track by its own counter of physics steps: no body, no collider, nothing the player's run
// reads, so it changes nothing of that run. It stops (and goes) where its run ended. The
// same component records the player's daily run and keeps it as the day's ghost when it is
// the day's new best.
#pragma once

#include <memory>
#include <optional>

#include "engine/platform/LatestJobWorker.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "game/gameplay/HayaletIzi.h"

class Hareket;

/// One per main scene. Main thread only.
class HayaletKod : public engine::Component {
  public:
    static inline HayaletKod* instance = nullptr;

    Hareket* player = nullptr;
    /// The ghost's picture (a copy of the character's at Start), translucent.
    engine::Node* gorunum = nullptr;
    engine::SpriteRenderer* resim = nullptr;
    /// The ghost's picture over the player's: this much opacity.
    static constexpr float kSaydamlik = 0.42f;

    /// The track racing in this run, or nullptr.
    const HayaletIzi* yaris() const { return yaris_ ? &*yaris_ : nullptr; }
    /// The ghost is drawn now.
    bool gorunuyor() const { return gorunum && gorunum->activeSelf(); }
    /// Steps of the run so far (the ghost's place on its track).
    std::size_t adim() const { return adim_; }
    /// The run's own steps recorded so far.
    std::size_t kaydedilen() const { return kayit_.size(); }
    /// The racing track's pose after the run's latest step, or nullptr (no ghost, or its run
    /// is over).
    const HayaletIzi::Adim* simdikiAdim() const {
        return yaris_ && adim_ >= 1 && adim_ <= yaris_->adimlar.size() ? &yaris_->adimlar[adim_ - 1]
                                                                       : nullptr;
    }

    /// The run ended with `skor`; `gununEnIyisi`: it is the day's new best, so its track is
    /// kept (written on a worker thread) as the day's ghost.
    void KosuBitti(int skor, bool gununEnIyisi);
    /// Waits for a track still being written (tests, quitting).
    static void YazmayiBitir();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    /// After every physics step: the player's pose recorded, the ghost's counter moved on.
    engine::Routine Adimlar();
    void Adim();
    void Goster(std::size_t i, float t);

    bool aktif_ = false;
    std::size_t adim_ = 0;
    std::optional<HayaletIzi> yaris_;
    std::vector<HayaletIzi::Adim> kayit_;
};
