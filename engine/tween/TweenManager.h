// The tween system: owns every tween and sequence in a pool, advances them per update group,
// and kills them by target, owner or all at once. Its code is split by concern:
//   TweenStorage.cpp   the manager's life, making tweens in the slot map, killing and freeing
//   TweenUpdate.cpp    Update and its fast path, a tween's clock, what a playhead move fires
//   TweenSequence.cpp  sequence timelines and their children, filling a sequence
//   TweenValues.cpp    start and change, path and punch tables, ApplyValue
//   TweenControl.cpp   callbacks, play/pause, rewind, complete, goto, changing values
//   TweenInternal.h    what they share, the scalar evaluation among it
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/TweenCore.h"

namespace engine {

/// Defaults for new tweens.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;
    bool defaultRecyclable = false;
    /// The largest step of the unscaled group, seconds.
    float maxUnscaledStep = 0.15f;
};

/// Options of a path tween.
struct PathOptions {
    PathType type = PathType::CatmullRom;
    /// Samples per waypoint for the constant-speed table.
    int resolution = 10;
};

namespace tween_detail {
template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static constexpr int dims = 1;
    static void Put(float v, float* o) { o[0] = v; }
    static float Get(const float* i) { return i[0]; }
};
template <>
struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static constexpr int dims = 1;
    static void Put(int v, float* o) { o[0] = static_cast<float>(v); }
    static int Get(const float* i) { return static_cast<int>(i[0]); }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr ValueKind kind = ValueKind::Vec2;
    static constexpr int dims = 2;
    static void Put(Vec2 v, float* o) { o[0] = v.x, o[1] = v.y; }
    static Vec2 Get(const float* i) { return {i[0], i[1]}; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr ValueKind kind = ValueKind::Vec3;
    static constexpr int dims = 3;
    static void Put(Vec3 v, float* o) { o[0] = v.x, o[1] = v.y, o[2] = v.z; }
    static Vec3 Get(const float* i) { return {i[0], i[1], i[2]}; }
};
template <>
struct ValueTraits<Color> {
    static constexpr ValueKind kind = ValueKind::Color;
    static constexpr int dims = 4;
    static void Put(Color v, float* o) { o[0] = v.r, o[1] = v.g, o[2] = v.b, o[3] = v.a; }
    static Color Get(const float* i) { return {i[0], i[1], i[2], i[3]}; }
};
}  // namespace tween_detail

/// Main thread only. Usually one per App, made by Install(); tests may make their own and
/// call Update themselves. Handles of a destroyed manager are inert.
class TweenManager : public AppSystem {
  public:
    explicit TweenManager(TweenSettings settings = {});
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Adds a manager to `app` as a system, updated at Stage::FixedTweens (physics group) and
    /// Stage::FrameTweens (scaled, then unscaled group) from the App's clocks.
    static TweenManager& Install(App& app, TweenSettings settings = {});
    /// The current App's manager, or nullptr.
    static TweenManager* Current();

    TweenSettings& settings() { return settings_; }

    /// Tweens what `getter` returns (read at start) to `end` in `duration` seconds through
    /// `setter`. T is float, int, Vec2, Vec3 or Color.
    template <class T, class G, class S>
    Tween To(G getter, S setter, T end, float duration) {
        using Tr = tween_detail::ValueTraits<T>;
        float e[4] = {};
        Tr::Put(end, e);
        return Make(
            Tr::kind, Tr::dims, e, duration,
            tween_detail::RawGetter(
                [g = std::move(getter)](float* o) { Tr::Put(static_cast<T>(g()), o); }),
            tween_detail::RawSetter([s = std::move(setter)](const float* i) { s(Tr::Get(i)); }));
    }
    /// Euler angles in degrees: like To, taking the short way per axis unless told otherwise.
    template <class G, class S>
    Tween Rotate(G getter, S setter, Vec3 end, float duration,
                 RotationMode mode = RotationMode::Shortest) {
        Tween t = To<Vec3>(std::move(getter), std::move(setter), end, duration);
        MarkRotation(t, mode);
        return t;
    }
    /// A plain value of its own from `from` to `to`, handed to `onValue` at each step. Its
    /// "target" is the last value it produced, so ChangeEndValue(v, true) goes on from there.
    template <class T, class F>
    Tween Value(T from, T to, float duration, F onValue) {
        using Tr = tween_detail::ValueTraits<T>;
        float e[4] = {}, f[4] = {};
        Tr::Put(to, e);
        Tr::Put(from, f);
        return MakeOwned(
            Tr::kind, Tr::dims, f, e, duration,
            tween_detail::RawSetter([s = std::move(onValue)](const float* i) { s(Tr::Get(i)); }));
    }
    /// Moves a Vec3 along `waypoints` (copied) at constant speed under a linear ease; the
    /// current value is put in front at start unless the first waypoint is already there.
    template <class G, class S>
    Tween Path(G getter, S setter, std::span<const Vec3> waypoints, float duration,
               PathOptions options = {}) {
        using Tr = tween_detail::ValueTraits<Vec3>;
        return MakePath(
            waypoints, duration, options,
            tween_detail::RawGetter([g = std::move(getter)](float* o) { Tr::Put(g(), o); }),
            tween_detail::RawSetter([s = std::move(setter)](const float* i) { s(Tr::Get(i)); }));
    }
    /// Swings a Vec3 from its start to start + punch and back in ever longer, smaller swings;
    /// `vibrato` swings per second, `elasticity` 0..1 how far each swing goes past the start.
    template <class G, class S>
    Tween Punch(G getter, S setter, Vec3 punch, float duration, int vibrato = 10,
                float elasticity = 1) {
        using Tr = tween_detail::ValueTraits<Vec3>;
        return MakePunch(
            punch, duration, vibrato, elasticity,
            tween_detail::RawGetter([g = std::move(getter)](float* o) { Tr::Put(g(), o); }),
            tween_detail::RawSetter([s = std::move(setter)](const float* i) { s(Tr::Get(i)); }));
    }
    /// An empty sequence, playing; fill it before the next update.
    Sequence NewSequence();

    /// Advances every top-level tween of `group` by `seconds` (before each tween's time scale).
    void Update(UpdateGroup group, float seconds);

    /// Kills the top-level tweens whose target is `target`; returns how many.
    int Kill(ObjectId target, bool complete = false);
    int KillAll(bool complete = false);
    /// Top-level tweens of `target` that are alive (and playing, if asked).
    int CountTweens(ObjectId target, bool onlyPlaying = false) const;
    /// Live tweens and sequences, nested ones included.
    std::size_t ActiveCount() const;
    /// Fails (engine/core/Assert.h) when an update was left unfinished, or a live tween
    /// names as its target an object that is gone without being bound to it (SetLink or
    /// BindTween): its setter would write into the dead object at its next step.
    void CheckEndOfFrame() const override;
    /// Killed recyclable tweens waiting for reuse.
    std::size_t PooledCount() const { return pool_.size(); }

  private:
    template <class>
    friend class TweenControl;
    friend class Tween;
    friend class Sequence;
    using Core = tween_detail::TweenCore;

    enum class Mode : std::uint8_t { Update, Silent };

    static TweenManager* FromId(TweenId id);
    /// Runs f(manager, core) when `id` names a live tween; answers whether it did.
    template <class F>
    static bool With(TweenId id, F&& f) {
        TweenManager* m = FromId(id);
        if (!m) return false;
        Core* c = m->Resolve(id);
        if (!c) return false;
        f(*m, *c);
        return true;
    }
    /// Runs f(manager, sequence, child) when both name live tweens of one manager.
    template <class F>
    static void WithPair(TweenId seq, TweenId child, F&& f) {
        TweenManager* m = FromId(seq);
        if (!m || FromId(child) != m) return;
        Core* s = m->Resolve(seq);
        Core* c = m->Resolve(child);
        if (s && c) f(*m, *s, *c);
    }
    Core* Resolve(TweenId id);
    Core* Alive(std::uint32_t index);
    TweenId IdOf(const Core& c) const;
    /// The generation of `c`'s slot: it changes when the tween there is killed.
    std::uint32_t GenerationOf(const Core& c) const { return cores_.KeyOf(c.index).generation; }

    Core& Allocate(tween_detail::Kind kind);
    Tween Make(tween_detail::ValueKind kind, int dims, const float* end, float duration,
               tween_detail::RawGetter getter, tween_detail::RawSetter setter);
    Tween MakeOwned(tween_detail::ValueKind kind, int dims, const float* from, const float* to,
                    float duration, tween_detail::RawSetter setter);
    Tween MakePath(std::span<const Vec3> waypoints, float duration, PathOptions options,
                   tween_detail::RawGetter getter, tween_detail::RawSetter setter);
    Tween MakePunch(Vec3 punch, float duration, int vibrato, float elasticity,
                    tween_detail::RawGetter getter, tween_detail::RawSetter setter);
    void MarkRotation(Tween t, RotationMode mode);

    // Time and values.
    void UpdateOther(Core& c, UpdateGroup group, float seconds);
    void Advance(Core& c, float step);
    bool DoGoto(Core& c, float newPos, int newK, bool backwardMotion, Mode mode);
    void Startup(Core& c);
    void ReadStart(Core& c);
    void RecomputeChange(Core& c);
    void ApplyValue(Core& c);
    bool ApplyTimeline(Core& seq, float prevPos, int prevK, bool backwardMotion, Mode mode);
    bool ApplySegment(Core& seq, float p0, float p1, int leg, bool fromInclusive, Mode mode);
    bool DriveChildren(Core& seq, float t0, float t1, bool fromInclusive, Mode mode);
    bool ChildGoto(Core& child, float localTime, bool backwardMotion, bool beforeStart, Mode mode);
    void SilentRewindChildren(Core& seq);
    void SilentCompleteChildren(Core& seq);
    bool LinkDead(const Core& c) const;
    Core& Root(Core& c);

    // Control.
    void Fire(Core& c, TweenCallback tween_detail::TweenExtras::*callback);
    void UpdateSimple(Core& c);
    void FinishTopLevel(Core& c, bool pausedAtEnd, std::uint32_t generation, std::uint32_t epoch);
    bool SetPlaying(Core& c, bool playing);
    void Play(Core& c);
    void Pause(Core& c);
    void PlayForward(Core& c);
    void PlayBackwards(Core& c);
    void Rewind(Core& c, bool includeDelay, bool pauseAfter);
    void Complete(Core& c, bool withCallbacks);
    void KillCore(Core& c);
    void GotoTime(Core& c, float seconds, bool andPlay);
    void Lock(Core& c);
    void ChangeValues(Core& c, const float* start, const float* end, int dims, float duration,
                      bool snapStart);
    void AddToSequence(Core& seq, Core& child, float start, bool prepend);
    void Flush();

    TweenSettings settings_;
    SlotKey registryKey_;  // this manager's key in the registry of managers
    // The slot map's blocks never move, so a core stays put while callbacks make new tweens,
    // and the cores of tweens made one after another lie side by side. A killed tween's slot
    // is retired at once and freed by Flush, once nothing of the update still reads it.
    SlotMap<Core> cores_;
    std::vector<std::unique_ptr<tween_detail::TweenExtras>> pool_;  // of killed recyclable tweens
    std::vector<Core*> active_;        // top-level tweens, in creation order
    std::vector<std::uint32_t> dead_;  // killed, freed when no update is running
    int depth_ = 0;                    // updates and callbacks in progress
    bool compactActive_ = false;
};

}  // namespace engine
