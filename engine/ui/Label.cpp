#include "engine/ui/Label.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

Label::~Label() {
    ReleaseTexture();
}

void Label::OnDestroy() {
    ReleaseTexture();
    Graphic::OnDestroy();
}

void Label::ReleaseTexture() {
    if (device_ && texture_) device_->DestroyTexture(texture_);
    if (device_ && outlineTexture_) device_->DestroyTexture(outlineTexture_);
    texture_ = {};
    outlineTexture_ = {};
}

void Label::SetOutline(Color color, float width) {
    outlineColor_ = color;
    width = std::max(0.0f, width);
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    dirty_ = true;
}

void Label::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text.data(), text.size());
    dirty_ = true;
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
    if (o != overflow_) dirty_ = true;
    overflow_ = o;
}

SDL_Surface* Label::Render(RenderSystem& render, int canvasSize, float scale, int wrapPixels,
                           int outlinePixels) {
    FontDef def = font_;
    def.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(canvasSize) * scale)));
    TTF_Font* font = render.Font(def);
    if (!font) return nullptr;
    render.NoteGlyphs(def, text_);
    TTF_SetFontWrappedAlign(font, hAlign_ == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : hAlign_ == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                      : TTF_WRAPPED_ALIGN_CENTER);
    ++renders_;
    // The font is shared: its outline is set for this one raster only.
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, text_.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapPixels));
    if (outlinePixels > 0) TTF_SetFontOutline(font, 0);
    if (!s) Log("ui: text \"", text_, "\" did not render: ", TTF_GetError());
    return s;
}

void Label::Refresh(RenderSystem& render, Rect rect, float scale) {
    int wrapPixels = wrap_ ? std::max(1, static_cast<int>(rect.width * scale)) : 0;
    Vec2 rectSize{rect.width, rect.height};
    bool rectMatters = overflow_ == TextOverflow::ShrinkToFit;
    if (!dirty_ && scale == rasterScale_ && wrapPixels == rasterWrap_ &&
        (!rectMatters || rectSize == rasterRect_))
        return;
    dirty_ = false;
    rasterScale_ = scale;
    rasterWrap_ = wrapPixels;
    rasterRect_ = rectSize;
    ReleaseTexture();
    size_ = {};
    outlineSize_ = {};
    renderedSize_ = 0;
    if (text_.empty() || scale <= 0) return;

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
        surface = best ? best : Render(render, minFontSize_, scale, wrapPixels);
        size = bestSize;
    }
    if (!surface) return;
    device_ = &render.device();
    texture_ = device_->CreateTexture(*surface);
    size_ = {static_cast<float>(surface->w) / scale, static_cast<float>(surface->h) / scale};
    renderedSize_ = size;
    SDL_FreeSurface(surface);
    if (outlineWidth_ <= 0) return;
    const int outlinePixels = std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)));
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
    c.a *= color().a;
    ctx.Quad(outlineTexture_, rt.localToScreen(),
             {x + (size_.x - outlineSize_.x) * 0.5f, y + (size_.y - outlineSize_.y) * 0.5f,
              outlineSize_.x, outlineSize_.y},
             0, 0, 1, 1, c);
}

void Label::Draw(UiDrawContext& ctx, const RectTransform& rt) {
    if (!ctx.render()) return;
    Rect r = rt.rect();
    Refresh(*ctx.render(), r, ctx.scale);
    if (!texture_) return;
    float x = hAlign_ == HorizontalAlign::Left    ? r.x
              : hAlign_ == HorizontalAlign::Right ? r.xMax() - size_.x
                                                  : r.x + (r.width - size_.x) * 0.5f;
    float y = vAlign_ == VerticalAlign::Bottom ? r.y
              : vAlign_ == VerticalAlign::Top  ? r.yMax() - size_.y
                                               : r.y + (r.height - size_.y) * 0.5f;
    if (overflow_ != TextOverflow::Clip) {
        DrawOutline(ctx, rt, x, y);
        ctx.Quad(texture_, rt.localToScreen(), {x, y, size_.x, size_.y}, 0, 0, 1, 1, color());
        return;
    }
    const Rect clip = ctx.clip;
    const bool clipping = ctx.clipping;
    ctx.Intersect(rt.ScreenBounds());
    DrawOutline(ctx, rt, x, y);
    ctx.Quad(texture_, rt.localToScreen(), {x, y, size_.x, size_.y}, 0, 0, 1, 1, color());
    ctx.clip = clip;
    ctx.clipping = clipping;
}

}  // namespace engine
