// What the render devices draw: a vertex in output pixels with a colour as bytes and texture
// coordinates. Laid out as SDL's SDL_Vertex, so that the SDL backend hands spans of them to
// SDL unconverted (SdlRenderDevice.cpp checks the layout), without the engine's headers
// naming SDL.
#pragma once

#include <cstdint>

namespace engine {

/// A point in output pixels (or texture coordinates, 0..1).
struct PointF {
    float x, y;
};

/// A colour as bytes, 255 = full.
struct Rgba8 {
    std::uint8_t r, g, b, a;
    constexpr bool operator==(const Rgba8&) const = default;
};

struct Vertex {
    PointF position;
    Rgba8 color;
    PointF texCoord;
};

}  // namespace engine
