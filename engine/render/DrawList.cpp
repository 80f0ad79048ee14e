/*
 * Gathers geometry into one pending batch of vertices and indices, and passes it to the device
 * when the texture or blend changes. Both Quad forms end in Triangles, which lets Switch close the
 * old batch before it reserves room in the current one. The last batch of a frame stays pending
 * until Flush is called.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

SDL_Color ToSdlColor(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// The flush has to come before the new state is stored, since Flush draws with texture_ and
// blend_.
void DrawList::Switch(TextureId texture, BlendMode blend) {
    if (texture == texture_ && blend == blend_) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
}

int DrawList::Triangles(TextureId texture, BlendMode blend, int vertexCount, int indexCount,
                        SDL_Vertex*& vertices, int*& indices) {
    Switch(texture, blend);
    std::size_t v = vertices_.size(), i = indices_.size();
    vertices_.resize(v + static_cast<std::size_t>(vertexCount));
    indices_.resize(i + static_cast<std::size_t>(indexCount));
    // These pointers hold only until the next call that adds geometry, as a later resize may move
    // the buffers.
    vertices = vertices_.data() + v;
    indices = indices_.data() + i;
    return static_cast<int>(v);
}

void DrawList::Quad(TextureId texture, BlendMode blend, const Vec2 c[4], float u0, float v0,
                    float u1, float v1, SDL_Color color) {
    if (output.width > 0 && output.height > 0) {
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                    x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x}),
                    y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                    y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        // Tests the bounding box, so a rotated quad near a corner may be kept although it shows
        // nothing.
        if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(output.width) ||
            y0 >= static_cast<float>(output.height))
            return;
    }
    SDL_Vertex* v;
    int* idx;
    int base = Triangles(texture, blend, 4, 6, v, idx);
    v[0] = {{c[0].x, c[0].y}, color, {u0, v1}};
    v[1] = {{c[1].x, c[1].y}, color, {u1, v1}};
    v[2] = {{c[2].x, c[2].y}, color, {u1, v0}};
    v[3] = {{c[3].x, c[3].y}, color, {u0, v0}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Indices count from the start of the batch: a second quad has base 4 and gets 4, 5, 6, 4, 6,
    // 7.
    for (int k = 0; k < 6; ++k) idx[k] = base + kQuad[k];
}

void DrawList::Quad(TextureId texture, BlendMode blend, const Affine2D& m, Rect r, float u0,
                    float v0, float u1, float v1, SDL_Color color) {
    const Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.x, r.yMax()})};
    Quad(texture, blend, c, u0, v0, u1, v1, color);
}

void DrawList::Flush() {
    if (!indices_.empty()) device_->Draw(texture_, vertices_, indices_, blend_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
