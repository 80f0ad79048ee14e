/*
 * Simulates short-lived sprites on the CPU and draws them as quads. Update feeds the frame's time
 * to Simulate, which first ages and moves live particles, then, while playing, emits new ones
 * through Spawn from timed bursts and a steady rate. Draw reads the same array and works out size
 * and colour from age. SetSettings prepares the burst order and the array's capacity, so Awake
 * passes the current settings through it too.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// A fixed range takes no number from the generator, so turning it into a real range shifts the
// later picks of a seeded effect.
float Pick(Random& r, FloatRange range) {
    return range.min == range.max ? range.min : r.Range(range.min, range.max);
}
Color LerpColor(Color a, Color b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void ParticleSystem::SetSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    // Simulate walks the bursts with one index and stops at the first that is not yet due, so they
    // must be in time order.
    std::sort(settings_.bursts.begin(), settings_.bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings_.maxParticles)));
    if (static_cast<int>(particles_.size()) > settings_.maxParticles)
        particles_.resize(static_cast<std::size_t>(std::max(0, settings_.maxParticles)));
}

void ParticleSystem::Awake() {
    SetSettings(std::move(settings_));
    random_.Seed(settings_.seed ? settings_.seed : Random::Global().NextU32());
}

void ParticleSystem::Start() {
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    effectTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Bursts at time 0 leave at once, so Play followed by a draw shows them.
    Simulate(0);
}

// Emission ends, but live particles keep moving until they expire, because Simulate ages them
// before it checks playing_.
void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    const ParticleSettings& s = settings_;
    // The spread is the full angle in degrees: direction 90 with spread 30 gives 75 to 105.
    float angle = (s.direction + random_.Range(-0.5f, 0.5f) * s.spread) * kDeg2Rad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    Particle p;
    p.position = dir * (s.radius > 0 ? random_.Range(0.0f, s.radius) : 0.0f);
    p.velocity = dir * Pick(random_, s.speed);
    // World particles take the node's transform once, at birth, and are not carried along when it
    // moves later; local ones get it in Draw.
    if (s.simulationSpace == SimulationSpace::World) {
        Affine2D m = node().WorldMatrix();
        p.position = m.Apply(p.position);
        // Direction turns with the node; speed does not scale with it.
        p.velocity = m.ApplyVector(p.velocity).Normalized() * p.velocity.Length();
    }
    p.age = 0;
    // The floor keeps the lifetime above zero, since Draw divides by it.
    p.lifetime = std::max(1e-3f, Pick(random_, s.lifetime));
    p.size = Pick(random_, s.size);
    p.rotation = Pick(random_, s.rotation);
    p.rotationSpeed = Pick(random_, s.rotationSpeed);
    p.color = LerpColor(s.startColorA, s.startColorB, random_.Value());
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    const Time& t = App::Current().time();
    Simulate(settings_.unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    const ParticleSettings& s = settings_;
    // Age and move what lives; the dead are swapped out without keeping order.
    float dragFactor = s.drag > 0 ? std::max(0.0f, 1.0f - s.drag * dt) : 1.0f;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put, because the particle moved in from the back has not been aged yet in
            // this pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= s.gravity * dt;
        p.velocity *= dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        ++i;
    }
    if (!playing_) return;
    float previous = effectTime_;
    effectTime_ += dt;
    while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= effectTime_)
        Emit(s.bursts[nextBurst_++].count);
    if (s.emissionRate > 0) {
        // Time past the duration emits nothing here. With duration 1 and rate 20, a step from 0.75
        // to 1.25 adds 0.25 × 20 = 5; a fraction stays in emitDebt_ for the next step.
        float end = std::min(effectTime_, s.duration);
        emitDebt_ += std::max(0.0f, end - previous) * s.emissionRate;
        // The slack absorbs rounding of summed frame deltas, so rate × duration comes out whole.
        while (emitDebt_ >= 1 - 1e-3f) {
            Spawn();
            emitDebt_ -= 1;
        }
    }
    if (effectTime_ >= s.duration) {
        if (s.looping) {
            // Keeping the overshoot holds loops in time: 1.25 with duration 1 restarts at 0.25,
            // and bursts due by then fire at once.
            effectTime_ -= s.duration;
            nextBurst_ = 0;
            while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= effectTime_)
                Emit(s.bursts[nextBurst_++].count);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Draw(DrawList& list) {
    if (particles_.empty()) return;
    Sprite sprite = sprite_;
    if (!sprite) {
        App* app = App::TryCurrent();
        RenderSystem* rs = app ? app->GetSystem<RenderSystem>() : nullptr;
        if (!rs) return;
        sprite = rs->SoftDisc();
        if (!sprite) return;
    }
    Affine2D toPixels = settings_.simulationSpace == SimulationSpace::World
                            ? list.view
                            : list.view * node().WorldMatrix();
    // Particle size is the width and the height follows the sprite's shape: size 4 with a 2 × 1
    // sprite is drawn 4 by 2.
    const float aspect = sprite.size.y / std::max(1e-6f, sprite.size.x);
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.size * Lerp(settings_.sizeAtStart, settings_.sizeAtEnd, t);
        if (size <= 0) continue;
        Color c = p.color * LerpColor(settings_.colorAtStart, settings_.colorAtEnd, t);
        if (c.a <= 0) continue;
        // Half the width and half the height as vectors, so turning these two turns the whole
        // quad; rotation 90 points hx along +y.
        Vec2 hx{size * 0.5f, 0}, hy{0, size * 0.5f * aspect};
        if (p.rotation != 0) {
            float cs = std::cos(p.rotation * kDeg2Rad), sn = std::sin(p.rotation * kDeg2Rad);
            hx = {cs * size * 0.5f, sn * size * 0.5f};
            hy = Vec2{-sn, cs} * (size * 0.5f * aspect);
        }
        const Vec2 corners[4] = {
            toPixels.Apply(p.position - hx - hy), toPixels.Apply(p.position + hx - hy),
            toPixels.Apply(p.position + hx + hy), toPixels.Apply(p.position - hx + hy)};
        list.Quad(sprite.texture, settings_.blend, corners, sprite.u0, sprite.v0, sprite.u1,
                  sprite.v1, ToRgba8(c));
    }
}

}  // namespace engine
