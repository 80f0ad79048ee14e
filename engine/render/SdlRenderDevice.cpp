#include "engine/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/app/Log.h"
#include "engine/render/RendererChoice.h"

namespace engine {

// The engine's vertices go to SDL as they are: the layouts are the same.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && alignof(Vertex) == alignof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position) &&
              offsetof(Vertex, color) == offsetof(SDL_Vertex, color) &&
              offsetof(Vertex, texCoord) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(Rgba8) == sizeof(SDL_Color) && sizeof(PointF) == sizeof(SDL_FPoint));

namespace {
const SDL_Vertex* AsSdl(const Vertex* v) {
    return reinterpret_cast<const SDL_Vertex*>(v);
}
}  // namespace

namespace {
// Clamps first, then rounds to nearest: 0.5 becomes 128, and values outside 0..1 end at 0 or 255.
Uint8 ToByte(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

namespace {
/// SDL's software renderer (`software`) or its first accelerated one for `window`; nullptr
/// when SDL makes none. Called with SDL_RENDER_DRIVER set aside, so the flags decide.
SDL_Renderer* CreateRenderer(SDL_Window& window, bool software) {
    // Without this SDL would draw the software renderer's window framebuffer through a GL
    // texture, putting the CPU rasteriser back under every frame.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(
        &window, -1,
        (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_TARGETTEXTURE);
}

bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::string RendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(r, &info) == 0 && info.name ? info.name : "unknown";
}

/// What an accelerated renderer draws with: the GL_RENDERER string of a GL one (its context is
/// current once it is made), else SDL's name for it.
std::string AcceleratedBy(SDL_Renderer* r) {
    const std::string name = RendererName(r);
    if (name.rfind("opengl", 0) != 0) return name;
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : name;
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window& window,
                                                            RendererRequest request) {
    // SDL turns batching off for a renderer named by SDL_RENDER_DRIVER; the device records a
    // whole frame and hands it over at once, so every renderer gets it the same way.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string driverHint = request == RendererRequest::Auto && hint ? hint : "";
    // From here on the flags choose: an explicit request wins over SDL_RENDER_DRIVER.
    if (hint && driverHint.empty())
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
    SDL_Renderer* r = nullptr;
    RendererChoice choice;
    if (!driverHint.empty()) {
        // The player's own choice, made the way SDL makes it.
        if (SDL_strcasecmp(hint, "software") == 0)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "", SDL_HINT_OVERRIDE);
        if (!r) r = CreateRenderer(window, true);
        choice = ChooseRenderer(request, std::nullopt, driverHint, r && IsSoftware(r));
    } else if (request == RendererRequest::Software) {
        choice = ChooseRenderer(request, std::nullopt);
    } else if (request == RendererRequest::Auto && !GpuDeviceMayExist()) {
        choice = ChooseRenderer(request, std::nullopt, {}, false, false);
    } else {
        r = CreateRenderer(window, false);
        choice = ChooseRenderer(request, r ? std::optional(AcceleratedBy(r)) : std::nullopt);
        if (choice.software && r) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
    }
    if (!r && choice.software) r = CreateRenderer(window, true);
    if (!r) {
        Log("render: no renderer for the window: ", SDL_GetError());
        return nullptr;
    }
    const bool software = IsSoftware(r);
    std::string name = software ? "software" : RendererName(r);
    Log("render: ", name, " renderer: ", choice.why);
    auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, nullptr));
    device->SetRendererChoice(std::move(name), std::move(choice.why));
    return device;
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
    auto device = std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(r, target));
    device->SetRendererChoice("software", "drawing into memory");
    return device;
}

bool SdlRenderDevice::SetVSync(bool on) {
    if (target_) return false;  // a surface in memory has no display to wait for
    // The result says whether presents now wait, so switching off gives false even when SDL
    // accepts it.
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
    DropCache();
    DropStrip();
    for (ScaledCopy& c : scaled_) FreeTexture(c.scaled);
    for (Piece& p : pieces_) FreeTexture(p.scaled);
    SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

void SdlRenderDevice::Hash(const void* data, std::size_t bytes) {
    // Eight bytes a step: a frame's requests are tens of kilobytes, hashed every frame.
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = hash_;
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; bytes > 0; --bytes, ++p) h = (h ^ *p) * 0x100000001B3ull;
    hash_ = h;
}

void SdlRenderDevice::Begin(Color clear) {
    ResetCounters();
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    const PixelSize out = outputSize();
    recordArea_ = {0, 0, out.width, out.height};
    clear_ = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    hash_ = 0xCBF29CE484222325ull;
    Hash(&out, sizeof out);
    Hash(&clear_, sizeof clear_);
    finished_ = false;
    ++frame_;
}

void SdlRenderDevice::SetDrawArea(PixelRect area) {
    Command& c = commands_.emplace_back();
    c.area = true;
    c.rect = area;
    Hash(&area, sizeof area);
    c.hash = hash_;
    recordArea_ = area;
}

void SdlRenderDevice::Draw(TextureId texture, std::span<const Vertex> vertices,
                           std::span<const int> indices, BlendMode blend) {
    if (texture && !Resolve(texture)) return;
    const double before = pixelsCovered();
    Count(vertices, indices, recordArea_.size());
    Command& c = commands_.emplace_back();
    c.texture = texture;
    c.blend = blend;
    c.vertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.index = static_cast<std::uint32_t>(indices_.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    c.covered = pixelsCovered() - before;
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    Hash(&texture, sizeof texture);
    Hash(&blend, sizeof blend);
    Hash(vertices.data(), vertices.size_bytes());
    Hash(indices.data(), indices.size_bytes());
    c.hash = hash_;
}

bool SdlRenderDevice::EnsureCache(PixelSize size) {
    if (cache_ && cacheSize_ == size) return true;
    DropCache();
    // Worth more than any copy: made even where the copies in use leave no room for it.
    MakeRoom(static_cast<long long>(size.width) * size.height);
    cache_ = NewTexture(SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!cache_) return false;
    // Copied 1:1 and replacing what is there: the same pixels as drawing it again.
    SDL_SetTextureScaleMode(cache_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
    cacheSize_ = size;
    return true;
}

void SdlRenderDevice::DropCache() {
    if (cache_) FreeTexture(cache_);
    cache_ = nullptr;
    cacheCount_ = 0;
    cacheMisses_ = 0;
}

void SdlRenderDevice::Execute(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = commands_[i];
        if (c.area)
            SetDrawAreaNow(c.rect);
        else
            DrawNow(c);
    }
}

void SdlRenderDevice::Finish() {
    if (finished_) return;
    finished_ = true;
    const std::size_t n = commands_.size();
    const PixelSize out = outputSize();
    const double screen = static_cast<double>(out.width) * static_cast<double>(out.height);
    // The requests this frame shares with the last one, from the start.
    std::size_t stable = 0;
    while (stable < n && stable < previous_.size() && commands_[stable].hash == previous_[stable])
        ++stable;
    auto covered = [this](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += commands_[i].covered;
        return sum;
    };
    // The area in force before request `k`.
    auto areaBefore = [this, out](std::size_t k) {
        for (std::size_t i = k; i-- > 0;)
            if (commands_[i].area) return commands_[i].rect;
        return PixelRect{0, 0, out.width, out.height};
    };
    auto viewport = [this](PixelRect a) {
        const SDL_Rect r{a.x, a.y, a.width, a.height};
        SDL_RenderSetViewport(renderer_, &r);
        frameSize_ = a.size();
    };
    bool reuse = cache_ && cacheSize_ == out && cacheCount_ > 0 && cacheCount_ <= n &&
                 commands_[cacheCount_ - 1].hash == cacheHash_;
    cacheUsed_ = reuse;  // the picture may not be freed to make room while it is drawn from
    if (reuse && stable > cacheCount_ && covered(cacheCount_, stable) >= 0.25 * screen) {
        // More of the frame stands still (a screen's opening fade has ended): add it.
        SDL_SetRenderTarget(renderer_, cache_);
        viewport(areaBefore(cacheCount_));
        clearPending_ = false;
        Execute(cacheCount_, stable);
        SDL_SetRenderTarget(renderer_, nullptr);
        cacheCount_ = stable;
        cacheHash_ = commands_[stable - 1].hash;
    } else if (!reuse && stable > 0 && covered(0, stable) >= 1.1 * screen && EnsureCache(out)) {
        // Worth keeping only where it spares more than the one copy that replaces it (a
        // copy without blending costs a fraction of a blended draw of the same pixels).
        cacheUsed_ = true;
        SDL_SetRenderTarget(renderer_, cache_);
        SDL_RenderSetViewport(renderer_, nullptr);
        frameSize_ = out;
        clearPending_ = true;
        clearSkipped_ = false;
        Execute(0, stable);
        ClearIfPending();
        SDL_SetRenderTarget(renderer_, nullptr);
        cacheCount_ = stable;
        cacheHash_ = commands_[stable - 1].hash;
        cacheClearSkipped_ = clearSkipped_;
        reuse = true;
    }
    std::size_t start = 0;
    if (reuse) {
        cacheMisses_ = 0;
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderCopy(renderer_, cache_, nullptr, nullptr);
        clearPending_ = false;
        clearSkipped_ = cacheClearSkipped_;
        start = cacheCount_;
        viewport(areaBefore(start));
    } else {
        // A picture that stays unused for half a second gives its memory back.
        if (cache_ && ++cacheMisses_ > 30) DropCache();
        SDL_RenderSetViewport(renderer_, nullptr);
        frameSize_ = out;
        clearPending_ = true;
        clearSkipped_ = false;
    }
    lastReused_ = static_cast<int>(start);
    Execute(start, n);
    DropUnused();
    previous_.resize(n);
    for (std::size_t i = 0; i < n; ++i) previous_[i] = commands_[i].hash;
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
    if (w <= 0 || h <= 0 || pixels > screen * 3 / 2 || !MakeRoom(pixels)) return nullptr;
    SDL_Texture* copy = StretchedCopy(texture, nullptr, w, h);
    if (!copy) return nullptr;
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    scaled_.push_back({texture, kx, ky, copy, pixels, frame_});
    return copy;
}

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

SDL_Texture* SdlRenderDevice::StretchedCopy(SDL_Texture* texture, const SDL_Rect* src, int w, int h,
                                            bool readBack) {
    SDL_Texture* copy = NewTexture(SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    // Changing the target resets the viewport, which the draws after this one still need.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, src, nullptr);
    bool ok = true;
    if (readBack) {
        texels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, texels_.data(),
                                  w * 4) == 0;
    }
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    if (!ok) {
        FreeTexture(copy);
        return nullptr;
    }
    return copy;
}

bool SdlRenderDevice::ReadBack(SDL_Texture* texture, const SDL_Rect& src, int h) {
    SDL_Texture* probe = StretchedCopy(texture, &src, src.w, h, true);
    if (!probe) return false;
    FreeTexture(probe);
    return true;
}

const Uint32* SdlRenderDevice::UniformColour(SDL_Texture* texture, const SDL_Rect& src) {
    for (const Piece& p : uniform_)
        if (p.source == texture && SameRect(p.src, src)) return p.uniform ? &p.colour : nullptr;
    Piece& piece = uniform_.emplace_back();
    piece.source = texture;
    piece.src = src;
    // Looked at once: its texels, copied out through a target of the piece's size.
    if (static_cast<long long>(src.w) * src.h > 256 * 256) return nullptr;
    if (!ReadBack(texture, src, src.h) || texels_.empty()) return nullptr;
    const Uint32 first = texels_[0];
    piece.uniform =
        std::all_of(texels_.begin(), texels_.end(), [first](Uint32 t) { return t == first; });
    piece.colour = first;
    return piece.uniform ? &piece.colour : nullptr;
}

const std::vector<SdlRenderDevice::Band>* SdlRenderDevice::RowBands(SDL_Texture* texture,
                                                                    const SDL_Rect& src, int h) {
    for (RowPiece& p : rowPieces_)
        if (p.source == texture && SameRect(p.src, src) && p.h == h) {
            p.lastUse = frame_;
            return p.uniformRows ? &p.bands : nullptr;
        }
    // Looked at once for each height it is drawn at; heights left out of the last frame go.
    std::erase_if(rowPieces_, [this](const RowPiece& p) { return p.lastUse + 1 < frame_; });
    RowPiece& piece = rowPieces_.emplace_back();
    piece.source = texture;
    piece.src = src;
    piece.h = h;
    piece.lastUse = frame_;
    if (static_cast<long long>(src.w) * h > 512 * 4096) return nullptr;
    // Stretched only upright, through the same filter, and read back.
    if (!ReadBack(texture, src, h)) return nullptr;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = texels_.data() + static_cast<std::size_t>(y) * src.w;
        if (!std::all_of(row, row + src.w, [row](Uint32 t) { return t == row[0]; })) return nullptr;
        if (!piece.bands.empty() && piece.bands.back().colour == row[0])
            ++piece.bands.back().rows;
        else
            piece.bands.push_back({row[0], 1});
    }
    piece.uniformRows = true;
    return &piece.bands;
}

bool SdlRenderDevice::SteadyPiece(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    for (SeenPiece& p : seenPieces_)
        if (p.source == texture && p.w == w && p.h == h && SameRect(p.src, src)) {
            const bool again = p.lastUse < frame_;
            p.lastUse = frame_;
            return again;
        }
    std::erase_if(seenPieces_, [this](const SeenPiece& p) { return p.lastUse + 2 < frame_; });
    seenPieces_.push_back({texture, src, w, h, frame_});
    return false;
}

SDL_Texture* SdlRenderDevice::ScaledPiece(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    for (Piece& p : pieces_)
        if (p.source == texture && SameRect(p.src, src) && p.w == w && p.h == h) {
            p.lastUse = frame_;
            return p.scaled;
        }
    // Made at once: scaling it into the copy is the work the stretched draw does anyway, and a
    // piece left out of the last frame (a scale being animated) goes at the next new one. A
    // piece larger than the output is stretched where it is seen instead, each frame.
    std::erase_if(pieces_, [this](Piece& p) {
        if (p.lastUse + 1 >= frame_) return false;
        FreeTexture(p.scaled);
        return true;
    });
    const PixelSize out = outputSize();
    const long long pixels = static_cast<long long>(w) * h;
    if (pixels > static_cast<long long>(out.width) * out.height || !MakeRoom(pixels))
        return nullptr;
    SDL_Texture* copy = StretchedCopy(texture, &src, w, h);
    if (!copy) return nullptr;
    pieces_.push_back({texture, src, w, h, copy, frame_, frame_});
    return copy;
}

long long SdlRenderDevice::HeldPixels() const {
    long long held = cache_ ? static_cast<long long>(cacheSize_.width) * cacheSize_.height : 0;
    for (const ScaledCopy& c : scaled_) held += c.pixels;
    for (const Piece& p : pieces_) held += static_cast<long long>(p.w) * p.h;
    return held;
}

bool SdlRenderDevice::MakeRoom(long long pixels) {
    // Every kept copy and the frame's picture share one budget; the copies drawn least
    // recently go first, and none drawn in this frame, then the picture if this frame did
    // not use it.
    const PixelSize out = outputSize();
    const long long budget = kKeptScreens * out.width * out.height;
    // Everything the device made for itself holds at least as much as the kept copies.
    if (ownPixels_ + pixels <= budget) return true;
    long long held = HeldPixels();
    while (held + pixels > budget) {
        auto copy = std::min_element(scaled_.begin(), scaled_.end(),
                                     [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        auto piece = std::min_element(pieces_.begin(), pieces_.end(),
                                      [](auto& a, auto& b) { return a.lastUse < b.lastUse; });
        const bool takeCopy =
            copy != scaled_.end() && (piece == pieces_.end() || copy->lastUse <= piece->lastUse);
        if (takeCopy && copy->lastUse < frame_) {
            held -= copy->pixels;
            FreeTexture(copy->scaled);
            scaled_.erase(copy);
        } else if (!takeCopy && piece != pieces_.end() && piece->lastUse < frame_) {
            held -= static_cast<long long>(piece->w) * piece->h;
            FreeTexture(piece->scaled);
            pieces_.erase(piece);
        } else if (cache_ && !cacheUsed_) {
            // Then the picture of a frame's beginning this frame did not use (a screen
            // just closed): it is drawn again when the frames stand still again.
            held -= static_cast<long long>(cacheSize_.width) * cacheSize_.height;
            DropCache();
        } else {
            return false;  // everything held is drawn in this frame
        }
    }
    return true;
}

void SdlRenderDevice::DropUnused() {
    // A copy of a picture not drawn for a second (a scale a zoom rested at, a screen closed)
    // gives its memory back.
    std::erase_if(scaled_, [this](const ScaledCopy& c) {
        if (c.lastUse + kKeepFrames >= frame_) return false;
        FreeTexture(c.scaled);
        return true;
    });
    std::erase_if(pieces_, [this](const Piece& p) {
        if (p.lastUse + kKeepFrames >= frame_) return false;
        FreeTexture(p.scaled);
        return true;
    });
    if (strip_ && stripUse_ + kKeepFrames < frame_) DropStrip();
    if (stretchSource_ && stretchUse_ + kKeepFrames < frame_) {
        stretchSource_ = nullptr;
        stretchTexels_ = {};
    }
}

void SdlRenderDevice::DropScaled(SDL_Texture* source) {
    if (stretchSource_ == source) {
        stretchSource_ = nullptr;
        stretchTexels_ = {};
    }
    std::erase_if(rowPieces_, [source](const RowPiece& p) { return p.source == source; });
    std::erase_if(seenPieces_, [source](const SeenPiece& p) { return p.source == source; });
    std::erase_if(uniform_, [source](const Piece& p) { return p.source == source; });
    std::erase_if(pieces_, [this, source](const Piece& p) {
        if (p.source != source) return false;
        FreeTexture(p.scaled);
        return true;
    });
    std::erase_if(seen_, [source](const ScaledCopy& c) { return c.source == source; });
    std::erase_if(scaled_, [this, source](const ScaledCopy& c) {
        if (c.source != source) return false;
        FreeTexture(c.scaled);
        return true;
    });
}

// Changes the renderer's draw colour and blend mode, so Draw calls it before setting its own.
void SdlRenderDevice::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::SetDrawAreaNow(PixelRect area) {
    // A draw that covers only part of the output cannot stand in for the clear of the rest.
    const PixelSize out = outputSize();
    if (area.x != 0 || area.y != 0 || area.size() != out) ClearIfPending();
    // SDL's viewport offsets and clips every draw, blits included; the clear ignores it.
    const SDL_Rect r{area.x, area.y, area.width, area.height};
    SDL_RenderSetViewport(renderer_, &r);
    frameSize_ = area.size();
}

void SdlRenderDevice::DrawNow(const Command& c) {
    // A texture destroyed since the draw was asked for draws nothing.
    SDL_Texture* t = nullptr;
    if (c.texture) {
        t = static_cast<SDL_Texture*>(Resolve(c.texture));
        if (!t) return;
    }
    const BlendMode blend = c.blend;
    const std::span<const Vertex> vertices(vertices_.data() + c.vertex, c.vertexCount);
    const std::span<const int> indices(indices_.data() + c.index, c.indexCount);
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
    if (!software_) {
        SDL_RenderGeometry(renderer_, t, AsSdl(vertices.data()), static_cast<int>(vertices.size()),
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
            SDL_RenderGeometry(renderer_, t, AsSdl(vertices.data()),
                               static_cast<int>(vertices.size()), idx + runStart,
                               static_cast<int>(end - runStart));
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
// Tests both differences instead of an absolute value; a NaN fails the test, so such a quad is not
// taken as upright.
bool Same(float a, float b) {
    return a - b < kEps && b - a < kEps;
}
}  // namespace

bool SdlRenderDevice::Upright(const Vertex* v) {
    return Same(v[0].position.y, v[1].position.y) && Same(v[1].position.x, v[2].position.x) &&
           Same(v[2].position.y, v[3].position.y) && Same(v[3].position.x, v[0].position.x);
}

namespace {
/// A texel's channel at `shift`, tinted by `m` as SDL's blits tint it.
Uint8 Tinted(Uint32 texel, int shift, Uint8 m) {
    return static_cast<Uint8>(((texel >> shift) & 0xFFu) * m / 255u);
}

bool OneColour(const Vertex* v) {
    for (int k = 1; k < 4; ++k)
        if (v[k].color.r != v[0].color.r || v[k].color.g != v[0].color.g ||
            v[k].color.b != v[0].color.b || v[k].color.a != v[0].color.a)
            return false;
    return true;
}
}  // namespace

bool SdlRenderDevice::BlitUprightQuad(SDL_Texture* texture, const Vertex* v) {
    if (!OneColour(v)) return false;
    UprightBlit b;
    b.x0 = std::min(v[0].position.x, v[1].position.x);
    b.x1 = std::max(v[0].position.x, v[1].position.x);
    b.y0 = std::min(v[0].position.y, v[3].position.y);
    b.y1 = std::max(v[0].position.y, v[3].position.y);
    // Each edge is rounded on its own, so quads that share an edge (the nine pieces of a
    // sliced picture) meet without a gap or an overlap.
    const int ix0 = static_cast<int>(std::lround(b.x0)), ix1 = static_cast<int>(std::lround(b.x1));
    const int iy0 = static_cast<int>(std::lround(b.y0)), iy1 = static_cast<int>(std::lround(b.y1));
    b.dst = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    if (b.dst.w <= 0 || b.dst.h <= 0) return true;  // nothing to draw
    b.colour = v[0].color;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, b.colour.r, b.colour.g, b.colour.b, b.colour.a);
        SDL_RenderFillRect(renderer_, &b.dst);
        return true;
    }
    if (!TexturePart(texture, v, b)) return false;
    if (b.src.w <= 0 || b.src.h <= 0) return true;
    SDL_Texture* drawn = texture;
    SDL_Rect from = b.src;
    if (software_ && b.flip == SDL_FLIP_NONE && (b.src.w != b.dst.w || b.src.h != b.dst.h)) {
        if (DrawStretchedPiece(texture, b)) return true;
        FromScaledCopy(texture, b, drawn, from);
    }
    if (software_ && b.flip == SDL_FLIP_NONE && (from.w != b.dst.w || from.h != b.dst.h) &&
        StretchInStrips(drawn, from, b.dst, b.colour))
        return true;
    const Rgba8 c = b.colour;
    SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn, c.a);
    SDL_RenderCopyEx(renderer_, drawn, &from, &b.dst, 0.0, nullptr,
                     static_cast<SDL_RendererFlip>(b.flip));
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
    return true;
}

bool SdlRenderDevice::TexturePart(SDL_Texture* texture, const Vertex* v, UprightBlit& b) const {
    // The texture coordinates must also be upright (same corners as the positions).
    if (!Same(v[0].texCoord.y, v[1].texCoord.y) || !Same(v[1].texCoord.x, v[2].texCoord.x) ||
        !Same(v[2].texCoord.y, v[3].texCoord.y) || !Same(v[3].texCoord.x, v[0].texCoord.x))
        return false;
    SDL_QueryTexture(texture, nullptr, nullptr, &b.tw, &b.th);
    const float tw = static_cast<float>(b.tw), th = static_cast<float>(b.th);
    b.u0 = std::min(v[0].texCoord.x, v[1].texCoord.x);
    b.u1 = std::max(v[0].texCoord.x, v[1].texCoord.x);
    b.t0 = std::min(v[0].texCoord.y, v[3].texCoord.y);
    b.t1 = std::max(v[0].texCoord.y, v[3].texCoord.y);
    b.src = {static_cast<int>(b.u0 * tw + 0.5f), static_cast<int>(b.t0 * th + 0.5f),
             static_cast<int>((b.u1 - b.u0) * tw + 0.5f),
             static_cast<int>((b.t1 - b.t0) * th + 0.5f)};
    b.flip = SDL_FLIP_NONE;
    if ((v[1].position.x - v[0].position.x) * (v[1].texCoord.x - v[0].texCoord.x) < 0)
        b.flip |= SDL_FLIP_HORIZONTAL;
    if ((v[3].position.y - v[0].position.y) * (v[3].texCoord.y - v[0].texCoord.y) < 0)
        b.flip |= SDL_FLIP_VERTICAL;
    return true;
}

bool SdlRenderDevice::DrawStretchedPiece(SDL_Texture* texture, const UprightBlit& b) {
    const SDL_Rect& src = b.src;
    const SDL_Rect& dst = b.dst;
    // A stretched piece of one colour (the middle of a sliced panel) is a filled rectangle: a
    // fraction of the work of scaling it through a temporary surface.
    if (FillUniformPiece(texture, b)) return true;
    const bool whole = src.x == 0 && src.y == 0 && src.w == b.tw && src.h == b.th;
    if (whole) return false;
    // A small piece, or one whose size changes from frame to frame (a panel popping in, a
    // sprite whose rounded size flickers as it moves), is drawn as SDL stretches it: looking
    // at it or keeping a copy would be new textures every frame for little gain.
    if (static_cast<long long>(dst.w) * dst.h < kKeptPiecePixels ||
        !SteadyPiece(texture, src, dst.w, dst.h))
        return false;
    // A piece stretched across whose every row is one colour (the middle of a panel sliced at
    // its sides) is a few filled bands, each row's colour as the stretch gives.
    if (FillRowBands(texture, b)) return true;
    // Any other piece of an atlas is scaled on its own, so that filtering never reaches the
    // texels around it, and kept while it is drawn.
    SDL_Texture* scaled = ScaledPiece(texture, src, dst.w, dst.h);
    if (!scaled) return false;
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(scaled, mode);
    SDL_SetTextureColorMod(scaled, b.colour.r, b.colour.g, b.colour.b);
    SDL_SetTextureAlphaMod(scaled, b.colour.a);
    SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
    SDL_SetTextureColorMod(scaled, 255, 255, 255);
    SDL_SetTextureAlphaMod(scaled, 255);
    return true;
}

bool SdlRenderDevice::FillUniformPiece(SDL_Texture* texture, const UprightBlit& b) {
    const Uint32* one = UniformColour(texture, b.src);
    if (!one) return false;
    const Uint32 p = *one;
    const Rgba8 c = b.colour;
    const Uint8 a = Tinted(p, 24, c.a);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    // Drawn over with full alpha, blending leaves the source as it is.
    if (mode == SDL_BLENDMODE_BLEND && a == 255) mode = SDL_BLENDMODE_NONE;
    if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD)
        return false;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, Tinted(p, 16, c.r), Tinted(p, 8, c.g), Tinted(p, 0, c.b), a);
    SDL_RenderFillRect(renderer_, &b.dst);
    return true;
}

bool SdlRenderDevice::FillRowBands(SDL_Texture* texture, const UprightBlit& b) {
    const std::vector<Band>* bands = RowBands(texture, b.src, b.dst.h);
    if (!bands) return false;
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
    const Rgba8 c = b.colour;
    int y = b.dst.y;
    for (const Band& band : *bands) {
        const Uint32 p = band.colour;
        const Uint8 a = Tinted(p, 24, c.a);
        SDL_SetRenderDrawBlendMode(
            renderer_, mode == SDL_BLENDMODE_BLEND && a == 255 ? SDL_BLENDMODE_NONE : mode);
        SDL_SetRenderDrawColor(renderer_, Tinted(p, 16, c.r), Tinted(p, 8, c.g), Tinted(p, 0, c.b),
                               a);
        const SDL_Rect r{b.dst.x, y, b.dst.w, band.rows};
        SDL_RenderFillRect(renderer_, &r);
        y += band.rows;
    }
    return true;
}

void SdlRenderDevice::FromScaledCopy(SDL_Texture* texture, const UprightBlit& b,
                                     SDL_Texture*& drawn, SDL_Rect& from) {
    // A whole picture is scaled once at a steady scale, and the part in view blitted from it.
    if (b.src.x != 0 || b.src.y != 0 || b.src.w != b.tw || b.src.h != b.th) return;
    const float tw = static_cast<float>(b.tw), th = static_cast<float>(b.th);
    const float sx = (b.x1 - b.x0) / ((b.u1 - b.u0) * tw),
                sy = (b.y1 - b.y0) / ((b.t1 - b.t0) * th);
    SDL_Texture* scaled = Scaled(texture, b.tw, b.th, sx, sy);
    if (!scaled) return;
    int sw = 0, sh = 0;
    SDL_QueryTexture(scaled, nullptr, nullptr, &sw, &sh);
    SDL_Rect part{static_cast<int>(std::lround(b.u0 * tw * sx)),
                  static_cast<int>(std::lround(b.t0 * th * sy)), b.dst.w, b.dst.h};
    part.x = std::clamp(part.x, 0, std::max(0, sw - b.dst.w));
    part.y = std::clamp(part.y, 0, std::max(0, sh - b.dst.h));
    if (part.x + part.w > sw || part.y + part.h > sh) return;
    drawn = scaled;
    from = part;
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(drawn, mode);
}

void StretchNearestRows(const Uint32* src, int sw, int sh, int dw, int dh, SDL_Rect window,
                        Uint32* out, int outPitch) {
    // SDL's nearest stretch: 16.16 fixed-point steps from half a step in.
    const Uint32 xStep = static_cast<Uint32>((sw << 16) / dw),
                 yStep = static_cast<Uint32>((sh << 16) / dh);
    for (int j = 0; j < window.h; ++j) {
        const Uint32 y = (yStep / 2 + static_cast<Uint32>(window.y + j) * yStep) >> 16;
        const Uint32* line = src + static_cast<std::size_t>(y) * static_cast<std::size_t>(sw);
        Uint32* row = out + static_cast<std::size_t>(j) * static_cast<std::size_t>(outPitch);
        Uint32 x = xStep / 2 + static_cast<Uint32>(window.x) * xStep;
        for (int i = 0; i < window.w; ++i, x += xStep) row[i] = line[x >> 16];
    }
}

void StretchLinearRows(const Uint32* src, int sw, int sh, int dw, int dh, SDL_Rect window,
                       Uint32* out, int outPitch) {
    // SDL's linear stretch: 16.16 fixed-point steps, the first destination pixel's centre at
    // half a step, 7-bit fractions, edges clamped; its SSE2 form (the one x86-64 runs) keeps
    // the vertical blend unrounded and rounds once after the horizontal one.
    constexpr int kOne = 1 << 7;
    const auto scaler = [](int from, int to, int& start, int& step) {
        step = static_cast<int>((static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to));
        start = static_cast<int>((static_cast<long long>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    };
    int x0 = 0, xStep = 0, y0 = 0, yStep = 0;
    scaler(sw, dw, x0, xStep);
    scaler(sh, dh, y0, yStep);
    const auto frac = [](int fp) {
        return static_cast<int>((static_cast<Uint32>(fp) >> 9) & 127u);
    };
    // Per column of the window: the left texel and the weight of the one right of it. Kept
    // between calls: a magnified picture is made a strip at a time, many strips a frame.
    thread_local std::vector<int> column, weight, blended;
    column.resize(static_cast<std::size_t>(window.w));
    weight.resize(column.size());
    int lo = sw, hi = 0;
    for (int i = 0; i < window.w; ++i) {
        const int fp = x0 + (window.x + i) * xStep;
        int index = 0, f = 0;
        if (fp >= 0) {
            index = static_cast<int>(static_cast<Uint32>(fp) >> 16);
            f = frac(fp);
            if (index > sw - 2) index = sw - 2, f = kOne;
        }
        column[static_cast<std::size_t>(i)] = index;
        weight[static_cast<std::size_t>(i)] = f;
        lo = std::min(lo, index);
        hi = std::max(hi, index + 1);
    }
    // One source row pair blended vertically, four channels a texel, for the columns used.
    blended.resize(static_cast<std::size_t>(hi - lo + 1) * 4);
    for (int j = 0; j < window.h; ++j) {
        const int fp = y0 + (window.y + j) * yStep;
        int top = 0, below = 0, f = 0;
        if (fp >= 0) {
            top = static_cast<int>(static_cast<Uint32>(fp) >> 16);
            if (top > sh - 2) {
                top = below = sh - 1;
            } else {
                below = top + 1;
                f = frac(fp);
            }
        }
        const Uint32* a = src + static_cast<std::size_t>(top) * static_cast<std::size_t>(sw);
        const Uint32* b = src + static_cast<std::size_t>(below) * static_cast<std::size_t>(sw);
        for (int x = lo; x <= hi; ++x)
            for (int k = 0; k < 4; ++k)
                blended[static_cast<std::size_t>(x - lo) * 4 + static_cast<std::size_t>(k)] =
                    static_cast<int>((a[x] >> (8 * k)) & 0xFFu) * (kOne - f) +
                    static_cast<int>((b[x] >> (8 * k)) & 0xFFu) * f;
        Uint32* row = out + static_cast<std::size_t>(j) * static_cast<std::size_t>(outPitch);
        for (int i = 0; i < window.w; ++i) {
            const int* l =
                &blended[static_cast<std::size_t>(column[static_cast<std::size_t>(i)] - lo) * 4];
            const int w = weight[static_cast<std::size_t>(i)];
            Uint32 pixel = 0;
            for (int k = 0; k < 4; ++k)
                pixel |= static_cast<Uint32>((l[k] * (kOne - w) + l[k + 4] * w) >> 14) << (8 * k);
            row[i] = pixel;
        }
    }
}

bool SdlRenderDevice::StretchInStrips(SDL_Texture* texture, const SDL_Rect& src,
                                      const SDL_Rect& dst, Rgba8 c) {
    // SDL scales a blit reaching past its target through a temporary surface the size of the
    // whole destination: a picture magnified past the screen costs screens of memory for a
    // frame. The same pixels are made here a strip of rows at a time, only where they are
    // seen, and blitted 1:1 as SDL blits its temporary.
    Uint32 format = 0;
    int tw = 0, th = 0;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureScaleMode(texture, &scale) != 0)
        return false;
    const bool nearest = scale == SDL_ScaleModeNearest;
    if (src.w < (nearest ? 1 : 2) || src.h < (nearest ? 1 : 2) || dst.w > 0xFFFF ||
        dst.h > 0xFFFF || static_cast<long long>(src.w) * src.h > 1024 * 1024)
        return false;
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const PixelSize out = outputSize();
    const SDL_Rect target{0, 0, out.width, out.height};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&viewport, &target, &clip)) return true;
    const SDL_Rect placed{dst.x + viewport.x, dst.y + viewport.y, dst.w, dst.h};
    const bool inside = placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= out.width &&
                        placed.y + placed.h <= out.height;
    // Inside its target SDL scales through a temporary no bigger than the view, or none, as
    // fast as it can: only a blit reaching past the target costs one of the whole size.
    if (inside) return false;
    SDL_Rect seen;
    if (!SDL_IntersectRect(&placed, &clip, &seen)) return true;  // SDL would draw nothing too
    if (stretchSource_ != texture || !SDL_RectEquals(&stretchRect_, &src)) {
        if (!ReadBack(texture, src, src.h)) return false;
        stretchTexels_.swap(texels_);
        stretchSource_ = texture;
        stretchRect_ = src;
    }
    stretchUse_ = frame_;
    if (!strip_ || stripWidth_ < seen.w) {
        // As wide as the widest seen so far, of the rows that fit its budget (never more than
        // the output has).
        DropStrip();
        stripWidth_ = seen.w;
        stripRows_ = std::max(1, std::min(kStripPixels / stripWidth_, out.height));
        strip_ = NewTexture(SDL_TEXTUREACCESS_STREAMING, stripWidth_, stripRows_);
        if (!strip_) return false;
    }
    stripUse_ = frame_;
    SDL_SetTextureBlendMode(strip_, mode);
    SDL_SetTextureColorMod(strip_, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(strip_, c.a);
    const Stretch stretch{src.w,
                          src.h,
                          dst.w,
                          dst.h,
                          nearest,
                          seen.x - placed.x,
                          seen.y - placed.y,
                          {seen.x - viewport.x, seen.y - viewport.y}};
    // Blending leaves the target as it is under texels without alpha, so where the picture is
    // magnified enough for runs of rows to read the same texels, its transparent parts (around
    // and inside a ring growing past the screen) are neither made nor blitted.
    const bool sparse = (mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD) &&
                        dst.h >= 2 * src.h && dst.w >= 2 * src.w;
    if (!sparse) return StretchWindow(stretch, {0, 0, seen.w, seen.h});
    columnTaps_.resize(static_cast<std::size_t>(seen.w));
    for (int i = 0; i < seen.w; ++i)
        columnTaps_[static_cast<std::size_t>(i)] =
            StretchTaps(nearest, src.w, dst.w, stretch.x + i);
    bool drawn = false;  // once anything is, SDL must not draw it all again
    for (int y = 0; y < seen.h;) {
        const Taps rows = StretchTaps(nearest, src.h, dst.h, stretch.y + y);
        int end = y + 1;
        while (end < seen.h && StretchTaps(nearest, src.h, dst.h, stretch.y + end) == rows) ++end;
        const Uint32* a = stretchTexels_.data() + static_cast<std::size_t>(rows.first) * src.w;
        const Uint32* b = stretchTexels_.data() + static_cast<std::size_t>(rows.last) * src.w;
        auto shows = [&](int i) {
            const Taps t = columnTaps_[static_cast<std::size_t>(i)];
            return ((a[t.first] | a[t.last] | b[t.first] | b[t.last]) >> 24) != 0;
        };
        // Runs of columns that show, joined across short gaps (a call costs more than a few
        // transparent pixels).
        constexpr int kGap = 16;
        for (int i = 0; i < seen.w;) {
            if (!shows(i)) {
                ++i;
                continue;
            }
            int last = i, j = i + 1;
            for (; j < seen.w && j - last <= kGap; ++j)
                if (shows(j)) last = j;
            if (!StretchWindow(stretch, {i, y, last + 1 - i, end - y})) return drawn;
            drawn = true;
            i = last + 1;
        }
        y = end;
    }
    return true;
}

SdlRenderDevice::Taps SdlRenderDevice::StretchTaps(bool nearest, int from, int to, int i) {
    // The same steps as StretchNearestRows and StretchLinearRows.
    const Uint32 step = (static_cast<Uint32>(from) << 16) / static_cast<Uint32>(to);
    if (nearest) {
        const int t = static_cast<int>((step / 2 + static_cast<Uint32>(i) * step) >> 16);
        return {t, t};
    }
    const int start =
        static_cast<int>((static_cast<long long>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    const int fp = start + i * static_cast<int>(step);
    if (fp < 0) return {0, 1};
    const int t = std::min(static_cast<int>(static_cast<Uint32>(fp) >> 16), from - 2);
    return {t, t + 1};
}

bool SdlRenderDevice::StretchWindow(const Stretch& s, SDL_Rect window) {
    // False only when nothing could be drawn.
    const int rows = stripRows_;
    for (int y = 0; y < window.h; y += rows) {
        const int n = std::min(rows, window.h - y);
        const SDL_Rect area{0, 0, window.w, n};
        void* pixels = nullptr;
        int pitch = 0;
        // Locking waits for the strip's last copy to be drawn.
        if (SDL_LockTexture(strip_, &area, &pixels, &pitch) != 0) return y > 0;
        (s.nearest ? StretchNearestRows : StretchLinearRows)(
            stretchTexels_.data(), s.sw, s.sh, s.dw, s.dh,
            {s.x + window.x, s.y + window.y + y, window.w, n}, static_cast<Uint32*>(pixels),
            pitch / 4);
        SDL_UnlockTexture(strip_);
        const SDL_Rect to{s.at.x + window.x, s.at.y + window.y + y, window.w, n};
        SDL_RenderCopy(renderer_, strip_, &area, &to);
    }
    return true;
}

void SdlRenderDevice::DropStrip() {
    FreeTexture(strip_);
    strip_ = nullptr;
    stripWidth_ = 0;
}

SDL_Texture* SdlRenderDevice::NewTexture(int access, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    if (t) {
        ownPixels_ += static_cast<long long>(w) * h;
        BookInternal(static_cast<long long>(w) * h * 4);
    }
    return t;
}

void SdlRenderDevice::FreeTexture(SDL_Texture* texture) {
    if (!texture) return;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    ownPixels_ -= static_cast<long long>(w) * h;
    BookInternal(-static_cast<long long>(w) * h * 4);
    SDL_DestroyTexture(texture);
}

void SdlRenderDevice::Present() {
    Finish();
    ClearIfPending();
    if (!target_) SDL_RenderPresent(renderer_);
}

SDL_Surface* SdlRenderDevice::ReadPixels() {
    Finish();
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

// Asked from SDL each time instead of cached, so a resized window is noticed at the next call.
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
    // The scaled copies must go while the source pointer still identifies this texture.
    DropScaled(static_cast<SDL_Texture*>(native));
    SDL_DestroyTexture(static_cast<SDL_Texture*>(native));
}

}  // namespace engine
