/*
 * Steps particle systems and a trail by hand through Simulate(), with no app frame run, so the
 * elapsed time is exactly the sum of the steps passed in. The tests that count particles or trail
 * points share the Effects fixture, an app with one scene and no camera. The tests that check
 * where a particle ends up build a SoftwareApp with a camera instead, whose Pixel() draws a frame
 * and reads it back. Particle tests call Play() first, since that starts emission, and then
 * advance time.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;

class Effects : public ::testing::Test {
  protected:
    Effects() : app(rendertest::HeadlessOptions()) { scene = &app.scenes().CreateScene("fx"); }
    // Takes the settings by value and overwrites the seed, so random draws repeat from run to run
    // whatever the caller passed.
    ParticleSystem& Make(ParticleSettings s) {
        s.seed = 11;
        return scene->CreateNode("fx").AddComponent<ParticleSystem>(s);
    }
    App app;
    Scene* scene;
};

// Equal ends of the lifetime range, {1, 1}, take chance out of the age at which particles die.
// Nine steps of 0.1 reach 0.9 s. The last step is 0.11, giving 1.01 s, so float rounding cannot
// leave the particles just short of their end.
TEST_F(Effects, ABurstLivesExactlyItsLifetime) {
    auto& ps = Make({.bursts = {{0, 25}}, .lifetime = {1, 1}});
    ps.Play();
    // A burst at time 0 is born inside Play() itself, before any Simulate().
    EXPECT_EQ(ps.particleCount(), 25);
    for (int i = 0; i < 9; ++i) ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), 25);  // 0.9 s old
    ps.Simulate(0.11f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

// 300 steps of 1/60 s run for 5 s, but emission ends with the 2 s cycle: 30 × 2 = 60. The 5 s
// lifetime keeps those particles in the count, and the cap of 1000 is far out of reach.
// isPlaying() is false although particles are still alive, so it follows emission and not the
// particles.
TEST_F(Effects, EmissionRateOverOneCycleEmitsRateTimesDuration) {
    auto& ps = Make({.duration = 2, .emissionRate = 30, .lifetime = {5, 5}, .maxParticles = 1000});
    ps.Play();
    for (int i = 0; i < 300; ++i) ps.Simulate(1.0f / 60.0f);
    EXPECT_EQ(ps.particleCount(), 60);
    EXPECT_FALSE(ps.isPlaying());
}

// Each 0.5 s cycle emits 8 + 4 = 12, so the totals run 12, 24 and then 36, which the cap cuts to
// 30. With a 10 s lifetime no particle dies to make room. Reaching the cap does not end playback.
TEST_F(Effects, LoopingRepeatsBurstsAndTheCapHoldsAtMaxParticles) {
    auto& ps = Make({.duration = 0.5f,
                     .looping = true,
                     .bursts = {{0, 8}, {0.25f, 4}},
                     .lifetime = {10, 10},
                     .maxParticles = 30});
    ps.Play();
    for (int i = 0; i < 30; ++i) ps.Simulate(0.05f);  // 1.5 s: three cycles of 12, capped
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_TRUE(ps.isPlaying());
}

// Only 0.2 s pass in all, well under the 1 s lifetime, so a lower count after Stop() could not
// come from ageing.
TEST_F(Effects, StopKeepsLiveParticlesAndClearRemovesThem) {
    auto& ps = Make({.looping = true, .emissionRate = 100, .lifetime = {1, 1}});
    ps.Play();
    ps.Simulate(0.1f);
    int alive = ps.particleCount();
    EXPECT_GT(alive, 0);
    ps.Stop();
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.particleCount(), alive);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

struct SpaceCase {
    SimulationSpace space;
    int expectX, expectY;  // pixel where the particle is drawn after the emitter moved
};

class ParticleSpace : public ::testing::TestWithParam<SpaceCase> {};

// A world point (x, y) lands on pixel (50 + 10x, 50 − 10y). Birth at (2, 3) is pixel (70, 20), and
// the emitter's later place (-2, -3) is pixel (30, 80). Speed is zero, so only the choice of space
// decides between them.
TEST_P(ParticleSpace, WorldParticlesStayWhereBornLocalOnesFollowTheEmitter) {
    // 100 × 100 pixels over 10 × 10 units: one unit is 10 px, y down in pixels.
    rendertest::SoftwareApp view(100, 100);
    Scene& scene = view.app.scenes().CreateScene("fx");
    auto& cam = scene.CreateNode("camera").AddComponent<Camera>();
    cam.SetBackgroundColor(Color::Black());
    auto& ps = scene.CreateNode("fx").AddComponent<ParticleSystem>(
        ParticleSettings{.bursts = {{0, 1}},
                         .lifetime = {5, 5},
                         .speed = {0, 0},
                         .size = {1, 1},
                         .sizeAtEnd = 1,
                         .colorAtEnd = Color::White(),
                         .simulationSpace = GetParam().space});
    ps.node().SetLocalPosition({2, 3});
    // Play() has to sit between the two moves, because the burst is born there and takes the
    // emitter's position of that moment.
    ps.Play();
    ps.node().SetLocalPosition({-2, -3});
    ps.Simulate(0.1f);
    EXPECT_GT(rendertest::Channels(view.Pixel(GetParam().expectX, GetParam().expectY)).r, 200);
    // The mirrored pixel is where the other space would draw the particle, so it must stay dark.
    EXPECT_LT(
        rendertest::Channels(view.Pixel(100 - GetParam().expectX, 100 - GetParam().expectY)).r, 50);
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSpace,
                         ::testing::Values(SpaceCase{SimulationSpace::World, 70, 20},
                                           SpaceCase{SimulationSpace::Local, 30, 80}));

// From rest, the fall is ½ × 4 × 1² = 2 units, or 20 px, which moves the particle from y 50 to y
// 70. At 0.6 units it is 6 px wide, so it has left its starting pixel completely. The small 0.01 s
// steps keep the summed motion close to that formula.
TEST(ParticleGravity, PullsParticlesDownOverTheirLife) {
    rendertest::SoftwareApp view(100, 100);
    Scene& scene = view.app.scenes().CreateScene("fx");
    scene.CreateNode("camera").AddComponent<Camera>().SetBackgroundColor(Color::Black());
    auto& ps = scene.CreateNode("fx").AddComponent<ParticleSystem>(
        ParticleSettings{.bursts = {{0, 1}},
                         .lifetime = {5, 5},
                         .speed = {0, 0},
                         .size = {0.6f, 0.6f},
                         .sizeAtEnd = 1,
                         .gravity = 4,
                         .colorAtEnd = Color::White()});
    ps.Play();
    for (int i = 0; i < 100; ++i) ps.Simulate(0.01f);  // 1 s: about 2 units down
    EXPECT_GT(rendertest::Channels(view.Pixel(50, 70)).r, 200);
    EXPECT_LT(rendertest::Channels(view.Pixel(50, 50)).r, 50);
}

TEST_F(Effects, TrailPointsAgeOutAndStopWhileNotEmitting) {
    auto& trail = scene->CreateNode("trail").AddComponent<TrailRenderer>(
        TrailSettings{.time = 0.5f, .minVertexDistance = 0.1f});
    for (int i = 0; i < 10; ++i) {
        trail.node().SetLocalPosition({static_cast<float>(i), 0});
        trail.Simulate(0.1f);
    }
    EXPECT_EQ(trail.pointCount(), 5);  // points older than 0.5 s are gone
    trail.node().SetLocalPosition({9.05f, 0});
    // A step of zero seconds ages nothing, so only the distance rule is tested: 9.05 is 0.05 from
    // the last point at 9, under the 0.1 minimum.
    trail.Simulate(0.0f);
    EXPECT_EQ(trail.pointCount(), 5);  // moved less than the minimum distance
    trail.SetEmitting(false);
    // These moves far exceed the minimum distance yet add no point. Ageing goes on meanwhile, and
    // three steps of 0.1 s take the count from 5 to 2.
    for (int i = 0; i < 3; ++i) {
        trail.node().SetLocalPosition({20.0f + static_cast<float>(i), 0});
        trail.Simulate(0.1f);
    }
    EXPECT_EQ(trail.pointCount(), 2);
    trail.Clear();
    EXPECT_EQ(trail.pointCount(), 0);
}

}  // namespace
