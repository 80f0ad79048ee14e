/*
 * Draws text from one of two sources: a glyph strip shared between labels, or textures rasterised
 * for this label alone. Setters mark the label dirty when a change affects the raster, and Draw
 * calls Refresh, which rebuilds only if that flag or a recorded input (scale, wrap width, text
 * generation, shrink rectangle) has changed. Draw then aligns the measured size in the rectangle
 * and emits the outline and the text. After a Refresh at most one of strip_ and texture_ is set,
 * and Draw relies on that to choose its path.
 */
#include "engine/ui/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

Label::~Label() {
    ReleaseTexture();
}

void Label::OnDestroy() {
    ReleaseTexture();
    Graphic::OnDestroy();
}

// The two textures belong to this label and are destroyed; the strip is shared, so its pointer is
// only dropped. Clearing the handles makes a second call harmless, which matters because both
// OnDestroy and the destructor come here.
void Label::ReleaseTexture() {
    if (device_ && texture_) device_->DestroyTexture(texture_);
    if (device_ && outlineTexture_) device_->DestroyTexture(outlineTexture_);
    texture_ = {};
    outlineTexture_ = {};
    strip_ = nullptr;
}

void Label::SetOutline(Color color, float width) {
    outlineColor_ = color;
    width = std::max(0.0f, width);
    // The colour is applied when drawing, so only a new width needs a new raster.
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    dirty_ = true;
}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    // A strip in use keeps serving while the new text is made of its characters and fits at
    // the full size; a shrunk one looks for its size again (among strips already made).
    if (!(strip_ && !dirty_ && renderedSize_ == fontSize_ && GlyphStrip::Covers(glyphSet_, text_) &&
          LayoutGlyphs()))
        dirty_ = true;
}

void Label::SetGlyphSet(std::string chars) {
    if (chars == glyphSet_) return;
    glyphSet_ = std::move(chars);
    dirty_ = true;
}

// Needs strip_ set and rasterScale_ and rasterRect_ already recorded, as Refresh does before
// calling it. Strip measures are pixels and the results canvas units: 120 pixels at scale 2 give
// 60, and a 3 pixel ring adds 1.5 on each side. The ring does not count towards the fit.
bool Label::LayoutGlyphs() {
    const float k = 1.0f / rasterScale_;
    const float w = static_cast<float>(strip_->Width(text_));
    const float h = static_cast<float>(strip_->lineHeight);
    size_ = {w * k, h * k};
    const float o = static_cast<float>(strip_->outline) * k;
    outlineSize_ = strip_->outline > 0 ? Vec2{size_.x + 2 * o, size_.y + 2 * o} : Vec2{};
    // The same test as a whole raster's: one that would shrink is rasterised at its size.
    return overflow_ != TextOverflow::ShrinkToFit ||
           (w <= rasterRect_.x * rasterScale_ + 0.5f && h <= rasterRect_.y * rasterScale_ + 0.5f);
}

void Label::SetNumber(long long value) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 24 characters hold every 64-bit integer
    SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void Label::SetFontSize(int size) {
    size = std::max(1, size);
    if (size != fontSize_) dirty_ = true;
    fontSize_ = size;
}

void Label::SetMinFontSize(int size) {
    size = std::max(1, size);
    if (size != minFontSize_) dirty_ = true;
    minFontSize_ = size;
}

void Label::SetFontPath(std::string path) {
    if (path == font_.path) return;
    font_.path = std::move(path);
    dirty_ = true;
}

void Label::SetHorizontalAlign(HorizontalAlign a) {
    if (a != hAlign_) dirty_ = true;  // wrapped lines are aligned inside the raster
    hAlign_ = a;
}

void Label::SetWraps(bool on) {
    if (on != wrap_) dirty_ = true;
    wrap_ = on;
}

void Label::SetOverflow(TextOverflow o) {
    // A shrunk raster is wrong for the other modes, and a full-size one may be wrong for
    // ShrinkToFit.
    if (o != overflow_) dirty_ = true;
    overflow_ = o;
}

SDL_Surface* Label::Render(RenderSystem& render, int canvasSize, float scale, int wrapPixels,
                           int outlinePixels) {
    FontDef def = font_;
    def.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(canvasSize) * scale)));
    render.NoteGlyphs(def, text_);
    ++renders_;
    return RenderText(render, def, text_, wrapPixels,
                      Align() == HorizontalAlign::Left    ? TextLineAlign::Left
                      : Align() == HorizontalAlign::Right ? TextLineAlign::Right
                                                          : TextLineAlign::Center,
                      outlinePixels);
}

void Label::Refresh(RenderSystem& render, Rect rect, float scale) {
    // Zero means no wrapping, so a very narrow rectangle still asks for at least one pixel.
    int wrapPixels = wrap_ ? std::max(1, static_cast<int>(rect.width * scale)) : 0;
    Vec2 rectSize{rect.width, rect.height};
    bool rectMatters = overflow_ == TextOverflow::ShrinkToFit;
    // The rectangle counts as a whole only when it decides the font size. Otherwise a resize keeps
    // the raster, unless it changes the wrap width in pixels.
    if (!dirty_ && scale == rasterScale_ && wrapPixels == rasterWrap_ &&
        rasterGeneration_ == render.textGeneration() && (!rectMatters || rectSize == rasterRect_))
        return;
    // The inputs are recorded before any work: LayoutGlyphs reads the scale and rectangle, and a
    // text that is empty or fails to rasterise is not tried again on each draw until something
    // changes.
    dirty_ = false;
    rasterGeneration_ = render.textGeneration();
    rasterScale_ = scale;
    rasterWrap_ = wrapPixels;
    rasterRect_ = rectSize;
    ReleaseTexture();
    size_ = {};
    outlineSize_ = {};
    renderedSize_ = 0;
    if (text_.empty() || scale <= 0) return;
    if (!wrap_ && GlyphStrip::Covers(glyphSet_, text_)) {
        // A thin outline never rounds away: 0.3 units at scale 1 would be 0 pixels and is raised
        // to 1.
        const int ring = outlineWidth_ > 0
                             ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)))
                             : 0;
        // Besides answering, this leaves strip_, renderedSize_ and the sizes set for the size it
        // tried, so the last call decides what is drawn.
        auto fitsAt = [&](int size) {
            FontDef def = font_;
            def.pixelSize =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
            strip_ = render.Glyphs(def, glyphSet_, ring);
            renderedSize_ = size;
            return strip_ && LayoutGlyphs();
        };
        if (fitsAt(fontSize_)) return;
        if (strip_ && rectMatters && minFontSize_ < fontSize_) {
            // The whole raster's search for the largest size that fits, over strips: each size's
            // strip is made once and kept, so a counter that outgrew its box still rasterises
            // nothing as it counts.
            int lo = minFontSize_, hi = fontSize_ - 1, best = -1;
            // With sizes 10 to 47 the first try is 28; if it fits, the next is 38, otherwise 18.
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                if (fitsAt(mid)) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            // The last probe may have been a size that failed, so the best one is laid out again
            // to restore its strip and sizes.
            if (best >= 0 && fitsAt(best)) return;
        }
        // No strip was available or none fitted. Clearing the state keeps Draw off the glyph path
        // and lets the whole raster below settle the size, down to the minimum even if that
        // overflows.
        strip_ = nullptr;
        size_ = {};
        outlineSize_ = {};
        renderedSize_ = 0;
    }

    // Half a pixel of slack absorbs fractional rectangles: 99.6 pixels still accept a surface 100
    // wide.
    auto fits = [&](const SDL_Surface* s) {
        return static_cast<float>(s->w) <= rect.width * scale + 0.5f &&
               static_cast<float>(s->h) <= rect.height * scale + 0.5f;
    };
    int size = fontSize_;
    SDL_Surface* surface = Render(render, size, scale, wrapPixels);
    if (surface && rectMatters && !fits(surface) && minFontSize_ < fontSize_) {
        // Binary search for the largest size that fits; the smallest is used when none does.
        int lo = minFontSize_, hi = fontSize_ - 1;
        SDL_Surface* best = nullptr;
        int bestSize = minFontSize_;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            SDL_Surface* s = Render(render, mid, scale, wrapPixels);
            if (s && fits(s)) {
                // Only the largest fitting surface so far is kept; each one it replaces is freed
                // here.
                if (best) SDL_FreeSurface(best);
                best = s;
                bestSize = mid;
                lo = mid + 1;
            } else {
                if (s) SDL_FreeSurface(s);
                hi = mid - 1;
            }
        }
        SDL_FreeSurface(surface);
        // When nothing fitted, bestSize still holds the minimum, so it matches the size rendered
        // here.
        surface = best ? best : Render(render, minFontSize_, scale, wrapPixels);
        size = bestSize;
    }
    if (!surface) return;
    // Remembered because ReleaseTexture gets no render system and needs the device that made the
    // textures.
    device_ = &render.device();
    texture_ = device_->CreateTexture(*surface);
    size_ = {static_cast<float>(surface->w) / scale, static_cast<float>(surface->h) / scale};
    renderedSize_ = size;
    SDL_FreeSurface(surface);
    if (outlineWidth_ <= 0) return;
    const int outlinePixels = std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)));
    // The ring is rasterised once, at the final size and the same wrap width, so its lines match
    // the text. If this fails, the text is still drawn, without a ring.
    if (SDL_Surface* o = Render(render, size, scale, wrapPixels, outlinePixels)) {
        outlineTexture_ = device_->CreateTexture(*o);
        outlineSize_ = {static_cast<float>(o->w) / scale, static_cast<float>(o->h) / scale};
        SDL_FreeSurface(o);
    }
}

void Label::DrawOutline(UiDrawContext& ctx, const RectTransform& rt, float x, float y) {
    if (!outlineTexture_) return;
    // Centred on the glyphs, which the outline raster holds its width in from its edges.
    Color c = outlineColor_;
    // Multiplying by the label's alpha makes the ring fade along with the text.
    c.a *= color().a;
    // The outline raster is the larger one, so the offset is negative: text 100 wide with an
    // outline of 106 starts 3 units further left.
    ctx.Quad(outlineTexture_, rt.localToScreen(),
             {x + (size_.x - outlineSize_.x) * 0.5f, y + (size_.y - outlineSize_.y) * 0.5f,
              outlineSize_.x, outlineSize_.y},
             0, 0, 1, 1, c);
}

void Label::DrawGlyphs(UiDrawContext& ctx, const RectTransform& rt, float x, float y) {
    Color ring = outlineColor_;
    ring.a *= color().a;
    const Color fill = color();
    const Affine2D m = rt.localToScreen();
    // The strip is laid from the top of the line, hence y plus the height, while its pixels are
    // scaled back to canvas units. Ring and fill quads share one texture and differ only in tint.
    strip_->Lay(text_, m, x, y + size_.y, 1.0f / rasterScale_, [&](const GlyphStrip::Quad& q) {
        ctx.Quad(strip_->texture, m, q.local, q.u0, q.v0, q.u1, q.v1, q.outline ? ring : fill);
    });
}

HorizontalAlign Label::Align() const {
    if (!mirrored_ || hAlign_ == HorizontalAlign::Center) return hAlign_;
    return hAlign_ == HorizontalAlign::Left ? HorizontalAlign::Right : HorizontalAlign::Left;
}

void Label::Draw(UiDrawContext& ctx, const RectTransform& rt) {
    if (!ctx.render()) return;
    // Checked before Refresh so that a change of reading direction is rasterised in this same
    // draw.
    if (rt.mirrored() != mirrored_) {
        mirrored_ = rt.mirrored();
        dirty_ = true;  // wrapped lines are aligned inside the raster
    }
    Rect r = rt.rect();
    Refresh(*ctx.render(), r, ctx.scale);
    if (!texture_ && !strip_) return;
    // Text larger than the rectangle keeps its alignment: centred, 140 units in 100 start 20 left
    // of the edge and stick out equally on both sides.
    float x = Align() == HorizontalAlign::Left    ? r.x
              : Align() == HorizontalAlign::Right ? r.xMax() - size_.x
                                                  : r.x + (r.width - size_.x) * 0.5f;
    float y = vAlign_ == VerticalAlign::Bottom ? r.y
              : vAlign_ == VerticalAlign::Top  ? r.yMax() - size_.y
                                               : r.y + (r.height - size_.y) * 0.5f;
    if (strip_ && overflow_ != TextOverflow::Clip) {
        DrawGlyphs(ctx, rt, x, y);
        return;
    }
    if (overflow_ != TextOverflow::Clip) {
        DrawOutline(ctx, rt, x, y);
        ctx.Quad(texture_, rt.localToScreen(), {x, y, size_.x, size_.y}, 0, 0, 1, 1, color());
        return;
    }
    // The clip belongs to the shared draw context, so it is saved, narrowed to this label's screen
    // bounds and put back; otherwise later graphics would be cut by it too.
    const Rect clip = ctx.clip;
    const bool clipping = ctx.clipping;
    ctx.Intersect(rt.ScreenBounds());
    if (strip_) {
        DrawGlyphs(ctx, rt, x, y);
    } else {
        // The outline goes first so that the text lands on top of it.
        DrawOutline(ctx, rt, x, y);
        ctx.Quad(texture_, rt.localToScreen(), {x, y, size_.x, size_.y}, 0, 0, 1, 1, color());
    }
    ctx.clip = clip;
    ctx.clipping = clipping;
}

}  // namespace engine
