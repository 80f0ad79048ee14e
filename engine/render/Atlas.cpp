#include "engine/render/Atlas.h"

#include <SDL.h>
#include <SDL_image.h>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"

namespace engine {

RasterFormats::RasterFormats()
    : argb_(SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)),
      abgr_(SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888)) {}

RasterFormats::~RasterFormats() {
    if (argb_) SDL_FreeFormat(argb_);
    if (abgr_) SDL_FreeFormat(abgr_);
}

namespace {

struct SvgHeader {
    float width = 0, height = 0;
    SpriteBorder slice;  // in source pixels
    // Fraction of the atlas density the picture is rastered at: smooth gradients and blurred
    // glows look the same rastered small and scaled up with linear filtering, at a fraction of
    // the memory and the rasterising time.
    float rasterScale = 1;
};

// The value of attribute `name` inside the root <svg ...> tag, if present.
std::optional<std::string> RootAttribute(std::string_view root, std::string_view name) {
    std::size_t at = 0;
    while ((at = root.find(name, at)) != std::string_view::npos) {
        // The name must start a word and be followed by '=', so a search for width passes over
        // stroke-width, where a hyphen comes before the match.
        bool boundary = at == 0 || std::isspace(static_cast<unsigned char>(root[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < root.size() && std::isspace(static_cast<unsigned char>(root[eq]))) ++eq;
        if (boundary && eq < root.size() && root[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < root.size() && std::isspace(static_cast<unsigned char>(root[q]))) ++q;
            if (q < root.size() && (root[q] == '"' || root[q] == '\'')) {
                // The value ends at the same kind of quote that opened it, so the other kind may
                // occur inside.
                std::size_t end = root.find(root[q], q + 1);
                if (end != std::string_view::npos)
                    return std::string(root.substr(q + 1, end - q - 1));
            }
        }
        at += name.size();
    }
    return std::nullopt;
}

// Reads the root tag's size (width/height, else the viewBox) and an optional
// data-slice="left bottom right top" border in source pixels.
std::optional<SvgHeader> ParseHeader(const std::string& text) {
    std::size_t open = text.find("<svg");
    // The closing tag is required as well, so a file cut off halfway is refused before any
    // rastering.
    if (open == std::string::npos || text.find("</svg>") == std::string::npos) return std::nullopt;
    std::size_t close = text.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string_view root(text.data() + open, close - open);
    SvgHeader h;
    auto w = RootAttribute(root, "width"), ht = RootAttribute(root, "height");
    if (w && ht) {
        // strtof stops at the first character that is not part of a number, so "120px" reads as
        // 120.
        h.width = std::strtof(w->c_str(), nullptr);
        h.height = std::strtof(ht->c_str(), nullptr);
    } else if (auto vb = RootAttribute(root, "viewBox")) {
        std::istringstream in(*vb);
        float x, y;
        in >> x >> y >> h.width >> h.height;
    }
    // Written as negated comparisons so that NaN is refused too; `<= 0` would let it pass.
    if (!(h.width > 0) || !(h.height > 0)) return std::nullopt;
    if (auto s = RootAttribute(root, "data-slice")) {
        std::istringstream in(*s);
        in >> h.slice.left >> h.slice.bottom >> h.slice.right >> h.slice.top;
    }
    if (auto r = RootAttribute(root, "data-raster-scale")) {
        const float v = std::strtof(r->c_str(), nullptr);
        // A scale outside 0 (excluded) to 1 (included) is ignored and the picture keeps the full
        // density.
        if (v > 0 && v <= 1) h.rasterScale = v;
    }
    return h;
}

// Counts the calls of Build in the whole process. It is atomic so that builds on several threads
// are counted correctly.
std::atomic<int> builds{0};

struct Raster {
    std::string name;
    SDL_Surface* pixels = nullptr;
    Vec2 size;
    SpriteBorder border;
    bool soft = false;
};

// Expects 32-bit ARGB8888, where alpha is the top byte: 0x80FF0000 gives 0x80. Rows are reached
// through the pitch, which is in bytes and may be more than 4 * w.
Uint8 AlphaAt(const SDL_Surface& s, int x, int y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s.pitch);
    return static_cast<Uint8>(row[x] >> 24);
}

// Whether every pixel of `s` is the same, and which.
bool Uniform(const SDL_Surface& s, Uint32& pixel) {
    if (s.w <= 0 || s.h <= 0) return false;
    // Written before the outcome is known, so the value means something to the caller only when
    // true is returned.
    pixel = *static_cast<const Uint32*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x)
            if (row[x] != pixel) return false;
    }
    return true;
}

// Stops at the first pixel whose alpha is below 255.
bool FullyOpaque(const SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (AlphaAt(s, x, y) != 255) return false;
    return true;
}

// A picture that fills its canvas but whose raster size was rounded up has a last row or column
// only partly covered. When every other pixel is opaque and none of the outer ones is empty,
// those take full alpha (their colour is the picture's own), so the picture counts as opaque and
// is drawn unblended: the sub-pixel sliver it loses lies at the picture's very edge.
bool OpaqueToItsEdges(SDL_Surface& s) {
    if (s.w < 3 || s.h < 3) return false;
    for (int y = 0; y < s.h; ++y) {
        const bool edgeRow = y == 0 || y == s.h - 1;
        for (int x = 0; x < s.w; ++x) {
            const Uint8 a = AlphaAt(s, x, y);
            if (edgeRow || x == 0 || x == s.w - 1 ? a == 0 : a != 255) return false;
        }
    }
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s.pitch);
        for (int x = 0; x < s.w; ++x) row[x] |= 0xFF000000u;
    }
    return true;
}

// The part of `r` holding its pixels that are not fully transparent, with two more texels on each
// side where `r` has it: one so that filtering at the edges still reaches the transparent texels
// around them, one so that placing a part's edges on whole pixels (the software renderer's
// blits) never cuts into them. A star in a cell of sky is a few texels, not the whole cell.
SDL_Rect InkBounds(const SDL_Surface& s, const SDL_Rect& r) {
    int x0 = r.x + r.w, y0 = r.y + r.h, x1 = r.x - 1, y1 = r.y - 1;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (AlphaAt(s, x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < x0) return r;  // cannot happen: every part holds a visible pixel
    x0 = std::max(r.x, x0 - 2);
    y0 = std::max(r.y, y0 - 2);
    x1 = std::min(r.x + r.w - 1, x1 + 2);
    y1 = std::min(r.y + r.h - 1, y1 + 2);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The cells (kCell pixels square) of a picture holding any pixel that is not fully transparent,
// merged into rectangles: runs along each row of cells, then runs of rows whose runs are the
// same. Nothing of the picture lies outside them. Empty when they would save under a quarter of
// the picture, which is then drawn whole.
std::vector<SDL_Rect> VisibleParts(const SDL_Surface& s) {
    constexpr int kCell = 16;
    const int cw = (s.w + kCell - 1) / kCell, ch = (s.h + kCell - 1) / kCell;
    std::vector<char> used(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch), 0);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (AlphaAt(s, x, y) != 0)
                used[static_cast<std::size_t>(y / kCell) * static_cast<std::size_t>(cw) +
                     static_cast<std::size_t>(x / kCell)] = 1;
    std::vector<SDL_Rect> parts;
    std::vector<SDL_Rect> open;  // runs of the rows above that may still grow downwards
    long long area = 0;
    for (int cy = 0; cy <= ch; ++cy) {
        std::vector<SDL_Rect> row;
        for (int cx = 0; cy < ch && cx < cw;) {
            if (!used[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cw) +
                      static_cast<std::size_t>(cx)]) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cw && used[static_cast<std::size_t>(cy) * static_cast<std::size_t>(cw) +
                                    static_cast<std::size_t>(end)])
                ++end;
            row.push_back({cx, cy, end - cx, 1});
            cx = end;
        }
        std::vector<SDL_Rect> next;
        for (SDL_Rect r : row) {
            auto same = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& o) {
                return o.x == r.x && o.w == r.w && o.y + o.h == cy;
            });
            if (same != open.end()) {
                r.y = same->y;
                r.h = same->h + 1;
                same->w = 0;  // carried on in `next`
            }
            next.push_back(r);
        }
        for (const SDL_Rect& o : open)
            if (o.w > 0) parts.push_back(o);
        open = std::move(next);
    }
    for (SDL_Rect& r : parts) {
        r = {r.x * kCell, r.y * kCell, std::min(r.w * kCell, s.w - r.x * kCell),
             std::min(r.h * kCell, s.h - r.y * kCell)};
        r = InkBounds(s, r);
        area += static_cast<long long>(r.w) * r.h;
    }
    if (area * 4 > static_cast<long long>(s.w) * s.h * 3) parts.clear();
    return parts;
}

PixelRect ToPixelRect(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect ToSdlRect(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

AtlasImage::AtlasImage(AtlasImage&& o) noexcept
    : entries_(std::move(o.entries_)),
      failures_(std::move(o.failures_)),
      pixels_(o.pixels_),
      pictures_(std::move(o.pictures_)),
      padding_(o.padding_) {
    o.pixels_ = nullptr;
    o.pictures_.clear();
}

AtlasImage& AtlasImage::operator=(AtlasImage&& o) noexcept {
    if (this != &o) {
        Free();
        entries_ = std::move(o.entries_);
        failures_ = std::move(o.failures_);
        pixels_ = o.pixels_;
        pictures_ = std::move(o.pictures_);
        padding_ = o.padding_;
        o.pixels_ = nullptr;
        o.pictures_.clear();
    }
    return *this;
}

AtlasImage::~AtlasImage() {
    Free();
}

// Leaves the image without surfaces, so a second call does nothing.
void AtlasImage::Free() {
    if (pixels_) SDL_FreeSurface(pixels_);
    for (SDL_Surface* p : pictures_) SDL_FreeSurface(p);
    pixels_ = nullptr;
    pictures_.clear();
}

int AtlasImage::buildCount() {
    return builds.load(std::memory_order_relaxed);
}

namespace {

namespace fs = std::filesystem;

/// The SVG files of `folder`, by name.
std::vector<fs::path> SvgFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".svg") files.push_back(it->path());
    if (ec) Log("atlas: cannot read the folder ", folder, ": ", ec.message());
    std::sort(files.begin(), files.end());
    return files;
}

/// `file` rastered (ARGB8888) at the atlas's density; nullopt when it cannot be read or
/// rastered.
std::optional<Raster> RasterFile(const fs::path& file, const AtlasDef& def) {
    const FileRead read = ReadFile(file);
    const std::string& svg = read.data;
    const auto header = read.ok() ? ParseHeader(svg) : std::nullopt;
    if (!header) return std::nullopt;
    float density = def.pixelDensity * header->rasterScale;
    // Big soft pictures (full-screen backgrounds) are rastered more coarsely so that they leave
    // room in the texture; their size in world units does not change.
    const float longSide = std::max(header->width, header->height) * density;
    if (def.maxSpriteSide > 0 && longSide > static_cast<float>(def.maxSpriteSide))
        density *= static_cast<float>(def.maxSpriteSide) / longSide;
    const int w = std::max(1, static_cast<int>(std::lround(header->width * density)));
    const int h = std::max(1, static_cast<int>(std::lround(header->height * density)));
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    // Every raster in one layout (ARGB8888), so that its pixels can be read as such.
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = argb;
    }
    if (!s) return std::nullopt;
    const SpriteBorder b = header->slice;
    const float unit = 1.0f / kPixelsPerUnit;
    return Raster{file.stem().string(),
                  s,
                  {header->width * unit, header->height * unit},
                  {b.left * unit, b.bottom * unit, b.right * unit, b.top * unit},
                  header->rasterScale < 1};
}

/// The entry of a picture that keeps its own surface (picture number `index`).
AtlasImage::Entry PictureEntry(const Raster& raster, SDL_Surface& px, int index) {
    AtlasImage::Entry e{
        raster.name, {0, 0, px.w, px.h}, raster.size, raster.border, -1, false, false, 0, {}};
    e.picture = index;
    e.soft = raster.soft;
    e.opaque = FullyOpaque(px) || OpaqueToItsEdges(px);
    e.uniform = Uniform(px, e.solid);
    if (!e.opaque)
        for (const SDL_Rect& part : VisibleParts(px)) e.parts.push_back(ToPixelRect(part));
    return e;
}

/// Packs `rects` (of `area` pixels in all) into the smallest power-of-two width and height
/// that hold them, trying the sizes in order of area; what still does not fit at the largest
/// size is left out (was_packed 0). The unused rows at the bottom are cut off.
PixelSize Pack(std::vector<stbrp_rect>& rects, long long area, int maxTextureSize) {
    std::vector<std::pair<int, int>> sizes;
    for (int w = 64; w <= maxTextureSize; w *= 2)
        for (int h = 64; h <= maxTextureSize; h *= 2)
            if (static_cast<long long>(w) * h >= area || (w == maxTextureSize && h == w))
                sizes.emplace_back(w, h);
    std::stable_sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
        const long long aa = static_cast<long long>(a.first) * a.second,
                        ab = static_cast<long long>(b.first) * b.second;
        if (aa != ab) return aa < ab;
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    int tw = 64, th = 64;
    std::vector<stbrp_node> nodes;
    for (auto [w, h] : sizes) {
        tw = w;
        th = h;
        nodes.assign(static_cast<std::size_t>(tw), {});
        stbrp_context ctx;
        stbrp_init_target(&ctx, tw, th, nodes.data(), static_cast<int>(nodes.size()));
        for (auto& r : rects) r.was_packed = 0;
        if (rects.empty() || stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())))
            break;
    }
    int used = 1;
    for (const stbrp_rect& r : rects)
        if (r.was_packed) used = std::max(used, r.y + r.h);
    return {tw, std::min(th, used)};
}

/// Copies a packed raster to its place `r` in the atlas's pixels and makes its entry.
AtlasImage::Entry CopyPacked(const Raster& raster, const stbrp_rect& r, const AtlasDef& def,
                             SDL_Surface& atlas) {
    SDL_Rect dst{r.x + def.padding, r.y + def.padding, raster.pixels->w, raster.pixels->h};
    SDL_SetSurfaceBlendMode(raster.pixels, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(raster.pixels, nullptr, &atlas, &dst);
    AtlasImage::Entry e{
        raster.name, ToPixelRect(dst), raster.size, raster.border, -1, false, false, 0, {}};
    e.opaque = FullyOpaque(*raster.pixels);
    e.uniform = Uniform(*raster.pixels, e.solid);
    if (!def.flashes.empty())
        e.flashes = std::any_of(def.flashes.begin(), def.flashes.end(), [&](const std::string& p) {
            return std::string_view(e.name).starts_with(p);
        });
    return e;
}

}  // namespace

AtlasImage AtlasImage::Build(const AtlasDef& def) {
    builds.fetch_add(1, std::memory_order_relaxed);
    AtlasImage image;
    image.padding_ = def.padding;
    const std::vector<fs::path> files = SvgFiles(def.folder);
    std::vector<Raster> rasters;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (def.progress) def.progress(static_cast<float>(i) / static_cast<float>(files.size()));
        if (std::optional<Raster> raster = RasterFile(files[i], def)) {
            rasters.push_back(std::move(*raster));
        } else {
            Log("atlas: skipping broken or unreadable sprite ", files[i].string());
            image.failures_.push_back(files[i].filename().string());
        }
    }
    if (def.progress) def.progress(1);

    // Pictures keep their own surface; the rest is packed.
    auto isPicture = [&def](const SDL_Surface* px) {
        return def.pictureSide > 0 && static_cast<long long>(px->w) * px->h >=
                                          static_cast<long long>(def.pictureSide) * def.pictureSide;
    };
    std::vector<stbrp_rect> rects;
    rects.reserve(rasters.size());
    long long area = 0;
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        Raster& raster = rasters[i];
        if (isPicture(raster.pixels)) {
            SDL_Surface* px = std::exchange(raster.pixels, nullptr);
            image.entries_.push_back(
                PictureEntry(raster, *px, static_cast<int>(image.pictures_.size())));
            image.pictures_.push_back(px);
            continue;
        }
        stbrp_rect r{};
        r.id = static_cast<int>(i);
        r.w = raster.pixels->w + 2 * def.padding;
        r.h = raster.pixels->h + 2 * def.padding;
        area += static_cast<long long>(r.w) * r.h;
        rects.push_back(r);
    }

    const PixelSize size = Pack(rects, area, def.maxTextureSize);
    image.pixels_ =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (image.pixels_) SDL_FillRect(image.pixels_, nullptr, 0);
    for (const stbrp_rect& r : rects) {
        Raster& raster = rasters[static_cast<std::size_t>(r.id)];
        if (!r.was_packed || !image.pixels_) {
            Log("atlas: sprite ", raster.name, " does not fit in ", def.maxTextureSize,
                " pixels; left out");
            image.failures_.push_back(raster.name + ".svg");
        } else {
            image.entries_.push_back(CopyPacked(raster, r, def, *image.pixels_));
        }
        SDL_FreeSurface(raster.pixels);
    }
    return image;
}

std::unique_ptr<Atlas> Atlas::Create(AtlasImage image, RenderDevice& device, bool silhouettes) {
    std::unique_ptr<Atlas> atlas(new Atlas(device));
    atlas->failures_ = image.failures_;
    // A soft picture is magnified without filtering, as the software renderer always draws:
    // between neighbouring texels of a gradient or a blur the colour moves by a level or two at
    // most, and a nearest sample costs a CPU rasteriser a third less than a filtered one.
    std::vector<bool> soft(image.pictures_.size(), false);
    for (const auto& e : image.entries_)
        if (e.picture >= 0) soft[static_cast<std::size_t>(e.picture)] = e.soft;
    for (std::size_t i = 0; i < image.pictures_.size(); ++i)
        atlas->pictures_.push_back(device.CreateTexture(
            *image.pictures_[i], soft[i] ? TextureFilter::Nearest : TextureFilter::Linear));
    SDL_Surface* px = image.pixels_;
    if (px) atlas->texture_ = device.CreateTexture(*px);
    // Where each packed sprite's silhouette is, in pixels of the silhouette texture.
    std::unordered_map<std::string, SDL_Rect> maskRects;
    const bool allFlash = std::all_of(image.entries_.begin(), image.entries_.end(),
                                      [](const AtlasImage::Entry& e) { return e.flashes; });
    if (px && atlas->texture_ && silhouettes && allFlash) {
        // The silhouette: every pixel white, alpha kept.
        SDL_LockSurface(px);
        for (int y = 0; y < px->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + y * px->pitch);
            for (int x = 0; x < px->w; ++x) row[x] |= 0x00FFFFFFu;
        }
        SDL_UnlockSurface(px);
        atlas->mask_ = device.CreateTexture(*px);
        for (const auto& e : image.entries_) maskRects[e.name] = ToSdlRect(e.rect);
    } else if (px && atlas->texture_ && silhouettes) {
        // Only some sprites can flash: their silhouettes (each with its transparent padding, so
        // that filtering at the edges samples what it does in the packed texture) go side by
        // side into a texture of their own, instead of one as big as the whole atlas.
        const int pad = image.padding_;
        int w = 0, h = 0;
        for (const auto& e : image.entries_)
            if (e.flashes && e.picture < 0) {
                w += e.rect.width + 2 * pad;
                h = std::max(h, e.rect.height + 2 * pad);
            }
        if (w > 0) {
            SDL_Surface* mask =
                SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (mask) {
                SDL_FillRect(mask, nullptr, 0x00FFFFFFu);
                SDL_SetSurfaceBlendMode(px, SDL_BLENDMODE_NONE);
                int x = 0;
                for (const auto& e : image.entries_) {
                    if (!e.flashes || e.picture >= 0) continue;
                    SDL_Rect src{e.rect.x - pad, e.rect.y - pad, e.rect.width + 2 * pad,
                                 e.rect.height + 2 * pad};
                    SDL_Rect dst{x, 0, src.w, src.h};
                    SDL_BlitSurface(px, &src, mask, &dst);
                    maskRects[e.name] = {x + pad, pad, e.rect.width, e.rect.height};
                    x += src.w;
                }
                SDL_LockSurface(mask);
                for (int y = 0; y < mask->h; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) +
                                                          y * mask->pitch);
                    for (int i = 0; i < mask->w; ++i) row[i] |= 0x00FFFFFFu;
                }
                SDL_UnlockSurface(mask);
                atlas->mask_ = device.CreateTexture(*mask);
                SDL_FreeSurface(mask);
            }
        }
    }
    const PixelSize maskSize = atlas->mask_ ? device.TextureSize(atlas->mask_) : PixelSize{};

    for (const auto& e : image.entries_) {
        atlas->names_.push_back(e.name);
        Sprite s;
        s.size = e.size;
        s.border = e.border;
        s.opaque = e.opaque;
        if (e.uniform) {
            s.solid = true;
            auto channel = [&e](int shift) {
                return static_cast<float>((e.solid >> shift) & 0xFF) / 255.0f;
            };
            s.solidColor = {channel(16), channel(8), channel(0), channel(24)};
        }
        if (e.picture >= 0) {
            const SDL_Surface& pic = *image.pictures_[static_cast<std::size_t>(e.picture)];
            s.texture = atlas->pictures_[static_cast<std::size_t>(e.picture)];
            if (!e.parts.empty()) {
                const float iw = 1.0f / static_cast<float>(pic.w),
                            ih = 1.0f / static_cast<float>(pic.h);
                auto parts = std::make_shared<std::vector<Rect>>();
                for (const PixelRect& r : e.parts)
                    parts->push_back({static_cast<float>(r.x) * iw, static_cast<float>(r.y) * ih,
                                      static_cast<float>(r.width) * iw,
                                      static_cast<float>(r.height) * ih});
                s.parts = std::move(parts);
            }
        } else {
            if (!px) continue;
            const float iw = 1.0f / static_cast<float>(px->w),
                        ih = 1.0f / static_cast<float>(px->h);
            s.texture = atlas->texture_;
            s.u0 = static_cast<float>(e.rect.x) * iw;
            s.v0 = static_cast<float>(e.rect.y) * ih;
            s.u1 = static_cast<float>(e.rect.x + e.rect.width) * iw;
            s.v1 = static_cast<float>(e.rect.y + e.rect.height) * ih;
            if (auto m = maskRects.find(e.name); m != maskRects.end() && maskSize.width > 0) {
                const float mw = 1.0f / static_cast<float>(maskSize.width),
                            mh = 1.0f / static_cast<float>(maskSize.height);
                const SDL_Rect& r = m->second;
                s.mask = atlas->mask_;
                s.mu0 = static_cast<float>(r.x) * mw;
                s.mv0 = static_cast<float>(r.y) * mh;
                s.mu1 = static_cast<float>(r.x + r.w) * mw;
                s.mv1 = static_cast<float>(r.y + r.h) * mh;
            }
        }
        if (s.texture) atlas->sprites_.emplace(e.name, s);
    }
    return atlas;
}

std::unique_ptr<Atlas> Atlas::Load(const AtlasDef& def, RenderDevice& device) {
    return Create(AtlasImage::Build(def), device, def.silhouettes);
}

Atlas::~Atlas() {
    Release();
}

// Gives a default Sprite for an unknown name, and also when the device no longer has the texture.
// Release leaves sprites_ filled, so finding the name alone is not enough.
Sprite Atlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end() || !device_->IsAlive(it->second.texture)) return {};
    return it->second;
}

bool Atlas::Contains(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() && device_->IsAlive(it->second.texture);
}

std::size_t Atlas::textureBytes() const {
    std::size_t bytes = 0;
    auto add = [&](TextureId t) {
        const PixelSize s = device_->TextureSize(t);
        // Four bytes per pixel: a texture of 1024 by 512 counts as 2097152 bytes. The silhouette
        // is a texture of its own and adds as much again.
        bytes += 4u * static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    };
    add(texture_);
    add(mask_);
    for (TextureId t : pictures_) add(t);
    return bytes;
}

// Also run by the destructor, so the device must outlive the atlas. Sprites copied out earlier
// keep their ids, which must not be drawn with afterwards.
void Atlas::Release() {
    device_->DestroyTexture(texture_);
    device_->DestroyTexture(mask_);
    for (TextureId t : pictures_) device_->DestroyTexture(t);
    pictures_.clear();
    texture_ = mask_ = {};
    released_ = true;
}

}  // namespace engine
