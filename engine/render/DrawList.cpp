/*
 * Gathers a frame's triangles into shared vertex and index arrays, cut into batches of one texture
 * and blend. Both Quad overloads end in Triangles, which has Switch close the open batch when the
 * state changes. Flush closes the last batch, looks backwards for a quad that hides everything
 * before it, sends from there on and empties the arrays. Order is kept throughout, since blended
 * triangles depend on what is under them.
 */
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Rgba8 ToRgba8(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void DrawList::Switch(TextureId texture, BlendMode blend) {
    if (texture == texture_ && blend == blend_) return;
    Close();
    texture_ = texture;
    blend_ = blend;
}

// A batch without indices is dropped, but the open markers still move to the ends of the arrays,
// so the next batch counts its vertices from there.
void DrawList::Close() {
    if (indices_.size() > openIndex_)
        batches_.push_back({texture_, blend_, openVertex_, vertices_.size() - openVertex_,
                            openIndex_, indices_.size() - openIndex_});
    openVertex_ = vertices_.size();
    openIndex_ = indices_.size();
}

int DrawList::Triangles(TextureId texture, BlendMode blend, int vertexCount, int indexCount,
                        Vertex*& vertices, int*& indices) {
    Switch(texture, blend);
    std::size_t v = vertices_.size(), i = indices_.size();
    vertices_.resize(v + static_cast<std::size_t>(vertexCount));
    indices_.resize(i + static_cast<std::size_t>(indexCount));
    vertices = vertices_.data() + v;
    indices = indices_.data() + i;
    // Relative to the batch, as its indices are: with the open batch starting at vertex 8 and 12
    // stored before this call, the caller gets 4. The two pointers hold until the next call, whose
    // resize may move the arrays.
    return static_cast<int>(v - openVertex_);
}

void DrawList::Quad(TextureId texture, BlendMode blend, const Vec2 c[4], float u0, float v0,
                    float u1, float v1, Rgba8 color) {
    // The test uses the bounding box, so a rotated quad may pass while lying just outside a
    // corner; one that merely touches an edge is dropped.
    if (output.width > 0 && output.height > 0) {
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                    x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x}),
                    y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                    y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(output.width) ||
            y0 >= static_cast<float>(output.height))
            return;
    }
    Vertex* v;
    int* idx;
    int base = Triangles(texture, blend, 4, 6, v, idx);
    v[0] = {{c[0].x, c[0].y}, color, {u0, v1}};
    v[1] = {{c[1].x, c[1].y}, color, {u1, v1}};
    v[2] = {{c[2].x, c[2].y}, color, {u1, v0}};
    v[3] = {{c[3].x, c[3].y}, color, {u0, v0}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) idx[k] = base + kQuad[k];
}

void DrawList::Quad(TextureId texture, BlendMode blend, const Affine2D& m, Rect r, float u0,
                    float v0, float u1, float v1, Rgba8 color) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.x, r.yMax()})};
    Quad(texture, blend, c, u0, v0, u1, v1, color);
}

// Looks for the index pattern Quad writes, over four consecutive vertices. An Opaque batch may be
// textured, since unblended drawing replaces the pixels whatever their alpha. The exact
// comparisons reject a tilted quad, while the min and max let a mirrored one pass.
bool DrawList::Covers(const Batch& b, std::size_t index) const {
    const int* idx = indices_.data() + b.index + index;
    const int k = idx[0];
    if (idx[1] != k + 1 || idx[2] != k + 2 || idx[3] != k || idx[4] != k + 2 || idx[5] != k + 3 ||
        k < 0 || static_cast<std::size_t>(k) + 4 > b.vertexCount)
        return false;
    const Vertex* v = vertices_.data() + b.vertex + static_cast<std::size_t>(k);
    if (b.blend == BlendMode::Additive) return false;
    if (b.blend == BlendMode::Alpha) {
        // Blended, it hides what is under it only untextured and at full alpha everywhere.
        if (b.texture) return false;
        for (int i = 0; i < 4; ++i)
            if (v[i].color.a != 255) return false;
    }
    // Upright: each side runs along an axis, and together they span the output.
    if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x ||
        v[2].position.y != v[3].position.y || v[3].position.x != v[0].position.x)
        return false;
    const float w = static_cast<float>(output.width), h = static_cast<float>(output.height);
    return std::min(v[0].position.x, v[1].position.x) <= 0 &&
           std::max(v[0].position.x, v[1].position.x) >= w &&
           std::min(v[0].position.y, v[3].position.y) <= 0 &&
           std::max(v[0].position.y, v[3].position.y) >= h;
}

void DrawList::Send(const Batch& b, std::size_t fromIndex) {
    device_->Draw(
        b.texture, std::span<const Vertex>(vertices_.data() + b.vertex, b.vertexCount),
        std::span<const int>(indices_.data() + b.index + fromIndex, b.indexCount - fromIndex),
        b.blend);
}

void DrawList::Flush() {
    Close();
    // The last quad that hides everything before it: sending starts there. Quads start on a
    // triangle, not always on a multiple of six indices (clipped polygons come between).
    std::size_t first = 0, from = 0;
    bool covered = false;
    if (output.width > 0 && output.height > 0)
        for (std::size_t n = batches_.size(); n-- > 0 && !covered;) {
            const Batch& b = batches_[n];
            if (b.indexCount < 6) continue;
            // Steps back one triangle at a time from the last six indices: with 12 indices, i is
            // tested at 6, 3 and 0. The latest cover wins, as it hides any earlier one.
            for (std::size_t i = b.indexCount - 3; i >= 3 && !covered;) {
                i -= 3;
                if (Covers(b, i)) {
                    covered = true;
                    first = n;
                    from = i;
                }
            }
        }
    for (std::size_t n = first; n < batches_.size(); ++n) {
        const Batch& b = batches_[n];
        const std::size_t start = n == first ? from : 0;
        if (covered && n == first && b.blend == BlendMode::Alpha) {
            // Untextured at full alpha, the cover replaces what it covers: drawn unblended, it
            // lets the device skip the clear too.
            const std::size_t k = static_cast<std::size_t>(indices_[b.index + start]);
            static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
            device_->Draw(b.texture, std::span<const Vertex>(vertices_.data() + b.vertex + k, 4),
                          std::span<const int>(kQuad, 6), BlendMode::Opaque);
            if (b.indexCount > start + 6) Send(b, start + 6);
            continue;
        }
        Send(b, start);
    }
    batches_.clear();
    vertices_.clear();
    indices_.clear();
    // The markers must return to 0 with the emptied arrays, or the unsigned differences in Close
    // and Triangles would wrap.
    openVertex_ = openIndex_ = 0;
}

}  // namespace engine
