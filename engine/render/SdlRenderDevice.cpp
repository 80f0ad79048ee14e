#include "engine/render/SdlRenderDevice.h"

#include "engine/app/Log.h"

namespace engine {

namespace {
Uint8 ToByte(float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); }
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

SdlRenderDevice::~SdlRenderDevice() {
    DestroyAllTextures();
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void SdlRenderDevice::Begin(Color clear) {
    ResetCounters();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                           ToByte(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::Draw(TextureId texture, std::span<const SDL_Vertex> vertices,
                           std::span<const int> indices, BlendMode blend) {
    SDL_Texture* t = nullptr;
    if (texture) {
        t = static_cast<SDL_Texture*>(Resolve(texture));
        if (!t) return;
        SDL_SetTextureBlendMode(t, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    } else {
        // Untextured triangles blend with the renderer's draw mode, which Begin left at none.
        SDL_SetRenderDrawBlendMode(renderer_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    }
    Count(indices.size());
    SDL_RenderGeometry(renderer_, t, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderDevice::Present() {
    if (!target_) SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlRenderDevice::ReadPixels() {
    PixelSize size = outputSize();
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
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

void* SdlRenderDevice::NativeCreate(SDL_Surface& pixels) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, &pixels);
    if (!t) {
        Log("render: texture of ", pixels.w, "x", pixels.h, " failed: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderDevice::NativeDestroy(void* native) { SDL_DestroyTexture(static_cast<SDL_Texture*>(native)); }

}  // namespace engine
