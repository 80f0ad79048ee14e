#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/JsonText.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncode.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
// Writes data to path (created or truncated); empty, or why it failed.
std::string WriteWholeFile(const std::string& path, const std::string& data) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return std::strerror(e);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}
}  // namespace

RenderSystem::RenderSystem(App& app, std::unique_ptr<RenderDevice> device, RenderSystemDef def)
    : app_(app), device_(std::move(device)), def_(std::move(def)), list_(*device_) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() == 0)
            ttfStarted_ = true;
        else
            Log("render: SDL_ttf did not start: ", TTF_GetError());
    }
    ResetStats();
    FitView();
    renderers_.reserve(256);
    sorted_.reserve(256);
    hook_ = app_.AddHook(Stage::Render, [this] {
        if (!device_->draws()) return;
        if (const bool want = app_.wantsVsync(); want != vsyncAsked_) {
            vsyncAsked_ = want;
            app_.SetPresentWaitsForVsync(device_->SetVSync(want));
        }
        // The last frame is the one drawn once a quit is known (frame limit or a closed window).
        const AppOptions& o = app_.options();
        bool last =
            app_.quitRequested() ||
            (o.frames >= 0 && static_cast<std::int64_t>(app_.time().frameCount) >= o.frames);
        if (last && !def_.screenshotPath.empty() && !screenshotTried_) {
            screenshotTried_ = true;
            screenshotWritten_ = SaveScreenshot(def_.screenshotPath);
            device_->Present();
        } else if (!def_.drawOnlyScreenshot) {
            RenderFrame();
        }
    });
}

namespace {
// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void RenderSystem::NoteGlyphs(const FontDef& font, std::string_view utf8) {
    if (glyphCachePath_.empty()) return;
    GlyphUse* use = nullptr;
    for (GlyphUse& u : glyphUses_)
        if (u.font == font) use = &u;
    if (!use) use = &glyphUses_.emplace_back(GlyphUse{font, {}});
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view one = utf8.substr(i, n);
        if (one != "\n" && one != " " && use->chars.find(one) == std::string::npos)
            use->chars.append(one);
        i += n;
    }
}

void RenderSystem::SetGlyphCachePath(std::filesystem::path path) {
    glyphCachePath_ = std::move(path);
    toWarm_.clear();
    warmEntry_ = warmChar_ = warmTotal_ = warmDone_ = 0;
    if (glyphCachePath_.empty()) return;
    const std::optional<std::string> text = ReadWholeFile(glyphCachePath_);
    if (!text) return;
    // A damaged or foreign file warms nothing; it is written again at the end.
    const nlohmann::json j = ParseJson(*text);
    const PixelSize out = outputSize();
    if (!j.is_object() || j.value("width", -1) != out.width || j.value("height", -1) != out.height)
        return;
    const auto fonts = j.find("fonts");
    if (fonts == j.end() || !fonts->is_array()) return;
    for (const nlohmann::json& f : *fonts) {
        if (!f.is_object() || !f.value("path", nlohmann::json()).is_string() ||
            !f.value("size", nlohmann::json()).is_number_integer() ||
            !f.value("chars", nlohmann::json()).is_string())
            continue;
        GlyphUse u{{f["path"].get<std::string>(), f["size"].get<int>()},
                   f["chars"].get<std::string>()};
        if (u.font.pixelSize < 1 || u.font.pixelSize > 1000 || u.chars.empty()) continue;
        warmTotal_ += u.chars.size();
        toWarm_.push_back(std::move(u));
    }
}

float RenderSystem::WarmGlyphs(double budgetMs) {
    if (warmTotal_ == 0) return 1;
    const double until = WallNow() + budgetMs * 1e-3;
    while (warmEntry_ < toWarm_.size()) {
        const GlyphUse& u = toWarm_[warmEntry_];
        TTF_Font* font = Font(u.font);
        if (!font || warmChar_ >= u.chars.size()) {
            warmDone_ += font ? 0 : u.chars.size() - std::min(warmChar_, u.chars.size());
            ++warmEntry_;
            warmChar_ = 0;
            continue;
        }
        // One character a raster: the font keeps the glyph, and the picture goes.
        const std::size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(u.chars[warmChar_])),
                     u.chars.size() - warmChar_);
        const std::string one = u.chars.substr(warmChar_, n);
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, one.c_str(), SDL_Color{255, 255, 255, 255}))
            SDL_FreeSurface(s);
        ++glyphsWarmed_;
        warmChar_ += n;
        warmDone_ += n;
        if (WallNow() >= until) break;
    }
    return warmEntry_ >= toWarm_.size()
               ? 1.0f
               : static_cast<float>(warmDone_) / static_cast<float>(warmTotal_);
}

void RenderSystem::WriteGlyphCache() const {
    if (glyphCachePath_.empty() || glyphUses_.empty()) return;
    const PixelSize out = outputSize();
    nlohmann::json j{
        {"width", out.width}, {"height", out.height}, {"fonts", nlohmann::json::array()}};
    // What this run rendered, and what the last one did that this one did not come to.
    std::vector<GlyphUse> all = glyphUses_;
    for (const GlyphUse& w : toWarm_) {
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const GlyphUse& u) { return u.font == w.font; });
        if (it == all.end()) {
            all.push_back(w);
            continue;
        }
        for (std::size_t i = 0; i < w.chars.size();) {
            const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(w.chars[i])),
                                           w.chars.size() - i);
            const std::string_view one = std::string_view(w.chars).substr(i, n);
            if (it->chars.find(one) == std::string::npos) it->chars.append(one);
            i += n;
        }
    }
    for (const GlyphUse& u : all)
        if (!u.chars.empty())
            j["fonts"].push_back(
                {{"path", u.font.path}, {"size", u.font.pixelSize}, {"chars", u.chars}});
    // Written whole beside it and moved over it, so a crash leaves the old file or the new.
    std::filesystem::path tmp = glyphCachePath_;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return;
        o << j.dump();
        if (!o.flush()) return;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, glyphCachePath_, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

RenderSystem::~RenderSystem() {
    WriteGlyphCache();
    if (!def_.screenshotPath.empty() && !screenshotTried_)
        Log("render: no screenshot written to ", def_.screenshotPath,
            " (no frame was drawn at quit)");
    app_.RemoveHook(hook_);
    for (auto& [def, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    for (GlyphStripEntry& e : glyphStrips_)
        if (e.strip) device_->DestroyTexture(e.strip->texture);
    glyphStrips_.clear();
    device_.reset();
    if (ttfStarted_) TTF_Quit();
}

// With a limit of 0.5, a 2000x1000 output is wider than 500, so the view becomes 500x1000 at x =
// 750.
void RenderSystem::FitView() {
    const PixelSize out = device_->outputSize();
    view_ = {0, 0, out.width, out.height};
    if (maxViewAspect_ > 0 && out.height > 0 &&
        static_cast<float>(out.width) > maxViewAspect_ * static_cast<float>(out.height)) {
        const int w = std::max(
            1, static_cast<int>(std::lround(maxViewAspect_ * static_cast<float>(out.height))));
        view_ = {(out.width - w) / 2, 0, w, out.height};
    }
}

void RenderSystem::SetMaxViewAspect(float aspect) {
    maxViewAspect_ = aspect;
    OutputResized();
}

// Compares sizes only: if that output grows to 2400x1000, the view moves to x = 950 but stays
// 500x1000, and no listener is called.
void RenderSystem::OutputResized() {
    const PixelSize before = view_.size();
    FitView();
    if (view_.size() == before) return;
    const PixelSize now = view_.size();
    // A listener may add or remove listeners; removed ones are skipped, added ones wait.
    const std::size_t n = viewListeners_.size();
    // The second bound matters when a listener triggers a nested resize, whose clean-up shortens
    // the vector.
    for (std::size_t i = 0; i < n && i < viewListeners_.size(); ++i)
        if (viewListeners_[i].fn) {
            // Called through a copy, because the listener may remove itself or add another, which
            // can reallocate the vector under the running function.
            auto fn = viewListeners_[i].fn;
            fn(now);
        }
    std::erase_if(viewListeners_, [](const ViewListener& l) { return !l.fn; });
}

void RenderSystem::ShadeSides(Color color) {
    // Only this frame's: frames that are not drawn (headless) leave nothing behind.
    const std::uint64_t frame = app_.time().frameCount;
    if (frame != sideShadeFrame_) sideShades_.clear();
    sideShadeFrame_ = frame;
    sideShades_.push_back(color);
}

void RenderSystem::DrawBackdrop() {
    const PixelSize out = device_->outputSize();
    if (sideShadeFrame_ != app_.time().frameCount) sideShades_.clear();
    if (view_.size() == out || out.width <= 0) return;
    const float w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    list_.view = {};
    list_.output = out;
    auto band = [&](TextureId texture, float x0, float x1, float u0, float du, float v0, float v1,
                    Rgba8 color) {
        if (x1 <= x0) return;
        const Vec2 corners[4] = {{x0, h}, {x1, h}, {x1, 0}, {x0, 0}};
        list_.Quad(texture, BlendMode::Alpha, corners, u0 + du * x0 / w, v0, u0 + du * x1 / w, v1,
                   color);
    };
    const float left = static_cast<float>(view_.x);
    const float right = static_cast<float>(view_.x + view_.width);
    if (backdrop_) {
        // One texel in from the picture's edges, whose rastered pixels are partly transparent.
        const PixelSize texels = device_->TextureSize(backdrop_.texture);
        const float iu = texels.width > 2 ? 1.0f / static_cast<float>(texels.width) : 0.0f;
        const float iv = texels.height > 2 ? 1.0f / static_cast<float>(texels.height) : 0.0f;
        const float u0 = backdrop_.u0 + iu, du = backdrop_.u1 - iu - u0;
        const float v0 = backdrop_.v0 + iv, v1 = backdrop_.v1 - iv;
        // Each side shows its part of the picture stretched over the whole output, so no pixel
        // is drawn twice and the picture runs on behind the view.
        const Rgba8 white{255, 255, 255, 255};
        band(backdrop_.texture, 0, left, u0, du, v0, v1, white);
        band(backdrop_.texture, right, w, u0, du, v0, v1, white);
    }
    for (const Color& c : sideShades_) {
        band(TextureId{}, 0, left, 0, 0, 0, 1, ToRgba8(c));
        band(TextureId{}, right, w, 0, 0, 0, 1, ToRgba8(c));
    }
    list_.Flush();
}

bool RenderSystem::ResizeOutput(PixelSize size) {
    if (!device_->Resize(size)) return false;
    OutputResized();
    return true;
}

RenderSystem::ViewListenerId RenderSystem::AddViewListener(std::function<void(PixelSize)> fn) {
    const ViewListenerId id = nextViewListener_++;
    viewListeners_.push_back({id, std::move(fn)});
    return id;
}

// Only empties the entry, so indices stay valid while OutputResized is looping; the next size
// change erases it.
void RenderSystem::RemoveViewListener(ViewListenerId id) {
    for (ViewListener& l : viewListeners_)
        if (l.id == id) l.fn = nullptr;
}

float RenderSystem::pixelDensity() const {
    PixelSize s = screenSize();
    return s.height > 0 ? static_cast<float>(s.height) / 1000.0f : 1.0f;
}

void RenderSystem::Draw() {
    Camera* cam = mainCamera();
    device_->Begin(cam ? cam->backgroundColor() : Color::Black());
    DrawBackdrop();
    device_->SetDrawArea(view_);
    sorted_.assign(renderers_.begin(), renderers_.end());
    std::sort(sorted_.begin(), sorted_.end(), [](const Renderer* a, const Renderer* b) {
        if (a->layer_ != b->layer_) return a->layer_ < b->layer_;
        if (a->order_ != b->order_) return a->order_ < b->order_;
        return a->sequence_ < b->sequence_;
    });
    list_.output = screenSize();
    if (cam) {
        PixelSize screen = screenSize();
        list_.view = cam->WorldToPixels(screen);
        list_.pixelsPerUnit = static_cast<float>(screen.height) / (2.0f * cam->orthographicSize());
        for (Renderer* r : sorted_) r->Draw(list_);
    }
    // The world and the overlays go to the device together, so that an overlay covering the
    // whole view (a fade at full cover) leaves out the world under it.
    list_.view = {};
    for (ScreenOverlay* o : overlays_) o->DrawOverlay(list_);
    list_.Flush();
    device_->Finish();
    ++framesDrawn_;
    const PixelSize out = screenSize();
    ++stats_.frames;
    stats_.drawCalls += device_->drawCalls();
    if (out.width > 0 && out.height > 0)
        stats_.screensCovered += device_->pixelsCovered() /
                                 (static_cast<double>(out.width) * static_cast<double>(out.height));
    const double wall = WallNow() - statsWall0_;
    // The figures restart as the start-up load activates (the preload scene's end moves the
    // game into the menu): that activation is not a load after the first menu.
    const std::uint64_t activations = app_.scenes().activations();
    if (activations != activationsSeen_ && stats_.frames <= 1) activationsSeen_ = activations;
    if (stats_.frames > 1) {
        // The last whole frame's work, its scene activation included and the wait for the
        // next frame's time left out: a frame that fits in the interval is on time, however
        // the work of its neighbours moved its present.
        const double frame = app_.lastFrameWorkSeconds();
        stats_.longestFrameSeconds = std::max(stats_.longestFrameSeconds, frame);
        // A load activates at the end of a frame: the frames before it (a fade covering the
        // screen) and after it (the new scene's first draws) are the load's.
        if (activations != activationsSeen_) {
            activationsSeen_ = activations;
            ++stats_.loads;
            loadFramesLeft_ = kLoadFrames;
            for (double f : recentFrames_)
                stats_.longestLoadFrameSeconds = std::max(stats_.longestLoadFrameSeconds, f);
        }
        if (loadFramesLeft_ > 0) {
            --loadFramesLeft_;
            stats_.longestLoadFrameSeconds = std::max(stats_.longestLoadFrameSeconds, frame);
        }
        std::rotate(recentFrames_.begin(), recentFrames_.begin() + 1, recentFrames_.end());
        recentFrames_.back() = frame;
    }
    stats_.wallSeconds = wall;
    stats_.cpuSeconds = CpuNow() - statsCpu0_;
}

void RenderSystem::ResetStats() {
    stats_ = {};
    recentFrames_ = {};
    activationsSeen_ = app_.scenes().activations();
    loadFramesLeft_ = 0;
    statsWall0_ = WallNow();
    statsCpu0_ = CpuNow();
}

void RenderSystem::RenderFrame() {
    Draw();
    device_->Present();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!device_->draws()) {
        Log("render: no screenshot in a run that draws nothing: ", path);
        return false;
    }
    Draw();
    SDL_Surface* pixels = device_->ReadPixels();
    if (!pixels) return false;
    // Encoded in memory and written here, every step checked: SDL_image's file writer drops
    // the errors of its writes and of the close, so a file that takes no bytes (a full disk,
    // /proc/version) passed as written.
    const std::optional<std::string> png = EncodePng(pixels);
    SDL_FreeSurface(pixels);
    if (!png) {
        Log("render: encoding the screenshot ", path, " failed: ", IMG_GetError());
        return false;
    }
    if (const std::string error = WriteWholeFile(path, *png); !error.empty()) {
        Log("render: writing the screenshot ", path, " failed: ", error);
        return false;
    }
    return true;
}

// Made again if its texture has died. When the surface cannot be created nothing is cached, so a
// later call tries again.
Sprite RenderSystem::SoftDisc() {
    if (softDisc_ && device_->IsAlive(softDisc_.texture)) return softDisc_;
    constexpr int kSide = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres map to -1..1: column 0 gives -0.984 and column 63 gives 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1,
                  dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid core, smooth fall-off over the outer third.
            float a = Clamp01((1.0f - d) / 0.35f);
            // Smoothstep: full alpha up to d = 0.65, half (128) at 0.825, none from 1. Colour
            // stays white even at zero alpha, so linear filtering brings in no dark rim.
            a = a * a * (3 - 2 * a);
            row[x] = (static_cast<Uint32>(a * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
        }
    }
    softDisc_ = {};
    softDisc_.texture = device_->CreateTexture(*s);
    softDisc_.mask = softDisc_.texture;
    softDisc_.size = {1, 1};
    SDL_FreeSurface(s);
    return softDisc_;
}

TTF_Font* RenderSystem::Font(const FontDef& def) {
    auto it = fonts_.find(def);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(def.path.c_str(), def.pixelSize);
    if (!f)
        Log("render: cannot open the font ", def.path, ": ", TTF_GetError());
    else
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Failures are cached as nullptr too, so a missing file is tried once. The cache owns the
    // font; callers must not close it.
    fonts_.emplace(def, f);
    return f;
}

void RenderSystem::SetTextLanguage(TextLanguage language) {
    textLanguage_ = std::move(language);
    ++textGeneration_;
}

bool GlyphStrip::Covers(std::string_view set, std::string_view text) {
    if (set.empty() || text.empty()) return false;
    for (char c : text)
        if (set.find(c) == std::string_view::npos) return false;
    return true;
}

int GlyphStrip::Width(std::string_view text) const {
    int pen = 0, right = 0;
    const Glyph* prev = nullptr;
    for (char c : text) {
        const Glyph* g = Find(c);
        if (prev) pen += Kerning(*prev, *g);
        right = std::max(right, pen + g->fill.width);
        pen += g->advance;
        prev = g;
    }
    return right;
}

GlyphStrip::Quad GlyphStrip::Place(const PixelRect& r, float px, float py, const Affine2D& m,
                                   float x, float top, float k, bool isOutline) const {
    float w = static_cast<float>(r.width) * k, h = static_cast<float>(r.height) * k;
    float lx = x + px * k, ly = top - py * k - h;
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Each glyph on whole output pixels, at its raster's own size when drawn at about that
        // size: glyphs placed at fractional pens would otherwise be resampled (and the
        // software renderer's 1:1 copies would differ from frame to frame).
        const float fw = static_cast<float>(r.width), fh = static_cast<float>(r.height);
        if (std::fabs(std::fabs(w * m.a) - fw) < 0.02f * fw) w = fw / std::fabs(m.a);
        if (std::fabs(std::fabs(h * m.d) - fh) < 0.02f * fh) h = fh / std::fabs(m.d);
        const Vec2 p = m.Apply({lx, ly + h});
        lx += (std::round(p.x) - p.x) / m.a;
        ly += (std::round(p.y) - p.y) / m.d;
    }
    const float tw = static_cast<float>(textureSize.width);
    const float th = static_cast<float>(textureSize.height);
    return {{lx, ly, w, h},
            static_cast<float>(r.x) / tw,
            static_cast<float>(r.y) / th,
            static_cast<float>(r.x + r.width) / tw,
            static_cast<float>(r.y + r.height) / th,
            isOutline};
}

const GlyphStrip* RenderSystem::Glyphs(const FontDef& def, std::string_view chars, int outlinePx) {
    for (const GlyphStripEntry& e : glyphStrips_)
        if (e.outline == outlinePx && e.font == def && e.chars == chars) return e.strip.get();
    GlyphStripEntry& entry = glyphStrips_.emplace_back();
    entry.font = def;
    entry.chars.assign(chars);
    entry.outline = outlinePx;
    TTF_Font* font = Font(def);
    if (!font || chars.empty()) return nullptr;
    ++glyphStripBuilds_;
    // Each character is rendered alone, as a one-letter text: laid side by side at their
    // advances and kerning they match the whole text's raster.
    struct Raster {
        SDL_Surface* fill = nullptr;
        SDL_Surface* outline = nullptr;
        int advance = 0;
    };
    std::vector<Raster> rasters(chars.size());
    bool ok = true;
    constexpr int kPad = 2;  // transparent texels between glyphs, so filtering never bleeds
    int width = kPad, height = 0;
    for (std::size_t i = 0; i < chars.size() && ok; ++i) {
        const char one[2] = {chars[i], 0};
        const auto u = static_cast<unsigned char>(chars[i]);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (u >= 128 || TTF_GlyphMetrics32(font, u, &minx, &maxx, &miny, &maxy, &advance) != 0) {
            ok = false;
            break;
        }
        rasters[i].advance = advance;
        rasters[i].fill = TTF_RenderUTF8_Blended(font, one, SDL_Color{255, 255, 255, 255});
        if (outlinePx > 0) {
            TTF_SetFontOutline(font, outlinePx);
            rasters[i].outline = TTF_RenderUTF8_Blended(font, one, SDL_Color{255, 255, 255, 255});
            TTF_SetFontOutline(font, 0);
        }
        ok = rasters[i].fill && (outlinePx <= 0 || rasters[i].outline);
        if (!ok) break;
        width += rasters[i].fill->w + kPad;
        height = std::max(height, rasters[i].fill->h);
        if (SDL_Surface* o = rasters[i].outline) {
            width += o->w + kPad;
            height = std::max(height, o->h);
        }
    }
    SDL_Surface* sheet = ok ? SDL_CreateRGBSurfaceWithFormat(0, width, height + 2 * kPad, 32,
                                                             SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    auto strip = std::make_unique<GlyphStrip>();
    strip->index.fill(-1);
    strip->lineHeight = TTF_FontHeight(font);
    strip->outline = outlinePx;
    if (sheet) {
        SDL_FillRect(sheet, nullptr, 0);
        int x = kPad;
        auto put = [&](SDL_Surface* s) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect to{x, kPad, s->w, s->h};
            SDL_BlitSurface(s, nullptr, sheet, &to);
            x += s->w + kPad;
            return PixelRect{to.x, to.y, s->w, s->h};
        };
        for (std::size_t i = 0; i < chars.size(); ++i) {
            GlyphStrip::Glyph g;
            g.advance = rasters[i].advance;
            g.fill = put(rasters[i].fill);
            if (rasters[i].outline) g.outline = put(rasters[i].outline);
            strip->index[static_cast<unsigned char>(chars[i])] =
                static_cast<std::int16_t>(strip->glyphs.size());
            strip->glyphs.push_back(g);
        }
        // The kerning a whole text's raster applies between two characters, measured from
        // the pair's own width: the shaper kerns from the font's positioning table (digits
        // such as "07" draw closer), which the old kerning table the font also has does not
        // know. The pair is as wide as the first's advance, the kerning and the second alone.
        const std::size_t n = chars.size();
        strip->kerning.assign(n * n, 0);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b) {
                const char pair[3] = {chars[a], chars[b], 0};
                int w = 0, h = 0;
                if (TTF_SizeUTF8(font, pair, &w, &h) != 0) continue;
                strip->kerning[a * n + b] =
                    static_cast<std::int16_t>(w - rasters[a].advance - rasters[b].fill->w);
            }
        strip->texture = device_->CreateTexture(*sheet);
        strip->textureSize = {sheet->w, sheet->h};
        SDL_FreeSurface(sheet);
    }
    for (Raster& r : rasters) {
        if (r.fill) SDL_FreeSurface(r.fill);
        if (r.outline) SDL_FreeSurface(r.outline);
    }
    if (!strip->texture) {
        Log("render: the glyphs \"", chars, "\" of ", def.path,
            " did not render: ", TTF_GetError());
        return nullptr;
    }
    entry.strip = std::move(strip);
    return entry.strip.get();
}

void RenderSystem::AddCamera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end())
        cameras_.push_back(&camera);
}

void RenderSystem::RemoveCamera(Camera& camera) {
    std::erase(cameras_, &camera);
}

// Each call takes a fresh sequence number, so a renderer enabled again is drawn after its equals
// in layer and order.
void RenderSystem::AddRenderer(Renderer& renderer) {
    renderer.sequence_ = nextSequence_++;
    renderers_.push_back(&renderer);
}

void RenderSystem::AddOverlay(ScreenOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

void RenderSystem::RemoveOverlay(ScreenOverlay& overlay) {
    std::erase(overlays_, &overlay);
}

// Also leaves sorted_, which would otherwise hold a dangling pointer until the next Draw.
void RenderSystem::RemoveRenderer(Renderer& renderer) {
    std::erase(renderers_, &renderer);
    std::erase(sorted_, &renderer);
}

}  // namespace engine
