// A ribbon behind a moving node: points dropped as it moves, each living a set time, the
// ribbon narrowing and fading from head to tail.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct TrailSettings {
    /// Seconds each point lives.
    float time = 0.5f;
    /// World units at the head (newest point) and the tail.
    float startWidth = 0.3f, endWidth = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    /// A new point only once the node moved this far (world units) from the last one.
    float minVertexDistance = 0.05f;
    /// Points kept at most; memory for them is reserved up front.
    int maxPoints = 256;
};

/// Records in Update (after the frame's moves of earlier components); drawn by the render
/// system untextured.
class TrailRenderer : public Renderer {
  public:
    TrailRenderer() = default;
    explicit TrailRenderer(TrailSettings settings) : settings_(settings) {}

    const TrailSettings& settings() const { return settings_; }
    void SetSettings(const TrailSettings& settings);
    /// Seconds each point lives.
    void SetTime(float seconds) { settings_.time = seconds; }
    /// While false no point is added; existing points still age out.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }
    /// Removes every point.
    void Clear() { points_.clear(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    /// Ages points by `dt` and adds the node's position when emitting (Update does this).
    void Simulate(float dt);

    void Draw(DrawList& list) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Point {
        Vec2 position;
        float age;
    };
    TrailSettings settings_;
    std::vector<Point> points_;  // oldest first
    bool emitting_ = true;
};

}  // namespace engine
