/*
 * Derives the mapping between world units and output pixels from the node's position, the half
 * height and the aspect ratio, and registers the camera with the render system while it is
 * enabled. WorldToPixels has y down; both point conversions go through it and flip y themselves,
 * because screen points have y up. Without an App, screen() uses its fallback size and
 * registration does nothing.
 */
#include "engine/render/Camera.h"

#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
RenderSystem* System() {
    App* app = App::TryCurrent();
    return app ? app->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

PixelSize Camera::screen() const {
    RenderSystem* rs = System();
    return rs ? rs->screenSize() : PixelSize{450, 800};
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    PixelSize s = screen();
    return s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.0f;
}

// With size 5 on a 450 × 800 screen both scales are 80 pixels per unit, so the camera's position
// lands on (225, 400) and a point one unit higher on (225, 320).
Affine2D Camera::WorldToPixels(PixelSize screen) const {
    Vec3 p = node().position();
    float h = static_cast<float>(screen.height), w = static_cast<float>(screen.width);
    float sy = h / (2.0f * size_);
    float sx = w / (2.0f * size_ * aspect());
    return {sx, 0, 0, -sy, w * 0.5f - p.x * sx, h * 0.5f + p.y * sy};
}

Vec2 Camera::WorldToScreen(Vec2 world, PixelSize screen) const {
    Vec2 px = WorldToPixels(screen).Apply(world);
    return {px.x, static_cast<float>(screen.height) - px.y};
}

Vec2 Camera::ScreenToWorld(Vec2 s, PixelSize screen) const {
    return WorldToPixels(screen).Inverse().Apply({s.x, static_cast<float>(screen.height) - s.y});
}

Rect Camera::WorldBounds() const {
    Vec3 p = node().position();
    float halfW = size_ * aspect();
    return {p.x - halfW, p.y - size_, 2 * halfW, 2 * size_};
}

Camera* Camera::Main() {
    RenderSystem* rs = System();
    return rs ? rs->mainCamera() : nullptr;
}

void Camera::OnEnable() {
    if (RenderSystem* rs = System()) rs->AddCamera(*this);
}

void Camera::OnDisable() {
    if (RenderSystem* rs = System()) rs->RemoveCamera(*this);
}

}  // namespace engine
