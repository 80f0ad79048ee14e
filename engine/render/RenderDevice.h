// The drawing front end: textures behind generation-checked ids and indexed triangle lists.
// Backends: SdlRenderDevice (SDL_Renderer on a window or a software surface) and
// HeadlessRenderDevice (keeps the books, draws nothing).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SlotMap.h"
#include "engine/math/Vector.h"
#include "engine/render/Vertex.h"

// Pixels in memory are SDL surfaces; the engine hands them around by pointer only.
struct SDL_Surface;

namespace engine {

/// A texture of one RenderDevice; stays safe to hold after the texture is destroyed (it then
/// resolves to nothing and draws are skipped).
struct TextureId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live texture
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

/// Opaque: the source replaces the output (for pictures without transparent pixels, drawn
/// untinted); no blending, and a frame whose first draw covers the output with it skips the
/// clear.
enum class BlendMode : std::uint8_t { Alpha, Additive, Opaque };

/// How a texture is sampled when it is drawn larger or smaller than its size.
enum class TextureFilter : std::uint8_t { Linear, Nearest };

/// Whole pixels.
struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// A rectangle of whole output pixels, origin top-left, y down.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr PixelSize size() const { return {width, height}; }
    constexpr bool operator==(const PixelRect&) const = default;
};

/// Area of the triangle (a, b, c) that lies inside the rectangle [0, w] × [0, h], in pixels.
double CoveredArea(PointF a, PointF b, PointF c, float w, float h);

/// Main thread only. Vertex positions are output pixels, origin top-left, y down.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    /// Uploads a surface of any format; the caller keeps the surface.
    TextureId CreateTexture(SDL_Surface& pixels, TextureFilter filter = TextureFilter::Linear);
    /// Destroys the texture; unknown or already destroyed ids are ignored.
    void DestroyTexture(TextureId id);
    bool IsAlive(TextureId id) const { return Resolve(id) != nullptr; }
    /// {0, 0} for a dead id.
    PixelSize TextureSize(TextureId id) const;
    std::size_t liveTextureCount() const { return textures_.size(); }
    /// Bytes of the live textures at four bytes a pixel, and the most they have reached.
    std::size_t liveTextureBytes() const { return liveTextureBytes_; }
    std::size_t peakTextureBytes() const { return peakTextureBytes_; }

    /// Starts a frame by clearing the whole output; the frame draws on all of it.
    virtual void Begin(Color clear) = 0;
    /// Limits the rest of the frame to `area` of the output: vertex positions are then pixels
    /// from its top-left corner, and nothing is drawn outside it.
    virtual void SetDrawArea(PixelRect area) = 0;
    /// Changes the output's size where the backend owns it (headless); false where a window
    /// or a fixed surface decides it.
    virtual bool Resize(PixelSize) { return false; }
    /// Draws triangles; an empty id draws untextured. A dead texture id draws nothing.
    virtual void Draw(TextureId texture, std::span<const Vertex> vertices,
                      std::span<const int> indices, BlendMode blend) = 0;
    /// Carries out what the frame has asked for so far, where a backend defers its draws
    /// (the frame's pixels are in the target afterwards). Present and ReadPixels do it too.
    virtual void Finish() {}
    /// Shows the frame (a window) or keeps it in the target surface (software).
    virtual void Present() = 0;
    /// The current target's pixels as a new ARGB8888 surface, or nullptr when nothing is drawn.
    virtual SDL_Surface* ReadPixels() = 0;
    /// Size of the drawing target in pixels (the drawable size on high-DPI windows).
    virtual PixelSize outputSize() const = 0;
    /// False for the headless backend.
    virtual bool draws() const = 0;
    /// Asks the present to wait for the display's refresh (on) or not; returns whether it now
    /// waits. Devices without a display never do.
    virtual bool SetVSync(bool /*on*/) { return false; }

    /// Which renderer draws ("software", "opengl", ...; "none" for the headless backend) and
    /// why it was chosen, as the start's log line and the summary say.
    const std::string& rendererName() const { return rendererName_; }
    const std::string& rendererWhy() const { return rendererWhy_; }

    /// Draw calls and triangles since the last Begin (bookkeeping for tests and benchmarks).
    int drawCalls() const { return drawCalls_; }
    int triangles() const { return triangles_; }
    /// Output pixels covered by the triangles drawn since the last Begin, each triangle counted
    /// where it lies inside the output, overlaps counted as often as they are drawn: the fill
    /// work of the frame. The clear is not counted.
    double pixelsCovered() const { return pixelsCovered_; }

  protected:
    RenderDevice() = default;
    virtual void* NativeCreate(SDL_Surface& pixels, TextureFilter filter) = 0;
    virtual void NativeDestroy(void* native) = 0;
    /// The backend's texture, or nullptr for a dead id.
    void* Resolve(TextureId id) const;
    void ResetCounters() {
        drawCalls_ = triangles_ = 0;
        pixelsCovered_ = 0;
    }
    /// Books one draw call of these triangles against an output of `output` pixels.
    void Count(std::span<const Vertex> vertices, std::span<const int> indices, PixelSize output);
    /// Books texture memory a backend holds for itself (caches, scratch), `bytes` made or,
    /// negative, released, in the live and peak figures.
    void BookInternal(long long bytes) {
        liveTextureBytes_ =
            static_cast<std::size_t>(static_cast<long long>(liveTextureBytes_) + bytes);
        peakTextureBytes_ = std::max(peakTextureBytes_, liveTextureBytes_);
    }
    /// Backends destroy their textures in their own destructor, while they still can.
    void DestroyAllTextures();
    void SetRendererChoice(std::string name, std::string why) {
        rendererName_ = std::move(name);
        rendererWhy_ = std::move(why);
    }

  private:
    struct Texture {
        void* native = nullptr;
        PixelSize size;
    };
    SlotMap<Texture> textures_;
    std::string rendererName_ = "none", rendererWhy_ = "nothing is drawn";
    std::size_t liveTextureBytes_ = 0;
    std::size_t peakTextureBytes_ = 0;
    int drawCalls_ = 0;
    int triangles_ = 0;
    double pixelsCovered_ = 0;
};

}  // namespace engine
