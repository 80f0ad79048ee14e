/*
 * Drops points behind a moving node and draws them as a ribbon, two vertices to a point. Simulate
 * keeps the points oldest first, so expiry and the cap both take from the front. Draw only reads
 * what Simulate left: the ribbon ends at the last recorded point, not at the node itself.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/scene/Node.h"

namespace engine {

void TrailRenderer::SetSettings(const TrailSettings& settings) {
    settings_ = settings;
    points_.reserve(static_cast<std::size_t>(std::max(2, settings_.maxPoints)));
}

void TrailRenderer::Awake() {
    SetSettings(settings_);
}

void TrailRenderer::Update() {
    Simulate(App::Current().time().deltaTime);
}

void TrailRenderer::Simulate(float dt) {
    for (Point& p : points_) p.age += dt;
    // Points join at the back with age 0 and age alike, so the first one under the lifetime ends
    // the expired stretch.
    auto dead = std::find_if(points_.begin(), points_.end(),
                             [&](const Point& p) { return p.age < settings_.time; });
    points_.erase(points_.begin(), dead);
    if (!emitting_) return;
    Vec2 head = node().position().xy();
    float minSq = settings_.minVertexDistance * settings_.minVertexDistance;
    if (!points_.empty() && (head - points_.back().position).SqrLength() < minSq) return;
    if (static_cast<int>(points_.size()) >= std::max(2, settings_.maxPoints))
        points_.erase(points_.begin());
    points_.push_back({head, 0});
}

void TrailRenderer::Draw(DrawList& list) {
    const std::size_t n = points_.size();
    // One point makes no segment, and a lifetime of 0 would be a divisor below.
    if (n < 2 || settings_.time <= 0) return;
    Vertex* v;
    int* idx;
    int base = list.Triangles({}, BlendMode::Alpha, static_cast<int>(2 * n),
                              static_cast<int>(6 * (n - 1)), v, idx);
    for (std::size_t i = 0; i < n; ++i) {
        // Direction along the ribbon from neighbours; width across it.
        Vec2 a = points_[i == 0 ? 0 : i - 1].position, b = points_[i + 1 < n ? i + 1 : i].position;
        Vec2 along = (b - a).Normalized();
        Vec2 across{-along.y, along.x};
        // With time 0.5 an age of 0.25 gives t = 0.5; widths 0.3 to 0 then give 0.15, so half =
        // 0.075.
        float t = Clamp01(points_[i].age / settings_.time);  // 0 at the head, 1 at the tail
        float half = 0.5f * Lerp(settings_.startWidth, settings_.endWidth, t);
        Color c = settings_.startColor + (settings_.endColor - settings_.startColor) * t;
        Rgba8 col = ToRgba8(c);
        Vec2 l = list.view.Apply(points_[i].position + across * half);
        Vec2 r = list.view.Apply(points_[i].position - across * half);
        v[2 * i] = {{l.x, l.y}, col, {0, 0}};
        v[2 * i + 1] = {{r.x, r.y}, col, {0, 0}};
    }
    // Two triangles join neighbouring points: with base 0 and i = 0 they are 0, 1, 3 and 0, 3, 2.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        int k = base + static_cast<int>(2 * i);
        int* q = idx + 6 * i;
        q[0] = k, q[1] = k + 1, q[2] = k + 3, q[3] = k, q[4] = k + 3, q[5] = k + 2;
    }
}

}  // namespace engine
