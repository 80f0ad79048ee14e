/*
 * Keeps the books shared by the drawing backends: which textures live, how many bytes they take
 * and how many output pixels a draw covers. A backend supplies the native create and destroy
 * calls, while the slot map ties each native handle to an index and generation, so a stale id
 * finds nothing. Coverage is computed by clipping each triangle against the output rectangle and
 * adding up the remaining areas.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::size_t Bytes(PixelSize s) {
    // Widened before multiplying, so a large texture does not overflow int.
    return 4u * static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
}

double PolygonArea(const PointF* p, int n) {
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const PointF a = p[i], b = p[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sign of the sum depends on the winding, so abs makes both windings count alike.
    return std::abs(twice) * 0.5;
}

// Keeps the part of the polygon `in` (n points) on the side of one edge of the output where
// `inside` holds; `cross` gives where a side meets that edge.
template <typename Inside, typename Cross>
int ClipEdge(const PointF* in, int n, PointF* out, Inside inside, Cross cross) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const PointF a = in[i], b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        // Runs only when the ends lie on different sides, so the divisor in cross is never zero.
        if (ia != ib) out[m++] = cross(a, b);
    }
    return m;
}

}  // namespace

double CoveredArea(PointF a, PointF b, PointF c, float w, float h) {
    const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    // A triangle that merely touches an edge from outside covers nothing either.
    if (x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h) return 0;
    PointF p[8] = {a, b, c}, q[8];
    if (x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h) return PolygonArea(p, 3);
    // A triangle clipped by the four edges has at most seven corners.
    auto atX = [](float x) {
        return [x](PointF u, PointF v) {
            return PointF{x, u.y + (v.y - u.y) * (x - u.x) / (v.x - u.x)};
        };
    };
    auto atY = [](float y) {
        return [y](PointF u, PointF v) {
            return PointF{u.x + (v.x - u.x) * (y - u.y) / (v.y - u.y), y};
        };
    };
    int n = 3;
    // The passes swap p and q, and the fourth ends in p. For (-10,0), (10,0), (10,20) in a 100 by
    // 100 output, the first pass gives (0,0), (10,0), (10,20), (0,10), and the area falls from 200
    // to 150.
    n = ClipEdge(
        p, n, q, [](PointF u) { return u.x >= 0; }, atX(0));
    n = ClipEdge(
        q, n, p, [w](PointF u) { return u.x <= w; }, atX(w));
    n = ClipEdge(
        p, n, q, [](PointF u) { return u.y >= 0; }, atY(0));
    n = ClipEdge(
        q, n, p, [h](PointF u) { return u.y <= h; }, atY(h));
    return n >= 3 ? PolygonArea(p, n) : 0;
}

void RenderDevice::Count(std::span<const Vertex> vertices, std::span<const int> indices,
                         PixelSize output) {
    ++drawCalls_;
    triangles_ += static_cast<int>(indices.size() / 3);
    const float w = static_cast<float>(output.width), h = static_cast<float>(output.height);
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto ia = static_cast<std::size_t>(indices[i]),
                   ib = static_cast<std::size_t>(indices[i + 1]),
                   ic = static_cast<std::size_t>(indices[i + 2]);
        // A negative index became a huge value in the cast, so this one test catches both ends of
        // the range.
        if (ia >= n || ib >= n || ic >= n) continue;
        pixelsCovered_ +=
            CoveredArea(vertices[ia].position, vertices[ib].position, vertices[ic].position, w, h);
    }
}

TextureId RenderDevice::CreateTexture(SDL_Surface& pixels, TextureFilter filter) {
    void* native = NativeCreate(pixels, filter);
    // A failed upload books nothing and returns the id with generation 0.
    if (!native) return {};
    const PixelSize size{pixels.w, pixels.h};
    const SlotKey key = textures_.Insert({native, size});
    liveTextureBytes_ += Bytes(size);
    peakTextureBytes_ = std::max(peakTextureBytes_, liveTextureBytes_);
    return {key.index, key.generation};
}

void RenderDevice::DestroyTexture(TextureId id) {
    const Texture* t = textures_.Find({id.index, id.generation});
    if (!t) return;
    NativeDestroy(t->native);
    // Uses the size stored at creation, so exactly the bytes added then are taken off; the peak
    // stays.
    liveTextureBytes_ -= Bytes(t->size);
    textures_.Erase({id.index, id.generation});
}

PixelSize RenderDevice::TextureSize(TextureId id) const {
    const Texture* t = textures_.Find({id.index, id.generation});
    return t ? t->size : PixelSize{};
}

void* RenderDevice::Resolve(TextureId id) const {
    const Texture* t = textures_.Find({id.index, id.generation});
    return t ? t->native : nullptr;
}

void RenderDevice::DestroyAllTextures() {
    textures_.ForEachLive([this](SlotKey key, Texture&) {
        DestroyTexture({key.index, key.generation});
    });
}

}  // namespace engine
