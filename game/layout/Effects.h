// The play field's particle and trail looks, and the confetti of a new record.
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace yorunge {

engine::ParticleSettings JumpDustSettings();
engine::ParticleSettings LandingPiecesSettings();
engine::ParticleSettings LandingSplashSettings();
engine::ParticleSettings GrazeSparkSettings();
engine::ParticleSettings CoinBurstSettings();
engine::ParticleSettings DeathBurstSettings();
engine::ParticleSettings ConfettiSettings();
engine::TrailSettings QuickJumpTrailSettings();

/// One confetti burst at `at`, aimed down and sideways, turned by `degrees`; it removes itself
/// when it has played.
void SpawnConfetti(engine::Scene& scene, engine::Vec2 at, float degrees);

}  // namespace yorunge
