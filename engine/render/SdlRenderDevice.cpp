#include "engine/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"

namespace engine {

namespace {
Uint8 ToByte(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window& window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(&window, -1, flags);
    if (!r) r = SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log("render: no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Software(PixelSize size) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) {
        Log("render: no software target of ", size.width, "x", size.height, ": ", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    if (!r) {
        Log("render: no software renderer: ", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, target));
}

bool SdlRenderDevice::SetVSync(bool on) {
    if (target_) return false;  // a surface in memory has no display to wait for
    return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0 && on;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() {
    DestroyAllTextures();
    for (ScaledCopy& c : scaled_) SDL_DestroyTexture(c.scaled);
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void SdlRenderDevice::Begin(Color clear) {
    ResetCounters();
    SDL_RenderSetViewport(renderer_, nullptr);
    frameSize_ = outputSize();
    clear_ = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    clearPending_ = true;
    clearSkipped_ = false;
    ++frame_;
}

SDL_Texture* SdlRenderDevice::Scaled(SDL_Texture* texture, int tw, int th, float sx, float sy) {
    const int kx = static_cast<int>(std::lround(sx * 4096)),
              ky = static_cast<int>(std::lround(sy * 4096));
    for (ScaledCopy& c : scaled_)
        if (c.source == texture && c.kx == kx && c.ky == ky) {
            c.lastUse = frame_;
            return c.scaled;
        }
    std::erase_if(seen_, [this](const ScaledCopy& c) { return c.lastUse + 2 < frame_; });
    auto seen = std::find_if(seen_.begin(), seen_.end(), [&](const ScaledCopy& c) {
        return c.source == texture && c.kx == kx && c.ky == ky;
    });
    if (seen == seen_.end()) {
        seen_.push_back({texture, kx, ky, nullptr, 0, frame_});
        return nullptr;
    }
    if (seen->lastUse == frame_) return nullptr;  // not yet steady: asked for in this frame only
    seen_.erase(seen);
    const int w = static_cast<int>(std::lround(static_cast<float>(tw) * sx)),
              h = static_cast<int>(std::lround(static_cast<float>(th) * sy));
    const long long screen = static_cast<long long>(frameSize_.width) * frameSize_.height;
    const long long pixels = static_cast<long long>(w) * h;
    // At most three screens of copies; the least recently drawn go first.
    const long long budget = 3 * screen;
    if (w <= 0 || h <= 0 || pixels > screen * 3 / 2) return nullptr;
    long long held = 0;
    for (const ScaledCopy& c : scaled_) held += c.pixels;
    while (held + pixels > budget && !scaled_.empty()) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                       [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        if (oldest->lastUse == frame_) return nullptr;  // everything held is in use now
        held -= oldest->pixels;
        SDL_DestroyTexture(oldest->scaled);
        scaled_.erase(oldest);
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    scaled_.push_back({texture, kx, ky, copy, pixels, frame_});
    return copy;
}

void SdlRenderDevice::DropScaled(SDL_Texture* source) {
    std::erase_if(seen_, [source](const ScaledCopy& c) { return c.source == source; });
    std::erase_if(scaled_, [source](const ScaledCopy& c) {
        if (c.source != source) return false;
        SDL_DestroyTexture(c.scaled);
        return true;
    });
}

void SdlRenderDevice::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::SetDrawArea(PixelRect area) {
    // A draw that covers only part of the output cannot stand in for the clear of the rest.
    const PixelSize out = outputSize();
    if (area.x != 0 || area.y != 0 || area.size() != out) ClearIfPending();
    // SDL's viewport offsets and clips every draw, blits included; the clear ignores it.
    const SDL_Rect r{area.x, area.y, area.width, area.height};
    SDL_RenderSetViewport(renderer_, &r);
    frameSize_ = area.size();
}

void SdlRenderDevice::Draw(TextureId texture, std::span<const SDL_Vertex> vertices,
                           std::span<const int> indices, BlendMode blend) {
    SDL_Texture* t = nullptr;
    if (texture) {
        t = static_cast<SDL_Texture*>(Resolve(texture));
        if (!t) return;
    }
    if (clearPending_) {
        // One upright quad over the whole output, drawn opaquely, hides every cleared pixel.
        const float w = static_cast<float>(frameSize_.width),
                    h = static_cast<float>(frameSize_.height);
        const bool covers = blend == BlendMode::Opaque && vertices.size() == 4 &&
                            indices.size() == 6 && Upright(vertices.data()) &&
                            std::min(vertices[0].position.x, vertices[1].position.x) <= 0 &&
                            std::max(vertices[0].position.x, vertices[1].position.x) >= w &&
                            std::min(vertices[0].position.y, vertices[3].position.y) <= 0 &&
                            std::max(vertices[0].position.y, vertices[3].position.y) >= h;
        if (covers) {
            clearPending_ = false;
            clearSkipped_ = true;
        } else {
            ClearIfPending();
        }
    }
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                               : blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND;
    if (t)
        SDL_SetTextureBlendMode(t, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    Count(vertices, indices, frameSize_);
    if (!software_) {
        SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    // Runs of triangles go to the triangle filler; every upright quad between them is blitted,
    // keeping the drawing order.
    const int* idx = indices.data();
    const std::size_t n = indices.size();
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        if (end > runStart)
            SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()),
                               idx + runStart, static_cast<int>(end - runStart));
    };
    for (std::size_t i = 0; i + 6 <= n; i += 6) {
        const int b = idx[i];
        const bool quad = idx[i + 1] == b + 1 && idx[i + 2] == b + 2 && idx[i + 3] == b &&
                          idx[i + 4] == b + 2 && idx[i + 5] == b + 3 &&
                          static_cast<std::size_t>(b + 3) < vertices.size();
        if (!quad || !Upright(vertices.data() + b)) continue;
        flush(i);
        runStart = BlitUprightQuad(t, vertices.data() + b) ? i + 6 : i;
    }
    flush(n);
}

namespace {
constexpr float kEps = 0.01f;
bool Same(float a, float b) {
    return a - b < kEps && b - a < kEps;
}
}  // namespace

bool SdlRenderDevice::Upright(const SDL_Vertex* v) {
    return Same(v[0].position.y, v[1].position.y) && Same(v[1].position.x, v[2].position.x) &&
           Same(v[2].position.y, v[3].position.y) && Same(v[3].position.x, v[0].position.x);
}

bool SdlRenderDevice::BlitUprightQuad(SDL_Texture* texture, const SDL_Vertex* v) {
    auto same = Same;
    for (int k = 1; k < 4; ++k)
        if (v[k].color.r != v[0].color.r || v[k].color.g != v[0].color.g ||
            v[k].color.b != v[0].color.b || v[k].color.a != v[0].color.a)
            return false;
    const float x0 = std::min(v[0].position.x, v[1].position.x),
                x1 = std::max(v[0].position.x, v[1].position.x);
    const float y0 = std::min(v[0].position.y, v[3].position.y),
                y1 = std::max(v[0].position.y, v[3].position.y);
    // Each edge is rounded on its own, so quads that share an edge (the nine pieces of a
    // sliced picture) meet without a gap or an overlap.
    const int ix0 = static_cast<int>(std::lround(x0)), ix1 = static_cast<int>(std::lround(x1));
    const int iy0 = static_cast<int>(std::lround(y0)), iy1 = static_cast<int>(std::lround(y1));
    const SDL_Rect dst{ix0, iy0, ix1 - ix0, iy1 - iy0};
    if (dst.w <= 0 || dst.h <= 0) return true;  // nothing to draw
    const SDL_Color c = v[0].color;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &dst);
        return true;
    }
    // The texture coordinates must also be upright (same corners as the positions).
    if (!same(v[0].tex_coord.y, v[1].tex_coord.y) || !same(v[1].tex_coord.x, v[2].tex_coord.x) ||
        !same(v[2].tex_coord.y, v[3].tex_coord.y) || !same(v[3].tex_coord.x, v[0].tex_coord.x))
        return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const float u0 = std::min(v[0].tex_coord.x, v[1].tex_coord.x),
                u1 = std::max(v[0].tex_coord.x, v[1].tex_coord.x);
    const float t0 = std::min(v[0].tex_coord.y, v[3].tex_coord.y),
                t1 = std::max(v[0].tex_coord.y, v[3].tex_coord.y);
    const SDL_Rect src{static_cast<int>(u0 * static_cast<float>(tw) + 0.5f),
                       static_cast<int>(t0 * static_cast<float>(th) + 0.5f),
                       static_cast<int>((u1 - u0) * static_cast<float>(tw) + 0.5f),
                       static_cast<int>((t1 - t0) * static_cast<float>(th) + 0.5f)};
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if ((v[1].position.x - v[0].position.x) * (v[1].tex_coord.x - v[0].tex_coord.x) < 0)
        flip |= SDL_FLIP_HORIZONTAL;
    if ((v[3].position.y - v[0].position.y) * (v[3].tex_coord.y - v[0].tex_coord.y) < 0)
        flip |= SDL_FLIP_VERTICAL;
    SDL_Texture* drawn = texture;
    SDL_Rect from = src;
    if (software_ && flip == SDL_FLIP_NONE && (src.w != dst.w || src.h != dst.h)) {
        const float sx = (x1 - x0) / ((u1 - u0) * static_cast<float>(tw)),
                    sy = (y1 - y0) / ((t1 - t0) * static_cast<float>(th));
        if (SDL_Texture* scaled = Scaled(texture, tw, th, sx, sy)) {
            int sw = 0, sh = 0;
            SDL_QueryTexture(scaled, nullptr, nullptr, &sw, &sh);
            from = {static_cast<int>(std::lround(u0 * static_cast<float>(tw) * sx)),
                    static_cast<int>(std::lround(t0 * static_cast<float>(th) * sy)), dst.w, dst.h};
            from.x = std::clamp(from.x, 0, std::max(0, sw - dst.w));
            from.y = std::clamp(from.y, 0, std::max(0, sh - dst.h));
            if (from.x + from.w <= sw && from.y + from.h <= sh) {
                drawn = scaled;
                SDL_BlendMode mode;
                SDL_GetTextureBlendMode(texture, &mode);
                SDL_SetTextureBlendMode(drawn, mode);
            } else {
                from = src;
            }
        }
    }
    SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn, c.a);
    SDL_RenderCopyEx(renderer_, drawn, &from, &dst, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
    return true;
}

void SdlRenderDevice::Present() {
    ClearIfPending();
    if (!target_) SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlRenderDevice::ReadPixels() {
    ClearIfPending();
    PixelSize size = outputSize();
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_RenderSetViewport(renderer_, nullptr);  // the whole output, not the last draw area
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels,
                             out->pitch) != 0) {
        Log("render: reading the frame failed: ", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

PixelSize SdlRenderDevice::outputSize() const {
    PixelSize s;
    SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

void* SdlRenderDevice::NativeCreate(SDL_Surface& pixels, TextureFilter filter) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, &pixels);
    if (!t) {
        Log("render: texture of ", pixels.w, "x", pixels.h, " failed: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(
        t, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderDevice::NativeDestroy(void* native) {
    DropScaled(static_cast<SDL_Texture*>(native));
    SDL_DestroyTexture(static_cast<SDL_Texture*>(native));
}

}  // namespace engine
