#include "engine/render/Atlas.h"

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

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"

namespace engine {

namespace {

struct SvgHeader {
    float width = 0, height = 0;
    SpriteBorder slice;  // in source pixels
};

// The value of attribute `name` inside the root <svg ...> tag, if present.
std::optional<std::string> RootAttribute(std::string_view root, std::string_view name) {
    std::size_t at = 0;
    while ((at = root.find(name, at)) != std::string_view::npos) {
        bool boundary = at == 0 || std::isspace(static_cast<unsigned char>(root[at - 1]));
        std::size_t eq = at + name.size();
        while (eq < root.size() && std::isspace(static_cast<unsigned char>(root[eq]))) ++eq;
        if (boundary && eq < root.size() && root[eq] == '=') {
            std::size_t q = eq + 1;
            while (q < root.size() && std::isspace(static_cast<unsigned char>(root[q]))) ++q;
            if (q < root.size() && (root[q] == '"' || root[q] == '\'')) {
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
    if (open == std::string::npos || text.find("</svg>") == std::string::npos) return std::nullopt;
    std::size_t close = text.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string_view root(text.data() + open, close - open);
    SvgHeader h;
    auto w = RootAttribute(root, "width"), ht = RootAttribute(root, "height");
    if (w && ht) {
        h.width = std::strtof(w->c_str(), nullptr);
        h.height = std::strtof(ht->c_str(), nullptr);
    } else if (auto vb = RootAttribute(root, "viewBox")) {
        std::istringstream in(*vb);
        float x, y;
        in >> x >> y >> h.width >> h.height;
    }
    if (!(h.width > 0) || !(h.height > 0)) return std::nullopt;
    if (auto s = RootAttribute(root, "data-slice")) {
        std::istringstream in(*s);
        in >> h.slice.left >> h.slice.bottom >> h.slice.right >> h.slice.top;
    }
    return h;
}

std::atomic<int> builds{0};

struct Raster {
    std::string name;
    SDL_Surface* pixels = nullptr;
    Vec2 size;
    SpriteBorder border;
};

}  // namespace

AtlasImage::AtlasImage(AtlasImage&& o) noexcept
    : entries_(std::move(o.entries_)), failures_(std::move(o.failures_)), pixels_(o.pixels_) {
    o.pixels_ = nullptr;
}

AtlasImage& AtlasImage::operator=(AtlasImage&& o) noexcept {
    if (this != &o) {
        if (pixels_) SDL_FreeSurface(pixels_);
        entries_ = std::move(o.entries_);
        failures_ = std::move(o.failures_);
        pixels_ = o.pixels_;
        o.pixels_ = nullptr;
    }
    return *this;
}

AtlasImage::~AtlasImage() {
    if (pixels_) SDL_FreeSurface(pixels_);
}

int AtlasImage::buildCount() {
    return builds.load(std::memory_order_relaxed);
}

AtlasImage AtlasImage::Build(const AtlasDef& def) {
    namespace fs = std::filesystem;
    builds.fetch_add(1, std::memory_order_relaxed);
    AtlasImage image;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(def.folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".svg") files.push_back(it->path());
    if (ec) Log("atlas: cannot read the folder ", def.folder, ": ", ec.message());
    std::sort(files.begin(), files.end());

    std::vector<Raster> rasters;
    for (const fs::path& file : files) {
        const FileRead read = ReadFile(file);
        const std::string& svg = read.data;
        auto header = read.ok() ? ParseHeader(svg) : std::nullopt;
        SDL_Surface* s = nullptr;
        if (header) {
            float density = def.pixelDensity;
            // Big soft pictures (full-screen backgrounds) are rastered more coarsely so that
            // they leave room in the texture; their size in world units does not change.
            const float longSide = std::max(header->width, header->height) * density;
            if (def.maxSpriteSide > 0 && longSide > static_cast<float>(def.maxSpriteSide))
                density *= static_cast<float>(def.maxSpriteSide) / longSide;
            int w = std::max(1, static_cast<int>(std::lround(header->width * density)));
            int h = std::max(1, static_cast<int>(std::lround(header->height * density)));
            SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
            s = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
        }
        if (!s) {
            Log("atlas: skipping broken or unreadable sprite ", file.string());
            image.failures_.push_back(file.filename().string());
            continue;
        }
        SpriteBorder b = header->slice;
        float unit = 1.0f / kPixelsPerUnit;
        rasters.push_back({file.stem().string(),
                           s,
                           {header->width * unit, header->height * unit},
                           {b.left * unit, b.bottom * unit, b.right * unit, b.top * unit}});
    }

    // Pack into the smallest power-of-two texture that holds everything, growing the shorter
    // side first; what still does not fit at the largest size is left out.
    std::vector<stbrp_rect> rects(rasters.size());
    long long area = 0;
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = rasters[i].pixels->w + 2 * def.padding;
        rects[i].h = rasters[i].pixels->h + 2 * def.padding;
        area += static_cast<long long>(rects[i].w) * rects[i].h;
    }
    int side = 64;
    while (static_cast<long long>(side) * side < area && side < def.maxTextureSize) side *= 2;
    int tw = side, th = side;
    std::vector<stbrp_node> nodes;
    for (;;) {
        nodes.assign(static_cast<std::size_t>(tw), {});
        stbrp_context ctx;
        stbrp_init_target(&ctx, tw, th, nodes.data(), static_cast<int>(nodes.size()));
        for (auto& r : rects) r.was_packed = 0;
        bool all =
            rects.empty() || stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));
        if (all || (tw >= def.maxTextureSize && th >= def.maxTextureSize)) break;
        if (th <= tw && th < def.maxTextureSize)
            th *= 2;
        else
            tw *= 2;
    }

    image.pixels_ = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_ARGB8888);
    if (image.pixels_) SDL_FillRect(image.pixels_, nullptr, 0);
    for (const stbrp_rect& r : rects) {
        Raster& raster = rasters[static_cast<std::size_t>(r.id)];
        if (!r.was_packed || !image.pixels_) {
            Log("atlas: sprite ", raster.name, " does not fit in ", def.maxTextureSize,
                " pixels; left out");
            image.failures_.push_back(raster.name + ".svg");
        } else {
            SDL_Rect dst{r.x + def.padding, r.y + def.padding, raster.pixels->w, raster.pixels->h};
            SDL_SetSurfaceBlendMode(raster.pixels, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(raster.pixels, nullptr, image.pixels_, &dst);
            image.entries_.push_back({raster.name, dst, raster.size, raster.border});
        }
        SDL_FreeSurface(raster.pixels);
    }
    return image;
}

std::unique_ptr<Atlas> Atlas::Create(AtlasImage image, RenderDevice& device) {
    std::unique_ptr<Atlas> atlas(new Atlas(device));
    atlas->failures_ = image.failures_;
    SDL_Surface* px = image.pixels_;
    if (!px) return atlas;
    atlas->texture_ = device.CreateTexture(*px);

    // The silhouette: every pixel white, alpha kept.
    SDL_LockSurface(px);
    for (int y = 0; y < px->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + y * px->pitch);
        for (int x = 0; x < px->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(px);
    atlas->mask_ = device.CreateTexture(*px);

    float iw = 1.0f / static_cast<float>(px->w), ih = 1.0f / static_cast<float>(px->h);
    for (const auto& e : image.entries_) {
        Sprite s;
        s.texture = atlas->texture_;
        s.mask = atlas->mask_;
        s.u0 = static_cast<float>(e.rect.x) * iw;
        s.v0 = static_cast<float>(e.rect.y) * ih;
        s.u1 = static_cast<float>(e.rect.x + e.rect.w) * iw;
        s.v1 = static_cast<float>(e.rect.y + e.rect.h) * ih;
        s.size = e.size;
        s.border = e.border;
        atlas->sprites_.emplace(e.name, s);
        atlas->names_.push_back(e.name);
    }
    return atlas;
}

std::unique_ptr<Atlas> Atlas::Load(const AtlasDef& def, RenderDevice& device) {
    return Create(AtlasImage::Build(def), device);
}

Atlas::~Atlas() {
    Release();
}

Sprite Atlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end() || released()) return {};
    return it->second;
}

bool Atlas::Contains(std::string_view name) const {
    return !released() && sprites_.find(name) != sprites_.end();
}

void Atlas::Release() {
    device_->DestroyTexture(texture_);
    device_->DestroyTexture(mask_);
    texture_ = mask_ = {};
}

}  // namespace engine
