/*
 * Paints a card on one ARGB surface in main memory and returns it as PNG bytes. CardImagePng lays
 * down a gradient, then walks the layers in order; each is rendered to a surface of its own and
 * blended over what is already there. The helpers for pictures and text return false with a
 * reason, and the first such failure abandons the whole card.
 */
#include "engine/render/CardImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/FileUtil.h"
#include "engine/render/PngEncode.h"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

Uint32 Pixel(const SDL_Surface& s, Color c, float alpha = 1) {
    return SDL_MapRGBA(s.format, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a * alpha));
}

// Dividing by the height less one puts exactly `bottom` on the last row; a card one row high gets
// `top`. Alpha is forced to 1, so layers blend onto an opaque base.
void Gradient(SDL_Surface& card, Color top, Color bottom) {
    for (int y = 0; y < card.h; ++y) {
        const float t = card.h > 1 ? static_cast<float>(y) / static_cast<float>(card.h - 1) : 0;
        const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                      top.b + (bottom.b - top.b) * t, 1};
        SDL_Rect row{0, y, card.w, 1};
        SDL_FillRect(&card, &row, Pixel(card, c));
    }
}

bool DrawPicture(SDL_Surface& card, const CardLayer& l, std::string& error) {
    const auto bytes = ReadWholeFile(l.svg);
    if (!bytes) {
        error = "cannot read " + l.svg.filename().string();
        return false;
    }
    // The file's own aspect decides the raster's size: fitted inside, or covering the rect.
    SDL_RWops* probe = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // Rastered once at its natural size just to learn its proportions. The loader leaves the
    // stream open, so it is closed here and a fresh one is opened for the second load.
    Surface natural(probe ? IMG_LoadSVG_RW(probe) : nullptr);
    if (probe) SDL_RWclose(probe);
    if (!natural || natural->w <= 0 || natural->h <= 0) {
        error = "cannot raster " + l.svg.filename().string();
        return false;
    }
    const float sx = static_cast<float>(l.at.width) / static_cast<float>(natural->w);
    const float sy = static_cast<float>(l.at.height) / static_cast<float>(natural->h);
    // A 200 × 100 picture in a 100 × 100 rectangle has ratios 0.5 and 1: covering takes 1 and
    // keeps 200 × 100, fitting takes 0.5 and gives 100 × 50.
    const float scale = l.cover ? std::max(sx, sy) : std::min(sx, sy);
    const int w = std::max(1, static_cast<int>(std::lround(natural->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(natural->h * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Surface raster(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!raster) {
        error = "cannot raster " + l.svg.filename().string();
        return false;
    }
    SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(raster.get(), Byte(l.color.a));
    // The offset goes negative when the raster is larger than the rectangle: 200 wide in 100
    // starts 50 pixels to the left, and the clip below cuts off 50 on each side.
    SDL_Rect dst{l.at.x + (l.at.width - raster->w) / 2,
                 l.alignTop ? l.at.y : l.at.y + (l.at.height - raster->h) / 2, raster->w,
                 raster->h};
    SDL_Rect clip{l.at.x, l.at.y, l.at.width, l.at.height};
    SDL_SetClipRect(&card, &clip);
    SDL_BlitSurface(raster.get(), nullptr, &card, &dst);
    SDL_SetClipRect(&card, nullptr);
    return true;
}

void DrawPanel(SDL_Surface& card, const CardLayer& l) {
    Surface panel(
        SDL_CreateRGBSurfaceWithFormat(0, l.at.width, l.at.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!panel) return;
    // At most half the shorter side, so the lower bound of the clamps below never exceeds the
    // upper, as std::clamp requires. A 100 × 40 panel with radius 30 uses 20.
    const float r = static_cast<float>(std::min({l.radius, l.at.width / 2, l.at.height / 2}));
    SDL_LockSurface(panel.get());
    auto* px = static_cast<Uint32*>(panel->pixels);
    const int pitch = panel->pitch / 4;
    for (int y = 0; y < l.at.height; ++y)
        for (int x = 0; x < l.at.width; ++x) {
            // Distance outside the rounded corner's circle, anti-aliased over one pixel.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, r, l.at.width - r);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, r, l.at.height - r);
            // With radius 20 the corner pixel's centre lies about 27.6 from the arc's centre at
            // (20, 20), so d is 7.6 and its coverage 0; a pixel centred exactly on the arc gets
            // half.
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy) -
                r;
            px[y * pitch + x] = Pixel(*panel, l.color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    SDL_UnlockSurface(panel.get());
    SDL_SetSurfaceBlendMode(panel.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect dst{l.at.x, l.at.y, l.at.width, l.at.height};
    SDL_BlitSurface(panel.get(), nullptr, &card, &dst);
}

bool DrawText(SDL_Surface& card, const CardLayer& l, std::string& error) {
    if (l.text.empty()) return true;
    int size = std::max(8, l.at.height);
    // A line that is too wide is set again in proportion: 625 pixels at size 100 in a width of 500
    // gives size 80. The third try, or one at size 8, is drawn whatever its width.
    for (int attempt = 0; attempt < 3; ++attempt) {
        TTF_Font* font = TTF_OpenFont(l.font.c_str(), size);
        if (!font) {
            error = "cannot open the font " + l.font.filename().string();
            return false;
        }
        const SDL_Color ink{Byte(l.color.r), Byte(l.color.g), Byte(l.color.b), Byte(l.color.a)};
        Surface line(TTF_RenderUTF8_Blended(font, l.text.c_str(), ink));
        TTF_CloseFont(font);
        if (!line) {
            error = "cannot draw a text line";
            return false;
        }
        if (line->w > l.at.width && attempt < 2 && size > 8) {
            size = std::max(8, size * l.at.width / line->w);
            continue;
        }
        SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect dst{l.at.x + (l.at.width - line->w) / 2, l.at.y, line->w, line->h};
        SDL_BlitSurface(line.get(), nullptr, &card, &dst);
        return true;
    }
    return true;
}

}  // namespace

std::string CardImagePng(const CardImageDef& def, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return std::string();
    };
    if (def.size.width <= 0 || def.size.height <= 0) return fail("an empty card");
    // Started here if nothing has done so yet, and left running for later cards.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return fail("no text library");
    Surface card(SDL_CreateRGBSurfaceWithFormat(0, def.size.width, def.size.height, 32,
                                                SDL_PIXELFORMAT_ARGB8888));
    if (!card) return fail("no memory for the card");
    Gradient(*card, def.top, def.bottom);
    for (const CardLayer& l : def.layers) {
        bool ok = true;
        switch (l.kind) {
            case CardLayer::Kind::Picture:
                ok = DrawPicture(*card, l, why);
                break;
            case CardLayer::Kind::Panel:
                DrawPanel(*card, l);
                break;
            case CardLayer::Kind::Text:
                ok = DrawText(*card, l, why);
                break;
        }
        if (!ok) return fail(why);
    }
    std::optional<std::string> png = EncodePng(card.get());
    if (!png) return fail("the PNG encoding failed");
    return *std::move(png);
}

}  // namespace engine
