/*
 * Fills in the settings of the play field's particle effects and of the jump trail. The particle
 * looks start from Burst, which sets count, life, speed and size, and then override what sets them
 * apart. SpawnConfetti also builds a node for its effect and leaves the playing and the clean-up
 * to SelfDestructEffect.
 */
#include "game/layout/Effects.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "game/core/ArayuzRenkleri.h"
#include "game/gameplay/Tags.h"

using engine::Color;
using engine::ParticleSettings;

namespace yorunge {
namespace {
// One burst of `count` particles at time zero. Lifetimes spread from 60% of `life` up to all of
// it, so 0.45 gives 0.27 to 0.45 s and the particles do not vanish together. The particle limit is
// twice the count, which leaves room for a second burst while the first is still alive.
ParticleSettings Burst(int count, float life, float speedMin, float speedMax, float sizeMin,
                       float sizeMax) {
    ParticleSettings s;
    s.duration = life;
    s.bursts = {{0.0f, count}};
    s.lifetime = {life * 0.6f, life};
    s.speed = {speedMin, speedMax};
    s.size = {sizeMin, sizeMax};
    s.maxParticles = count * 2;
    return s;
}

/// Removes its node once its effect has played out.
class SelfDestructEffect : public engine::Component {
  protected:
    void Start() override {
        if (auto* p = node().GetComponent<engine::ParticleSystem>()) p->Play();
        StartRoutine(Wait());
    }

  private:
    engine::Routine Wait() {
        auto* p = node().GetComponent<engine::ParticleSystem>();
        // isAlive is first asked a frame after Play, so a burst that has not emitted yet is not
        // taken for a finished one.
        co_await engine::NextFrame();
        while (p && p->isAlive()) co_await engine::NextFrame();
        node().Destroy();
    }
};
}  // namespace

ParticleSettings JumpDustSettings() {
    ParticleSettings s = Burst(14, 0.45f, 0.6f, 1.6f, 0.08f, 0.16f);
    s.direction = 270;  // behind the character, which faces +y in its own space
    s.spread = 120;
    s.drag = 3;
    s.startColorA = Color::Hex(0xFFFFFF, 0.8f);
    s.startColorB = Color::Hex(0xFFE8D6, 0.6f);
    return s;
}

ParticleSettings LandingPiecesSettings() {
    ParticleSettings s = Burst(18, 0.6f, 1.5f, 3.2f, 0.06f, 0.13f);
    s.radius = 0.85f;
    s.drag = 2.5f;
    s.rotationSpeed = {-360, 360};
    s.startColorA = ArayuzRenk::kWarm;
    s.startColorB = Color::Hex(0xFF8FAB);
    return s;
}

ParticleSettings LandingSplashSettings() {
    ParticleSettings s = Burst(10, 0.4f, 0.4f, 1.0f, 0.25f, 0.45f);
    s.radius = 0.7f;
    // Starting below the end size makes the splash swell while it lives.
    s.sizeAtStart = 0.6f;
    s.sizeAtEnd = 1.4f;
    s.startColorA = Color::Hex(0xFFFFFF, 0.35f);
    s.startColorB = ArayuzRenk::kCream.WithAlpha(0.25f);
    s.blend = engine::BlendMode::Additive;
    return s;
}

ParticleSettings GrazeSparkSettings() {
    ParticleSettings s = Burst(12, 0.35f, 2.0f, 4.0f, 0.04f, 0.08f);
    s.drag = 4;
    s.startColorA = ArayuzRenk::kCyan;
    s.startColorB = Color::Hex(0xFFFFFF);
    s.blend = engine::BlendMode::Additive;
    return s;
}

ParticleSettings CoinBurstSettings() {
    ParticleSettings s = Burst(16, 0.5f, 1.2f, 2.8f, 0.05f, 0.12f);
    s.drag = 3;
    s.startColorA = ArayuzRenk::kWarm;
    s.startColorB = Color::Hex(0xFFF5C2);
    s.blend = engine::BlendMode::Additive;
    return s;
}

ParticleSettings DeathBurstSettings() {
    ParticleSettings s = Burst(36, 0.9f, 1.5f, 5.0f, 0.08f, 0.2f);
    s.drag = 2;
    s.gravity = 2;
    s.rotationSpeed = {-540, 540};
    s.startColorA = ArayuzRenk::kRed;
    s.startColorB = ArayuzRenk::kWarm;
    return s;
}

ParticleSettings ConfettiSettings() {
    ParticleSettings s = Burst(60, 2.2f, 3.0f, 7.0f, 0.08f, 0.16f);
    // 300 points down and to the right, 30 degrees off straight down, before the node's own turn
    // is added.
    s.direction = 300;
    s.spread = 50;
    s.gravity = 5;
    s.drag = 1.2f;
    s.sizeAtEnd = 0.8f;
    s.rotationSpeed = {-720, 720};
    s.startColorA = ArayuzRenk::kWarm;
    s.startColorB = Color::Hex(0x7FD6E0);
    s.colorAtEnd = Color::Hex(0xFF8FAB, 0.0f);
    // Replaces the 120 that Burst derived from the count; it must stay at 60 or more for the whole
    // burst to fit.
    s.maxParticles = 80;
    return s;
}

engine::TrailSettings QuickJumpTrailSettings() {
    engine::TrailSettings t;
    t.time = 1.0f;
    t.startWidth = 0.22f;
    t.endWidth = 0.0f;
    t.startColor = ArayuzRenk::kCream.WithAlpha(0.75f);
    t.endColor = Color::Hex(0xFF8FAB, 0.0f);
    t.minVertexDistance = 0.04f;
    return t;
}

void SpawnConfetti(engine::Scene& scene, engine::Vec2 at, float degrees) {
    engine::Node& n = scene.CreateNode("confetti");
    n.SetPosition({at.x, at.y, 0});
    // The burst's direction is relative to the node, so turning the node aims the confetti.
    n.SetLocalEulerAngles({0, 0, degrees});
    auto& p = n.AddComponent<engine::ParticleSystem>(ConfettiSettings());
    p.SetSortingLayer(SortLayers::Effects);
    // It finds the particle system on its own node and starts it. Without one, the node would be
    // destroyed after a single frame.
    n.AddComponent<SelfDestructEffect>();
}

}  // namespace yorunge
