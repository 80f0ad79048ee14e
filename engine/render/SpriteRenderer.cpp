#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
    Affine2D m = node().WorldMatrix();
    Vec2 h = drawnSize() * 0.5f;
    Vec2 c[4] = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}),
                 m.Apply({-h.x, h.y})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (!sprite_) return;
    const Rgba8 color = ToRgba8(color_);
    // Fully transparent draws nothing, so it is not sent.
    if (color.a == 0) return;
    Affine2D m = list.view * node().WorldMatrix();
    if (sprite_.solid && mode_ != SpriteDrawMode::Tiled) {
        // A flat picture is its colour over its rectangle, however it is cut or stretched;
        // like any other it draws only while its atlas lives.
        if (!list.device().IsAlive(sprite_.texture)) return;
        const Color c = color_ * sprite_.solidColor;
        const Rgba8 flat = ToRgba8(c);
        const Vec2 size = drawnSize(), h = size * 0.5f;
        if (flat.a > 0)
            list.Quad({}, flat.a == 255 ? BlendMode::Opaque : BlendMode::Alpha, m,
                      {-h.x, -h.y, size.x, size.y}, 0, 0, 1, 1, flat);
    } else {
        const bool opaque = sprite_.opaque && color.a == 255 && mode_ == SpriteDrawMode::Simple;
        Emit(list, sprite_, sprite_.texture, opaque ? BlendMode::Opaque : BlendMode::Alpha, m,
             color);
    }
    if (flash_ > 0 && sprite_.mask) {
        // The silhouette has texture coordinates of its own.
        Sprite silhouette = sprite_;
        silhouette.u0 = sprite_.mu0, silhouette.v0 = sprite_.mv0;
        silhouette.u1 = sprite_.mu1, silhouette.v1 = sprite_.mv1;
        Emit(list, silhouette, sprite_.mask, BlendMode::Additive, m,
             ToRgba8({1, 1, 1, flash_ * color_.a}));
    }
}

void SpriteRenderer::Emit(DrawList& list, const Sprite& s, TextureId tex, BlendMode blend,
                          const Affine2D& m, Rgba8 col) const {
    // Mirroring swaps the horizontal texture coordinates; the geometry stays put.
    float u0 = flipX_ ? s.u1 : s.u0, u1 = flipX_ ? s.u0 : s.u1;
    switch (mode_) {
        case SpriteDrawMode::Simple: {
            Vec2 h = s.size * 0.5f;
            if (!s.parts) {
                list.Quad(tex, blend, m, {-h.x, -h.y, s.size.x, s.size.y}, u0, s.v0, u1, s.v1, col);
                break;
            }
            // Only the parts of the picture that hold anything; they cover the same pixels
            // with the same texels as the whole quad would.
            const float du = u1 - u0, dv = s.v1 - s.v0;
            for (const Rect& p : *s.parts) {
                const float x = flipX_ ? 1 - p.xMax() : p.x;
                list.Quad(tex, blend, m,
                          {-h.x + x * s.size.x, h.y - p.yMax() * s.size.y, p.width * s.size.x,
                           p.height * s.size.y},
                          u0 + du * x, s.v0 + dv * p.y, u0 + du * (x + p.width),
                          s.v0 + dv * p.yMax(), col);
            }
            break;
        }
        case SpriteDrawMode::Sliced: {
            float w = std::max(0.0f, size_.x), h = std::max(0.0f, size_.y);
            SpriteBorder b = s.border;
            // Borders wider than the drawing shrink together so the corners still meet.
            float kx = b.left + b.right > w && b.left + b.right > 0 ? w / (b.left + b.right) : 1.0f;
            float ky = b.bottom + b.top > h && b.bottom + b.top > 0 ? h / (b.bottom + b.top) : 1.0f;
            float xs[4] = {-w / 2, -w / 2 + b.left * kx, w / 2 - b.right * kx, w / 2};
            float ys[4] = {-h / 2, -h / 2 + b.bottom * ky, h / 2 - b.top * ky, h / 2};
            float du = u1 - u0, dv = s.v1 - s.v0;
            float us[4] = {u0, u0 + du * b.left / s.size.x, u1 - du * b.right / s.size.x, u1};
            // Texture v runs top-down while y runs up.
            float vs[4] = {s.v1, s.v1 - dv * b.bottom / s.size.y, s.v0 + dv * b.top / s.size.y,
                           s.v0};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                    list.Quad(tex, blend, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                              us[i], vs[j + 1], us[i + 1], vs[j], col);
                }
            break;
        }
        case SpriteDrawMode::Tiled: {
            float w = size_.x, h = size_.y;
            if (w <= 0 || h <= 0 || s.size.x <= 0 || s.size.y <= 0) break;
            int nx = static_cast<int>(std::ceil(w / s.size.x - 1e-4f));
            int ny = static_cast<int>(std::ceil(h / s.size.y - 1e-4f));
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    float x = -w / 2 + static_cast<float>(i) * s.size.x;
                    float y = -h / 2 + static_cast<float>(j) * s.size.y;
                    float tw = std::min(s.size.x, w / 2 - x), th = std::min(s.size.y, h / 2 - y);
                    // A clipped tile keeps the left and bottom of the picture.
                    float fu = tw / s.size.x, fv = th / s.size.y;
                    list.Quad(tex, blend, m, {x, y, tw, th}, u0, s.v1 - (s.v1 - s.v0) * fv,
                              u0 + (u1 - u0) * fu, s.v1, col);
                }
            break;
        }
    }
}

}  // namespace engine
