/*
 * Rasterises text into textures lazily and draws them as quads at the node. Setters that alter the
 * raster only mark it dirty; Refresh, called from both size and Draw, rebuilds it at the next use.
 * Glyphs and outline are rendered white into separate textures, and Draw gives them their colours.
 */
#include "engine/render/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/scene/Node.h"

namespace engine {

WorldText::~WorldText() {
    ReleaseTexture();
}

void WorldText::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    dirty_ = true;
}

void WorldText::SetFontPath(std::string path) {
    if (path == font_.path) return;
    font_.path = std::move(path);
    dirty_ = true;
}

void WorldText::SetFontSize(int size) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 leaves the raster
    // alone.
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

void WorldText::SetOutline(Color color, float width) {
    // The colour is applied when drawing, so only a changed width calls for a new raster.
    outlineColor_ = color;
    width = std::max(0.0f, width);
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    dirty_ = true;
}

void WorldText::ReleaseTexture() {
    // The device is borrowed and stays null until a first raster is made; once set, it must still
    // exist when the textures are released.
    if (device_) {
        device_->DestroyTexture(texture_);
        device_->DestroyTexture(outlineTexture_);
    }
    texture_ = {};
    outlineTexture_ = {};
}

void WorldText::Refresh() {
    if (!dirty_) return;
    App* app = App::TryCurrent();
    RenderSystem* rs = app ? app->GetSystem<RenderSystem>() : nullptr;
    // Returning with the dirty flag still set lets a later call try again once a render system
    // exists.
    if (!rs) return;
    // Cleared before the steps that can fail, so text that does not render is not retried, or
    // logged, every frame until a setter marks it dirty again.
    dirty_ = false;
    ReleaseTexture();
    size_ = {};
    outlineSize_ = {};
    if (text_.empty()) return;
    float density = rs->pixelDensity();
    // Size 48 at density 1.5 is rasterised at 72 pixels; toWorld below divides by the same
    // density, so 72 pixels measure 0.48 world units.
    font_.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * density)));
    TTF_Font* font = rs->Font(font_);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, align_ == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align_ == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    ++renders_;
    if (!s) {
        Log("render: text \"", text_, "\" did not render: ", TTF_GetError());
        return;
    }
    device_ = &rs->device();
    texture_ = device_->CreateTexture(*s);
    float toWorld = 1.0f / (kPixelsPerUnit * density);
    size_ = {static_cast<float>(s->w) * toWorld, static_cast<float>(s->h) * toWorld};
    SDL_FreeSurface(s);
    if (outlineWidth_ <= 0) return;
    // The font is shared: its outline is set for this one raster only.
    TTF_SetFontOutline(font, std::max(1, static_cast<int>(std::lround(outlineWidth_ * density))));
    SDL_Surface* o =
        TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    TTF_SetFontOutline(font, 0);
    if (!o) return;
    outlineTexture_ = device_->CreateTexture(*o);
    outlineSize_ = {static_cast<float>(o->w) * toWorld, static_cast<float>(o->h) * toWorld};
    SDL_FreeSurface(o);
}

Vec2 WorldText::size() {
    Refresh();
    return size_;
}

void WorldText::Draw(DrawList& list) {
    Refresh();
    if (!texture_ || color_.a <= 0) return;
    float x = align_ == TextAlign::Left    ? 0
              : align_ == TextAlign::Right ? -size_.x
                                           : -size_.x * 0.5f;
    Affine2D m = list.view * node().WorldMatrix();
    if (outlineTexture_) {
        // Centred on the glyphs, which the outline raster holds `width` pixels in from its edges.
        Color c = outlineColor_;
        c.a *= color_.a;
        // Drawn before the glyphs so that they land on top. With a text width of 2 and an outline
        // width of 2.08, the quad starts 0.04 further left.
        list.Quad(outlineTexture_, BlendMode::Alpha, m,
                  {x + (size_.x - outlineSize_.x) * 0.5f, -outlineSize_.y * 0.5f, outlineSize_.x,
                   outlineSize_.y},
                  0, 0, 1, 1, ToSdlColor(c));
    }
    list.Quad(texture_, BlendMode::Alpha, m, {x, -size_.y * 0.5f, size_.x, size_.y}, 0, 0, 1, 1,
              ToSdlColor(color_));
}

}  // namespace engine
