// Sprite atlases built at load time from a folder of SVG files: each file is rasterised at the
// screen's pixel density and packed into one texture; sprites are looked up by file name.
// Full-screen pictures get a texture of their own at the size they need instead (see AtlasDef).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

struct SDL_PixelFormat;

namespace engine {

/// How to build an atlas.
struct AtlasDef {
    /// Folder holding the *.svg files; other files are ignored.
    std::string folder{};
    /// Raster pixels per source pixel (1 = 100 raster pixels per world unit).
    float pixelDensity = 1.0f;
    /// Transparent pixels around each sprite so that filtering does not bleed.
    int padding = 2;
    /// Largest texture side in pixels; sprites that do not fit are logged and left out.
    int maxTextureSize = 4096;
    /// Sprites whose raster would be longer than this (pixels) are rastered at the density
    /// that makes them this long; 0: no limit.
    int maxSpriteSide = 0;
    /// Sprites whose raster is at least this long on a side (pixels) are pictures: each gets a
    /// texture of its own, exactly its size and without a silhouette (pictures that big are
    /// backgrounds, never flashed), so they neither round the packed texture up to the next
    /// power of two nor double it. 0: everything is packed.
    int pictureSide = 512;
    /// Make the white silhouette texture that flashes draw with; atlases whose sprites are
    /// never flashed leave it out and save a texture as big as the packed one.
    bool silhouettes = true;
    /// Name prefixes of the sprites that can flash; only they get a silhouette, packed into
    /// a texture of its own as small as they need. Empty: every packed sprite can flash.
    std::vector<std::string> flashes{};
    /// Called on the building thread before each file and once after the last with the
    /// fraction of files rastered (0..1), so that a loading bar can follow a build; may be empty.
    std::function<void(float)> progress{};
};

/// Holds SDL's shared pixel-format objects of the layouts atlas rasters use (the SVG loader's
/// ABGR and our ARGB). SDL makes each on first use and hands the same object to every surface
/// of that layout, from whichever thread asks; made once on the main thread before any worker
/// starts, they reach the workers through the thread start rather than through SDL's internal
/// lock, which the race detector cannot see.
class RasterFormats {
  public:
    RasterFormats();
    ~RasterFormats();
    RasterFormats(const RasterFormats&) = delete;
    RasterFormats& operator=(const RasterFormats&) = delete;

  private:
    SDL_PixelFormat* argb_ = nullptr;
    SDL_PixelFormat* abgr_ = nullptr;
};

/// The rasterised, packed pixels of an atlas before it has a texture. Building one touches no
/// renderer, so it may run on a worker thread (while a RenderSystem holds its RasterFormats).
class AtlasImage {
  public:
    struct Entry {
        std::string name;
        PixelRect rect{};     // in the packed surface (or its picture), pixels
        Vec2 size;            // world units
        SpriteBorder border;  // world units
        /// Index into pictures() when the sprite has a texture of its own, else -1.
        int picture = -1;
        /// Every pixel is fully opaque.
        bool opaque = false;
        /// Every pixel is the same; `solid` holds it (ARGB).
        bool uniform = false;
        std::uint32_t solid = 0;
        /// For pictures with transparent areas: the rectangles (picture pixels) outside which
        /// every pixel is fully transparent; empty means the whole picture.
        std::vector<PixelRect> parts;
        /// Rastered below the density (`data-raster-scale`): made only of gradients and blurred
        /// shapes, so a picture of its own is magnified without filtering (see Atlas::Create).
        bool soft = false;
        /// Can flash (see AtlasDef::flashes): gets a silhouette when the atlas makes them.
        bool flashes = true;
    };

    /// Rasterises and packs every SVG of `def.folder`. A missing or broken file is one log line
    /// naming it; the others still load.
    static AtlasImage Build(const AtlasDef& def);
    /// How many builds this process has run (any thread): each one rasterises every file.
    static int buildCount();

    AtlasImage() = default;
    AtlasImage(AtlasImage&&) noexcept;
    AtlasImage& operator=(AtlasImage&&) noexcept;
    ~AtlasImage();

    const std::vector<Entry>& entries() const { return entries_; }
    /// File names (with extension) that could not be loaded or packed.
    const std::vector<std::string>& failures() const { return failures_; }
    SDL_Surface* pixels() const { return pixels_; }
    /// The pictures' own pixels (owned, ARGB8888), see Entry::picture.
    const std::vector<SDL_Surface*>& pictures() const { return pictures_; }

  private:
    friend class Atlas;
    void Free();
    std::vector<Entry> entries_;
    std::vector<std::string> failures_;
    SDL_Surface* pixels_ = nullptr;  // owned, ARGB8888
    std::vector<SDL_Surface*> pictures_;
    int padding_ = 0;
};

/// One texture (and its white silhouette) with named sprites, plus one texture per picture.
/// Main thread only.
class Atlas {
  public:
    /// Makes the textures of a built image on `device`, which must outlive the atlas.
    static std::unique_ptr<Atlas> Create(AtlasImage image, RenderDevice& device,
                                         bool silhouettes = true);
    /// Build and Create in one call, on the calling (main) thread.
    static std::unique_ptr<Atlas> Load(const AtlasDef& def, RenderDevice& device);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    /// The sprite named after its file (without ".svg"), or an empty Sprite ("missing") when
    /// there is none or the atlas was released.
    Sprite Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    /// Sprite names in packing order.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::string>& failures() const { return failures_; }
    /// The packed texture (pictures have their own).
    TextureId texture() const { return texture_; }
    PixelSize textureSize() const { return device_->TextureSize(texture_); }
    /// Bytes of every texture of the atlas at four bytes a pixel.
    std::size_t textureBytes() const;
    /// Frees the textures; sprites handed out before draw nothing from then on.
    void Release();
    bool released() const { return released_; }

  private:
    explicit Atlas(RenderDevice& device) : device_(&device) {}
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    RenderDevice* device_;
    TextureId texture_;
    TextureId mask_;
    std::vector<TextureId> pictures_;
    bool released_ = false;
    std::unordered_map<std::string, Sprite, StringHash, std::equal_to<>> sprites_;
    std::vector<std::string> names_;
    std::vector<std::string> failures_;
};

}  // namespace engine
