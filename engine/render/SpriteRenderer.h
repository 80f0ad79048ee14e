// Draws a sprite at its node: tinted, mirrored, stretched, nine-sliced or tiled, with a white
// flash on top.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : std::uint8_t {
    /// The sprite at its own size (times the node's scale).
    Simple,
    /// Corners kept, edges and centre stretched to the drawing size.
    Sliced,
    /// The sprite repeated at its own size over the drawing size, from the bottom-left.
    Tiled,
};

/// The sprite's centre sits on the node's origin. Rotation about x or y squashes it.
class SpriteRenderer : public Renderer {
  public:
    const Sprite& sprite() const { return sprite_; }
    /// An empty sprite draws nothing.
    void SetSprite(const Sprite& sprite) { sprite_ = sprite; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Mirrors the picture horizontally.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    SpriteDrawMode drawMode() const { return mode_; }
    void SetDrawMode(SpriteDrawMode mode) { mode_ = mode; }
    /// World units before the node's scale; used by Sliced and Tiled.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }
    /// 0 = normal, 1 = white; an additive white overlay in the sprite's shape.
    float flashAmount() const { return flash_; }
    void SetFlashAmount(float amount) { flash_ = Clamp01(amount); }
    /// The drawn size in world units before the node's scale (the sprite's own for Simple).
    Vec2 drawnSize() const { return mode_ == SpriteDrawMode::Simple ? sprite_.size : size_; }
    /// The drawn rectangle in world units (axis-aligned hull of the transformed quad).
    Rect bounds() const;

    void Draw(DrawList& list) override;

  private:
    void Emit(DrawList& list, const Sprite& s, TextureId texture, BlendMode blend,
              const Affine2D& m, Rgba8 color) const;
    Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    SpriteDrawMode mode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
    float flash_ = 0;
};

}  // namespace engine
