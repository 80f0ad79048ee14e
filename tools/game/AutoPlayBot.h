// The bot of --autoplay: it plays through the same input path as a person. In the menu it
// presses play; while the character turns it taps when the line along its facing reaches the
// next circle without crossing an obstacle where it stands now (nor where it will have turned
// to by the time the character gets there), after a small random delay, so it sometimes misses.
// After a death it goes through the game-over screens as a person would, each choice drawn from
// its own seeded generator: on the offer it mostly watches the advertisement, else declines by
// the button or the back key or lets the ring run out; on the plain screen it sometimes watches
// the extra-gold advertisement first, mostly plays again and now and then goes home (and plays
// again from the menu). An advertisement it mostly watches to the end before closing it, and now
// and then closes early.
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
    /// Starts every run from the menu's daily button instead of Play.
    bool gunluk = false;

    /// Whether a jump now would reach `target`'s landing circle without crossing a visible
    /// obstacle of `from` or `target`, at its current place or where it turns to meanwhile.
    static bool YolAcik(const Hareket& player, const GezegenKod& from, const GezegenKod& target);

  protected:
    void Awake() override;
    void Update() override;

  private:
    /// What the bot does on the screen that is up after a death.
    enum class Secim { Yok, Izle, Reddet, Geri, Bekle, YenidenBasla, AnaMenu, GeriGeri };
    void Tap(engine::Vec2 screenPoint);
    /// Taps the shown control at `path`; false when it is not shown.
    bool TapKontrol(const char* path);
    void Geri();
    /// After a death; true while it took the frame.
    bool YandinOyna();
    /// While the advertisement screen is up; true while it took the frame.
    bool ReklamOyna();
    engine::Random rng_;
    int waitFrames_ = -1;
    bool releasePending_ = false;
    int menuCooldown_ = 0;
    int nameCheck_ = 0;
    bool backReleasePending_ = false;
    /// The game-over screen the current choice was drawn for, its choice and the frames left
    /// before acting on it.
    const void* ekran_ = nullptr;
    Secim secim_ = Secim::Yok;
    int secimBekle_ = 0;
    /// On the plain screen: watch the extra-gold advertisement before choosing.
    bool altinIzle_ = false;
    /// Frames before closing the shown advertisement (-1: none shown), and whether it closes
    /// before the reward.
    int reklamKapat_ = -1;
    bool reklamErkenKapat_ = false;
};

/// Adds the bot to the App's persistent scene; `daily`: its runs are the daily run.
void InstallAutoPlay(engine::App& app, bool daily = false);
/// Taps the daily button of the first main menu, through the input as a person's tap (so a
/// recording holds it), then does nothing more.
void InstallDailyStart(engine::App& app);

}  // namespace yorunge
