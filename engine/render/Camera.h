// The orthographic camera: what part of the world the screen shows, and conversions between
// world units and screen pixels.
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Component.h"

namespace engine {

/// Screen positions are pixels with the origin at the bottom-left and y up, the same space as
/// touch positions. The camera looks from its node's world position; rotation is ignored.
class Camera : public Component {
  public:
    /// Half the visible height in world units.
    float orthographicSize() const { return size_; }
    void SetOrthographicSize(float size) { size_ = size; }
    /// Width over height; follows the screen unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    /// The screen the conversions use when none is given (the render output, else 450 × 800).
    PixelSize screen() const;
    Vec2 WorldToScreen(Vec2 world) const { return WorldToScreen(world, screen()); }
    Vec2 ScreenToWorld(Vec2 screenPoint) const { return ScreenToWorld(screenPoint, screen()); }
    Vec2 WorldToScreen(Vec2 world, PixelSize screen) const;
    Vec2 ScreenToWorld(Vec2 screenPoint, PixelSize screen) const;
    /// World to output pixels with y down (what the renderer draws with).
    Affine2D WorldToPixels(PixelSize screen) const;
    /// The visible world rectangle.
    Rect WorldBounds() const;

    /// The first active, enabled camera of the App's render system, or nullptr.
    static Camera* Main();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float size_ = 5.0f;
    float aspect_ = 0;  // 0: the screen's
    Color background_ = Color::Hex(0x1B1F3B);
};

}  // namespace engine
