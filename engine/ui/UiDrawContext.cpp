/*
 * Turns UI shapes into clipped triangles on the draw list. Quad builds four corners for Polygon,
 * which applies the group alpha and the node's matrix and hands screen points to Emit; Emit clips
 * them and writes vertices and indices. The clip rectangle and alpha affect only shapes drawn
 * afterwards, so Intersect has to run before the drawing it should limit.
 */
#include "engine/ui/UiDrawContext.h"

#include <algorithm>

namespace engine {

namespace {

// Each of the four clip passes adds at most one corner to a convex polygon, so 8 corners grow to
// at most 12.
constexpr int kMaxCorners = 16;

struct ClipVertex {
    Vec2 p, uv;
};

// One Sutherland-Hodgman pass against an axis-aligned edge: keeps the side where
// sign * (p[axis] - edge) >= 0.
int ClipEdge(const ClipVertex* in, int n, ClipVertex* out, int axis, float edge, float sign) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % n];
        float da = sign * ((axis == 0 ? a.p.x : a.p.y) - edge);
        float db = sign * ((axis == 0 ? b.p.x : b.p.y) - edge);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) {
            // The ends lie on opposite sides, so da - db is never zero; da = 3 and db = -1 give t
            // = 0.75.
            float t = da / (da - db);
            out[m++] = {a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
        }
    }
    return m;
}

}  // namespace

void UiDrawContext::Intersect(Rect r) {
    if (!clipping) {
        clip = r;
        clipping = true;
        return;
    }
    float x0 = std::max(clip.x, r.x), y0 = std::max(clip.y, r.y);
    float x1 = std::min(clip.xMax(), r.xMax()), y1 = std::min(clip.yMax(), r.yMax());
    // Disjoint rectangles give a zero size, not a negative one: x spans 0..10 and 20..30 leave
    // width 0 at x = 20.
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void UiDrawContext::Quad(TextureId texture, const Affine2D& m, Rect r, float u0, float v0, float u1,
                         float v1, Color color) {
    const Vec2 local[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // v0 goes with the upper edge, since local y points up.
    const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    Polygon(texture, m, local, uv, 4, color);
}

void UiDrawContext::Polygon(TextureId texture, const Affine2D& m, const Vec2* local, const Vec2* uv,
                            int count, Color color) {
    color.a *= alpha;
    if (color.a <= 0 || count < 3 || count > 8) return;
    Vec2 screen[8];
    for (int i = 0; i < count; ++i) screen[i] = m.Apply(local[i]);
    Emit(texture, screen, uv, count, ToRgba8(color));
}

void UiDrawContext::Emit(TextureId texture, const Vec2* screen, const Vec2* uv, int count,
                         Rgba8 color) {
    ClipVertex a[kMaxCorners], b[kMaxCorners];
    for (int i = 0; i < count; ++i) a[i] = {screen[i], uv[i]};
    ClipVertex* poly = a;
    int n = count;
    if (clipping) {
        float x0 = a[0].p.x, x1 = x0, y0 = a[0].p.y, y1 = y0;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, a[i].p.x), x1 = std::max(x1, a[i].p.x);
            y0 = std::min(y0, a[i].p.y), y1 = std::max(y1, a[i].p.y);
        }
        if (x1 <= clip.x || x0 >= clip.xMax() || y1 <= clip.y || y0 >= clip.yMax()) return;
        // Only shapes that cross the clip edge pay for clipping.
        if (x0 < clip.x || x1 > clip.xMax() || y0 < clip.y || y1 > clip.yMax()) {
            n = ClipEdge(a, n, b, 0, clip.x, 1);
            n = ClipEdge(b, n, a, 0, clip.xMax(), -1);
            n = ClipEdge(a, n, b, 1, clip.y, 1);
            // The fourth pass writes back into a, where poly already points.
            n = ClipEdge(b, n, a, 1, clip.yMax(), -1);
            if (n < 3) return;
        }
    }
    Vertex* v;
    int* idx;
    int base = list_.Triangles(texture, BlendMode::Alpha, n, (n - 2) * 3, v, idx);
    for (int i = 0; i < n; ++i)
        v[i] = {{poly[i].p.x, screenHeight_ - poly[i].p.y}, color, {poly[i].uv.x, poly[i].uv.y}};
    // A fan from corner 0, which needs a convex shape: 4 corners give 0, 1, 2 and 0, 2, 3.
    for (int i = 0; i < n - 2; ++i) {
        idx[i * 3] = base;
        idx[i * 3 + 1] = base + i + 1;
        idx[i * 3 + 2] = base + i + 2;
    }
}

}  // namespace engine
