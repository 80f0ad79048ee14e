// What the UI's draw pass carries down a canvas: the draw list, the clip rectangle, the
// group alpha; and the one place that clips and emits UI geometry.
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderSystem;

/// Made by the UI system for each frame's draw. Geometry comes in screen pixels (origin
/// bottom-left, y up) and leaves as output pixels (y down), clipped to `clip`.
class UiDrawContext {
  public:
    UiDrawContext(DrawList& list, RenderSystem* render, float screenHeight)
        : list_(list), render_(render), screenHeight_(screenHeight) {}

    /// Alpha of the canvas groups above the graphic being drawn, multiplied.
    float alpha = 1;
    /// Pixels per canvas unit of the canvas being drawn.
    float scale = 1;
    /// The clip rectangle in screen pixels (y up), used while `clipping`.
    Rect clip{};
    bool clipping = false;

    /// A rectangle of a node's own space with texture coordinates (u0, v0) top-left to
    /// (u1, v1) bottom-right; an empty texture draws the plain colour.
    void Quad(TextureId texture, const Affine2D& localToScreen, Rect local, float u0, float v0,
              float u1, float v1, Color color);
    /// A convex polygon of up to 8 corners in a node's own space, with texture coordinates.
    void Polygon(TextureId texture, const Affine2D& localToScreen, const Vec2* local,
                 const Vec2* uv, int count, Color color);
    /// Narrows the clip rectangle to `screenRect` (intersecting any clip already in force).
    void Intersect(Rect screenRect);

    RenderSystem* render() const { return render_; }
    DrawList& list() const { return list_; }

  private:
    void Emit(TextureId texture, const Vec2* screen, const Vec2* uv, int count, Rgba8 color);
    DrawList& list_;
    RenderSystem* render_;
    float screenHeight_;
};

}  // namespace engine
