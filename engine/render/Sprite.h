// A picture inside a texture: where it is, how big it is in world units, its slicing borders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// World units per pixel of a sprite's source picture: 100 pixels are one unit.
constexpr float kPixelsPerUnit = 100.0f;

/// Slicing borders in world units, measured inward from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
};

/// A small value; copies refer to the same texture. Once its atlas is released the texture id
/// is dead and renderers skip the sprite.
struct Sprite {
    TextureId texture;
    /// The same picture as a white silhouette (alpha kept), drawn additively for flashes.
    TextureId mask;
    /// Normalised texture coordinates of the picture, top-left origin.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    /// The same for the silhouette, which may be packed apart from the picture.
    float mu0 = 0, mv0 = 0, mu1 = 1, mv1 = 1;
    /// Size in world units at 100 pixels per unit (independent of the raster density).
    Vec2 size{1, 1};
    SpriteBorder border;
    /// Every pixel is fully opaque: drawn untinted it needs no blending.
    bool opaque = false;
    /// Every pixel is this one colour (a flat picture): drawn as a plain coloured quad, with
    /// no texture to sample.
    bool solid = false;
    Color solidColor = Color::White();
    /// Where a mostly transparent picture has anything to draw, as normalised rectangles
    /// (x, y from the picture's top-left, width, height in 0..1); null: the whole picture.
    /// Drawing only these leaves out pixels that would blend to nothing.
    std::shared_ptr<const std::vector<Rect>> parts;

    explicit operator bool() const { return static_cast<bool>(texture); }
};

}  // namespace engine
