// The headless backend: textures exist as sizes and draws are counted, nothing is drawn.
#pragma once

#include "engine/render/RenderDevice.h"

namespace engine {

/// Stands in for a window in headless runs so that sprites, text and atlases keep their sizes
/// and lookups; `size` is the pretend screen in pixels.
class HeadlessRenderDevice final : public RenderDevice {
  public:
    explicit HeadlessRenderDevice(PixelSize size) : size_(size) {}
    ~HeadlessRenderDevice() override { DestroyAllTextures(); }

    void Begin(Color) override { ResetCounters(); }
    void Draw(TextureId texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
              BlendMode) override {
        if (texture && !Resolve(texture)) return;
        Count(vertices, indices, size_);
    }
    void Present() override {}
    SDL_Surface* ReadPixels() override { return nullptr; }
    PixelSize outputSize() const override { return size_; }
    bool draws() const override { return false; }
    void SetOutputSize(PixelSize size) { size_ = size; }

  protected:
    void* NativeCreate(SDL_Surface&) override { return &marker_; }
    void NativeDestroy(void*) override {}

  private:
    PixelSize size_;
    char marker_ = 0;
};

}  // namespace engine
