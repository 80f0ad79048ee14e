// CPU particle effects: bursts and steady emission, each particle with its own lifetime, speed,
// size and colour over its life, simulated in world or local space.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/app/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A uniform range; min == max is a constant.
struct FloatRange {
    float min = 0, max = 0;
};

struct ParticleBurst {
    /// Seconds after Play.
    float time = 0;
    int count = 10;
};

enum class SimulationSpace : std::uint8_t {
    /// Particles move with the node after they are born.
    Local,
    /// Particles stay where they were born in the world.
    World,
};

/// What an effect does; a plain value, copied into the component.
struct ParticleSettings {
    /// Seconds of one emission cycle.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    /// Per second of effect time; 0 = only bursts.
    float emissionRate = 0;
    std::vector<ParticleBurst> bursts{};
    FloatRange lifetime{0.5f, 1.0f};
    /// World units per second.
    FloatRange speed{1, 3};
    /// Diameter in world units at birth.
    FloatRange size{0.1f, 0.2f};
    /// Size multiplier at birth and at death (linear between).
    float sizeAtStart = 1, sizeAtEnd = 0;
    /// Degrees, counter-clockwise from +x in the node's space; spread 360 emits all around.
    float direction = 90;
    float spread = 360;
    /// Particles are born on a circle of this radius (world units) around the node.
    float radius = 0;
    FloatRange rotation{0, 0};
    /// Degrees per second.
    FloatRange rotationSpeed{0, 0};
    /// World units per second², downward when positive.
    float gravity = 0;
    /// Speed lost per second as a fraction (0 = none).
    float drag = 0;
    /// Colour at birth (picked between the two) multiplied by colour over life.
    Color startColorA = Color::White();
    Color startColorB = Color::White();
    Color colorAtStart = Color::White();
    Color colorAtEnd = Color::White().WithAlpha(0);
    SimulationSpace simulationSpace = SimulationSpace::World;
    /// Most particles alive at once; memory for them is reserved up front.
    int maxParticles = 200;
    BlendMode blend = BlendMode::Alpha;
    /// Effect time runs on the unscaled clock (UI effects on a paused screen).
    bool unscaledTime = false;
    /// 0: seeded from the global generator.
    std::uint64_t seed = 0;
};

/// Simulated in Update; drawn by the render system. Without a sprite each particle is a soft
/// disc.
class ParticleSystem : public Renderer {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)) {}

    const ParticleSettings& settings() const { return settings_; }
    /// Replace the settings; live particles keep going.
    void SetSettings(ParticleSettings settings);
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }

    /// Starts (or restarts) the emission cycle; existing particles stay.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    /// Emitting, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Advances the simulation by `dt` seconds (Update does this with the frame delta).
    void Simulate(float dt);

    void Draw(DrawList& list) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    struct Particle {
        Vec2 position;  // world or node-local, by simulation space
        Vec2 velocity;
        float age, lifetime;
        float size;
        float rotation, rotationSpeed;
        Color color;
    };
    void Spawn();

    ParticleSettings settings_;
    Sprite sprite_;
    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    float effectTime_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace engine
