#include "engine/render/RenderDevice.h"

namespace engine {

TextureId RenderDevice::CreateTexture(SDL_Surface& pixels) {
    void* native = NativeCreate(pixels);
    if (!native) return {};
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.native = native;
    s.size = {pixels.w, pixels.h};
    if (++s.generation == 0) s.generation = 1;
    ++liveTextures_;
    return {index, s.generation};
}

void RenderDevice::DestroyTexture(TextureId id) {
    if (!Resolve(id)) return;
    Slot& s = slots_[id.index];
    NativeDestroy(s.native);
    s.native = nullptr;
    s.size = {};
    free_.push_back(id.index);
    --liveTextures_;
}

PixelSize RenderDevice::TextureSize(TextureId id) const {
    return Resolve(id) ? slots_[id.index].size : PixelSize{};
}

void* RenderDevice::Resolve(TextureId id) const {
    if (!id || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.native : nullptr;
}

void RenderDevice::DestroyAllTextures() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].native) DestroyTexture({i, slots_[i].generation});
}

}  // namespace engine
