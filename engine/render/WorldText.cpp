/*
 * Draws text in the world from one of two sources: a glyph strip shared between texts, or textures
 * rasterised for this text alone. Most setters only mark the text dirty; Refresh, run by both
 * size() and Draw, does the work at the next use and tries the strip first when the glyph set
 * covers the text. Rasters are made in screen pixels and scaled back to world units, and colours
 * are applied as tints while drawing.
 */
#include "engine/render/WorldText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/render/TextShaper.h"
#include "engine/scene/Node.h"

namespace engine {

// The textures are this text's own and go back to the device that made them; the shared strip is
// left alone.
WorldText::~WorldText() {
    ReleaseTexture();
}

void WorldText::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    // A strip in use keeps serving while the new text is made of its characters.
    if (strip_ && !dirty_ && OnlyGlyphs(text_))
        LayoutGlyphs();
    else
        dirty_ = true;
}

void WorldText::SetGlyphSet(std::string chars) {
    if (chars == glyphSet_) return;
    glyphSet_ = std::move(chars);
    dirty_ = true;
}

bool WorldText::OnlyGlyphs(std::string_view text) const {
    return GlyphStrip::Covers(glyphSet_, text);
}

void WorldText::LayoutGlyphs() {
    size_ = {static_cast<float>(strip_->Width(text_)) * stripToWorld_,
             static_cast<float>(strip_->lineHeight) * stripToWorld_};
    const float o = static_cast<float>(strip_->outline) * stripToWorld_;
    outlineSize_ = strip_->outline > 0 ? Vec2{size_.x + 2 * o, size_.y + 2 * o} : Vec2{};
}

void WorldText::DrawGlyphs(DrawList& list, const Affine2D& m, float x) {
    Color ring = outlineColor_;
    ring.a *= color_.a;
    const Rgba8 fill = ToRgba8(color_), outline = ToRgba8(ring);
    strip_->Lay(text_, m, x, size_.y * 0.5f, stripToWorld_, [&](const GlyphStrip::Quad& q) {
        list.Quad(strip_->texture, BlendMode::Alpha, m, q.local, q.u0, q.v0, q.u1, q.v1,
                  q.outline ? outline : fill);
    });
}

void WorldText::SetFontPath(std::string path) {
    if (path == font_.path) return;
    font_.path = std::move(path);
    dirty_ = true;
}

// Clamped before the comparison, so going from 1 to 0 counts as no change and renders nothing.
void WorldText::SetFontSize(int size) {
    size = std::max(1, size);
    if (size == fontSize_) return;
    fontSize_ = size;
    dirty_ = true;
}

// Only a new width marks the text dirty: the ring is rasterised in white and takes its colour when
// drawn.
void WorldText::SetOutline(Color color, float width) {
    outlineColor_ = color;
    width = std::max(0.0f, width);
    if (width == outlineWidth_) return;
    outlineWidth_ = width;
    dirty_ = true;
}

void WorldText::ReleaseTexture() {
    if (device_) {
        device_->DestroyTexture(texture_);
        device_->DestroyTexture(outlineTexture_);
    }
    texture_ = {};
    outlineTexture_ = {};
}

void WorldText::Refresh() {
    App* app = App::TryCurrent();
    RenderSystem* rs = app ? app->GetSystem<RenderSystem>() : nullptr;
    // Without an app or render system the text stays dirty and is tried again at the next call. A
    // new text generation forces a rebuild even when no setter ran.
    if (!rs || (!dirty_ && generation_ == rs->textGeneration())) return;
    // Cleared before the work, so a render that fails is not repeated every frame but waits for a
    // change or a new generation.
    dirty_ = false;
    generation_ = rs->textGeneration();
    ReleaseTexture();
    strip_ = nullptr;
    size_ = {};
    outlineSize_ = {};
    if (text_.empty()) return;
    float density = rs->pixelDensity();
    // At density 2 a size of 48 is rasterised at 96 pixels; the scale to world units divides by
    // the density again, so a denser screen sharpens the text without enlarging it.
    font_.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * density)));
    if (OnlyGlyphs(text_)) {
        const int ring = outlineWidth_ > 0
                             ? std::max(1, static_cast<int>(std::lround(outlineWidth_ * density)))
                             : 0;
        strip_ = rs->Glyphs(font_, glyphSet_, ring);
        if (strip_) {
            stripToWorld_ = 1.0f / (kPixelsPerUnit * density);
            LayoutGlyphs();
            return;
        }
    }
    rs->NoteGlyphs(font_, text_);
    const TextLineAlign align = align_ == TextAlign::Left    ? TextLineAlign::Left
                                : align_ == TextAlign::Right ? TextLineAlign::Right
                                                             : TextLineAlign::Center;
    SDL_Surface* s = RenderText(*rs, font_, text_, 0, align);
    ++renders_;
    if (!s) return;
    device_ = &rs->device();
    texture_ = device_->CreateTexture(*s);
    float toWorld = 1.0f / (kPixelsPerUnit * density);
    size_ = {static_cast<float>(s->w) * toWorld, static_cast<float>(s->h) * toWorld};
    SDL_FreeSurface(s);
    if (outlineWidth_ <= 0) return;
    SDL_Surface* o =
        RenderText(*rs, font_, text_, 0, align,
                   std::max(1, static_cast<int>(std::lround(outlineWidth_ * density))));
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
    if ((!texture_ && !strip_) || color_.a <= 0) return;
    // Left edge of the text relative to the node: a width of 2 starts at 0, -2 or -1 for left,
    // right or centre.
    float x = align_ == TextAlign::Left    ? 0
              : align_ == TextAlign::Right ? -size_.x
                                           : -size_.x * 0.5f;
    Affine2D m = list.view * node().WorldMatrix();
    if (strip_) {
        DrawGlyphs(list, m, x);
        return;
    }
    if (outlineTexture_) {
        // Centred on the glyphs, which the outline raster holds `width` pixels in from its edges.
        Color c = outlineColor_;
        c.a *= color_.a;
        list.Quad(outlineTexture_, BlendMode::Alpha, m,
                  {x + (size_.x - outlineSize_.x) * 0.5f, -outlineSize_.y * 0.5f, outlineSize_.x,
                   outlineSize_.y},
                  0, 0, 1, 1, ToRgba8(c));
    }
    // Drawn after the ring, so that the fill covers it.
    list.Quad(texture_, BlendMode::Alpha, m, {x, -size_.y * 0.5f, size_.x, size_.y}, 0, 0, 1, 1,
              ToRgba8(color_));
}

}  // namespace engine
