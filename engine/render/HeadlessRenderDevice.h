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

    void Begin(Color) override {
        ResetCounters();
        area_ = size_;
    }
    void SetDrawArea(PixelRect area) override { area_ = area.size(); }
    void Draw(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
              BlendMode) override {
        if (texture && !Resolve(texture)) return;
        Count(vertices, indices, area_);
    }
    void Present() override {}
    SDL_Surface* ReadPixels() override { return nullptr; }
    PixelSize outputSize() const override { return size_; }
    bool draws() const override { return false; }
    bool Resize(PixelSize size) override {
        size_ = size;
        return true;
    }

  protected:
    void* NativeCreate(SDL_Surface&, TextureFilter) override { return &marker_; }
    void NativeDestroy(void*) override {}

  private:
    PixelSize size_;
    PixelSize area_ = size_;
    char marker_ = 0;
};

}  // namespace engine
