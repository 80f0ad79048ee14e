/*
 * Turns an image's rectangle and sprite into textured quads and triangles. Draw fits the rectangle
 * through DrawnRect, then takes one path by type: a single quad, a grid of up to nine, or a cut
 * share of the picture. Positions stay in the node's own space, y up, and travel with the matrix
 * that takes them to the screen. Texture v grows downwards, so the paths that split the picture
 * pair low y with high v.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawContext.h"

namespace engine {

Rect Image::DrawnRect(const Rect& r) const {
    // Sliced images stretch by design, so they keep the full rectangle; a missing sprite or a zero
    // size has no aspect to divide by.
    if (!preserveAspect_ || !sprite_ || type_ == ImageType::Sliced || sprite_.size.x <= 0 ||
        sprite_.size.y <= 0)
        return r;
    float aspect = sprite_.size.x / sprite_.size.y;
    // A rectangle wider than the sprite limits by height, otherwise by width. A square sprite in
    // 200 x 100 has aspect 1 against 2, so it becomes 100 x 100, moved right by 50. The small
    // floor avoids dividing by a zero height.
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::Draw(UiDrawContext& ctx, const RectTransform& rt) {
    TextureId tex = sprite_ ? sprite_.texture : TextureId{};
    const Affine2D& m = rt.localToScreen();
    Rect r = DrawnRect(rt.rect());
    switch (type_) {
        case ImageType::Simple:
            // Swapping u0 and u1 flips the picture left to right while the geometry stays put.
            if (rt.mirrored() && mirrorsWithReading_)
                ctx.Quad(tex, m, r, sprite_.u1, sprite_.v0, sprite_.u0, sprite_.v1, color());
            else
                ctx.Quad(tex, m, r, sprite_.u0, sprite_.v0, sprite_.u1, sprite_.v1, color());
            break;
        case ImageType::Sliced:
            DrawSliced(ctx, m, r, tex);
            break;
        case ImageType::Filled:
            DrawFilled(ctx, m, r, tex, rt.mirrored());
            break;
    }
}

void Image::DrawSliced(UiDrawContext& ctx, const Affine2D& m, Rect r, TextureId tex) const {
    const SpriteBorder& b = sprite_.border;
    // With no borders there is nothing to keep unstretched, so one quad does the work of the grid.
    if (!sprite_ || (b.left <= 0 && b.right <= 0 && b.top <= 0 && b.bottom <= 0)) {
        ctx.Quad(tex, m, r, sprite_.u0, sprite_.v0, sprite_.u1, sprite_.v1, color());
        return;
    }
    // Borders are world units of the sprite: 100 source pixels each, one canvas unit a pixel.
    float l = b.left * kPixelsPerUnit, rt = b.right * kPixelsPerUnit;
    float bo = b.bottom * kPixelsPerUnit, t = b.top * kPixelsPerUnit;
    // Opposite borders that don't fit are scaled down together so that they meet instead of
    // crossing. Two borders of 60 in a width of 90 give 0.75, so 45 each. The axes are scaled
    // separately.
    float sx = l + rt > r.width && l + rt > 0 ? r.width / (l + rt) : 1.0f;
    float sy = bo + t > r.height && bo + t > 0 ? r.height / (bo + t) : 1.0f;
    const float xs[4] = {r.x, r.x + l * sx, r.xMax() - rt * sx, r.xMax()};
    const float ys[4] = {r.y, r.y + bo * sy, r.yMax() - t * sy, r.yMax()};
    float du = sprite_.u1 - sprite_.u0, dv = sprite_.v1 - sprite_.v0;
    // Texture cuts use the full borders, not those scaled by sx and sy, so a shrunk corner still
    // shows its whole picture, squeezed rather than cropped.
    const float us[4] = {sprite_.u0, sprite_.u0 + du * b.left / sprite_.size.x,
                         sprite_.u1 - du * b.right / sprite_.size.x, sprite_.u1};
    // Texture v runs downwards: the bottom row of the picture is at v1.
    const float vs[4] = {sprite_.v1, sprite_.v1 - dv * b.bottom / sprite_.size.y,
                         sprite_.v0 + dv * b.top / sprite_.size.y, sprite_.v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area: a border of zero, or the middle when the borders already
            // fill the rectangle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            ctx.Quad(tex, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j + 1],
                     us[i + 1], vs[j], color());
        }
}

// Cuts position and texture by the same share, so the picture is uncovered as the fill grows, not
// squeezed. The rectangle is the one DrawnRect fitted, so the share is of the visible picture.
void Image::DrawFilled(UiDrawContext& ctx, const Affine2D& m, Rect r, TextureId tex,
                       bool mirrored) const {
    if (fill_ <= 0) return;
    float u0 = sprite_.u0, v0 = sprite_.v0, u1 = sprite_.u1, v1 = sprite_.v1;
    if (method_ == FillMethod::Horizontal) {
        float w = r.width * fill_, du = (u1 - u0) * fill_;
        // Mirroring swaps the side the fill starts from but does not flip the texture: origin 0
        // mirrored takes the same branch as origin 1 unmirrored.
        if ((origin_ == 0) != mirrored)
            ctx.Quad(tex, m, {r.x, r.y, w, r.height}, u0, v0, u0 + du, v1, color());
        else
            ctx.Quad(tex, m, {r.xMax() - w, r.y, w, r.height}, u1 - du, v0, u1, v1, color());
        return;
    }
    if (method_ == FillMethod::Vertical) {
        float h = r.height * fill_, dv = (v1 - v0) * fill_;
        // From the bottom the quad takes the v range ending at v1. A quarter fill shows the lowest
        // quarter of the picture, v1 - dv to v1.
        if (origin_ == 0)
            ctx.Quad(tex, m, {r.x, r.y, r.width, h}, u0, v1 - dv, u1, v1, color());
        else
            ctx.Quad(tex, m, {r.x, r.yMax() - h, r.width, h}, u0, v0, u1, v0 + dv, color());
        return;
    }
    // Radial: a fan from the centre over the square [-1, 1]², where the corners sit at the
    // eighths of a turn, then mapped onto the rectangle.
    auto toLocal = [&](Vec2 q) {
        return Vec2{r.x + (q.x + 1) * 0.5f * r.width, r.y + (q.y + 1) * 0.5f * r.height};
    };
    auto toUv = [&](Vec2 q) {
        return Vec2{u0 + (q.x + 1) * 0.5f * (u1 - u0), v1 - (q.y + 1) * 0.5f * (v1 - v0)};
    };
    // Gives the point on the square's edge at a share of a turn, with 0 at the top centre.
    // Dividing by the larger component pushes the circle's point out to the edge; sine and cosine
    // are never both zero, so the divisor isn't either.
    auto onSquare = [&](float turn) {
        float a = turn * 2 * 3.14159265358979f;
        Vec2 d{std::sin(a), std::cos(a)};
        if (!clockwise_) d.x = -d.x;
        float s = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));
        return d * s;
    };
    const float end = fill_;
    float from = 0;
    Vec2 prev = onSquare(0);
    // Each triangle ends at the next corner (1/8, 3/8, ...) or at the fill's end.
    for (float corner = 0.125f; from < end; corner += 0.25f) {
        float to = std::min(corner, end);
        Vec2 next = to == corner ? onSquare(corner) : onSquare(to);
        if (to > from) {
            const Vec2 q[3] = {{0, 0}, prev, next};
            const Vec2 local[3] = {toLocal(q[0]), toLocal(q[1]), toLocal(q[2])};
            const Vec2 uv[3] = {toUv(q[0]), toUv(q[1]), toUv(q[2])};
            ctx.Polygon(tex, m, local, uv, 3, color());
        }
        prev = next;
        from = to;
    }
}

}  // namespace engine
