// The world renderer: owns the render device and the fonts, knows the cameras and renderers,
// draws them in sorting order once per frame (stage Render) and writes screenshots.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/app/App.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

// SDL_ttf's font, named as its header names it, without the header.
struct _TTF_Font;
using TTF_Font = _TTF_Font;

namespace engine {

class Camera;
class Renderer;

/// Drawn over the world after every renderer, in output pixels (the list's view is the
/// identity): the UI's canvases.
class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    virtual void DrawOverlay(DrawList& list) = 0;
};

/// A font file at a pixel size.
struct FontDef {
    std::string path = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    int pixelSize = 48;
    // Spelled out: the browser build's standard library has no <=> for strings to default on.
    friend bool operator==(const FontDef& a, const FontDef& b) {
        return a.path == b.path && a.pixelSize == b.pixelSize;
    }
    friend bool operator<(const FontDef& a, const FontDef& b) {
        return std::tie(a.path, a.pixelSize) < std::tie(b.path, b.pixelSize);
    }
};

/// Single characters of one font at one size, each rasterised once (with its outline ring when
/// one is asked for) into one shared texture. A text made only of them is laid out glyph by
/// glyph from the strip and never rasterised again: a run's score changes many times a minute,
/// and a fresh raster and texture each time would be a hitch and an allocation every change.
struct GlyphStrip {
    struct Glyph {
        int advance = 0;    // pen advance in raster pixels
        PixelRect fill;     // the glyph's raster (the font's line height tall) in the texture
        PixelRect outline;  // its outline raster, `outline` pixels bigger on each side; or empty
    };
    TextureId texture;
    PixelSize textureSize;
    int lineHeight = 0;
    int outline = 0;
    /// The glyph of an ASCII character, or nullptr when the strip does not hold it.
    const Glyph* Find(char c) const {
        const auto u = static_cast<unsigned char>(c);
        return u < index.size() && index[u] >= 0 ? &glyphs[static_cast<std::size_t>(index[u])]
                                                 : nullptr;
    }
    /// The kerning a whole text's raster puts between two glyphs of the strip (by their
    /// places in `glyphs`).
    int Kerning(const Glyph& left, const Glyph& right) const {
        const auto n = glyphs.size();
        return kerning[static_cast<std::size_t>(&left - glyphs.data()) * n +
                       static_cast<std::size_t>(&right - glyphs.data())];
    }
    /// True when `set` holds every character of `text` (neither empty): such a text can be
    /// laid out from a strip of `set`.
    static bool Covers(std::string_view set, std::string_view text);
    /// Width in raster pixels of `text` (every character held) laid out from the strip.
    int Width(std::string_view text) const;
    /// A glyph's quad: `local` in the caller's space (y up), its texture coordinates, and
    /// whether it is an outline ring (tinted with the outline colour) or a fill.
    struct Quad {
        Rect local;
        float u0, v0, u1, v1;
        bool outline;
    };
    /// Hands `emit` the quads of `text` (every character held), every outline ring before any
    /// fill so that no ring covers a neighbour's glyph. The text's left edge is at `x` and its
    /// top at `top` of a space (y up) of `unitsPerPixel` per raster pixel that `toOutput` maps
    /// to output pixels; when that map only scales, each glyph lands on whole output pixels.
    template <class Emit>
    void Lay(std::string_view text, const Affine2D& toOutput, float x, float top,
             float unitsPerPixel, Emit&& emit) const {
        for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
            const float o = pass == 0 ? static_cast<float>(outline) : 0.0f;
            int pen = 0;
            const Glyph* prev = nullptr;
            for (char ch : text) {
                const Glyph* g = Find(ch);
                if (prev) pen += Kerning(*prev, *g);
                emit(Place(pass == 0 ? g->outline : g->fill, static_cast<float>(pen) - o, -o,
                           toOutput, x, top, unitsPerPixel, pass == 0));
                pen += g->advance;
                prev = g;
            }
        }
    }
    std::array<std::int16_t, 128> index{};
    std::vector<Glyph> glyphs;
    std::vector<std::int16_t> kerning;

  private:
    /// The quad of the texture's `r` whose top-left is (px, py) raster pixels (y down) from
    /// the text's.
    Quad Place(const PixelRect& r, float px, float py, const Affine2D& m, float x, float top,
               float k, bool isOutline) const;
};

struct RenderSystemDef {
    /// Written as PNG from the last frame, when the App quits.
    std::string screenshotPath{};
    /// Draw only the frame that is written as the screenshot (headless runs: nobody looks at
    /// the others, and the software renderer is slow at phone sizes).
    bool drawOnlyScreenshot = false;
};

/// What the frames drawn so far asked of the device, for benchmarks and the exit summary.
struct RenderStats {
    int frames = 0;
    /// Sum over the frames of the pixels covered by their draws, in screens.
    double screensCovered = 0;
    std::int64_t drawCalls = 0;
    /// Wall and process CPU seconds from the start of the count to the end of the last frame
    /// drawn: everything the process did in those frames, not only drawing.
    double wallSeconds = 0, cpuSeconds = 0;
    /// The longest frame's work, from its start to the wait for the next frame (a hitch, such
    /// as a scene load on a restart, shows here). In a paced loop a frame that fits in the
    /// interval is on time even when its present came later than its neighbour's work allowed.
    double longestFrameSeconds = 0;
    /// The longest of the frames around a scene load (the last few before its activation and
    /// the first few after, a restart's among them), and how many loads were counted.
    double longestLoadFrameSeconds = 0;
    int loads = 0;
    /// Screens of pixels covered a frame: 1 is every pixel filled once.
    double overdraw() const { return frames ? screensCovered / frames : 0; }
    double drawCallsPerFrame() const {
        return frames ? static_cast<double>(drawCalls) / frames : 0;
    }
    double frameMs() const { return frames ? wallSeconds * 1e3 / frames : 0; }
    double cpuMsPerFrame() const { return frames ? cpuSeconds * 1e3 / frames : 0; }
};

/// One per App, added by the platform installer. Main thread only.
class RenderSystem : public AppSystem {
  public:
    RenderSystem(App& app, std::unique_ptr<RenderDevice> device, RenderSystemDef def = {});
    ~RenderSystem() override;

    RenderDevice& device() const { return *device_; }
    /// The output in pixels (drawable pixels on high-DPI windows).
    PixelSize outputSize() const { return device_->outputSize(); }
    /// The part of the output the scene is drawn in: all of it, or, on an output wider than
    /// the widest view allowed, a centred column of that shape; the sides show the main
    /// camera's background colour.
    PixelRect viewArea() const { return view_; }
    /// The view's size in pixels: what cameras, canvases and touches measure against.
    PixelSize screenSize() const { return view_.size(); }
    /// The widest view (width over height) the scene is made for; 0 or less: any.
    void SetMaxViewAspect(float aspect);
    /// A picture stretched over the whole output behind the view, seen at the sides of a view
    /// narrower than the output; empty (or released): the sides show the clear colour.
    void SetBackdrop(Sprite sprite) { backdrop_ = sprite; }
    /// Lays `color` over the sides beside a narrower view in the next drawn frame only: a
    /// screen's dimming, which its canvas draws in the view alone, reaching the whole output.
    void ShadeSides(Color color);
    /// The output changed size (a window resized, a phone turned, a device unfolded): measures
    /// the view again and, when it changed, calls the view listeners before returning.
    void OutputResized();
    /// Changes the size of an output the device owns (headless runs, as a resize would);
    /// false, and nothing changes, for a window's output.
    bool ResizeOutput(PixelSize size);

    using ViewListenerId = std::uint32_t;
    /// `fn` is called with the new view size each time it changes. Remove it before its owner
    /// goes.
    ViewListenerId AddViewListener(std::function<void(PixelSize)> fn);
    void RemoveViewListener(ViewListenerId id);
    /// Raster pixels per source pixel that keep sprites crisp on this screen: a 10-unit-tall
    /// view (1000 source pixels) fills the output height.
    float pixelDensity() const;

    /// The first camera enabled that is still enabled, or nullptr.
    Camera* mainCamera() const { return cameras_.empty() ? nullptr : cameras_.front(); }

    /// Draws the frame with the main camera (clears only, without one); does not present.
    void Draw();
    /// Draw, then present; the Render stage calls this when the device draws.
    void RenderFrame();
    /// Draws the current state and writes it as PNG; false (and a log line) on failure or when
    /// the device draws nothing.
    bool SaveScreenshot(const std::string& path);
    /// True once the screenshot asked for at start-up was written.
    bool screenshotWritten() const { return screenshotWritten_; }

    /// A white disc with a soft edge (64 px), made on first use; for particles without a sprite.
    Sprite SoftDisc();

    /// An open font, cached for the system's life; nullptr (logged once) when it cannot open.
    TTF_Font* Font(const FontDef& def);

    /// How the display language writes: fonts tried in order for the characters a text's own
    /// font lacks (the language's script), and whether its lines run right to left.
    struct TextLanguage {
        std::vector<std::string> fallbackFonts = {};
        bool rightToLeft = false;
    };
    /// Every text rastered afterwards follows it; texts already drawn raster again (their
    /// components compare textGeneration()).
    void SetTextLanguage(TextLanguage language);
    const TextLanguage& textLanguage() const { return textLanguage_; }
    /// Changes at every SetTextLanguage.
    std::uint32_t textGeneration() const { return textGeneration_; }
    /// The strip of the ASCII characters `chars` in `font`, with an outline ring `outlinePx`
    /// wide (0: none); made on first use and kept for the system's life. nullptr when the font
    /// does not open or a character does not render.
    const GlyphStrip* Glyphs(const FontDef& font, std::string_view chars, int outlinePx);
    /// How many glyph strips were rasterised (warm-ups make them ahead of the first frame).
    int glyphStripBuilds() const { return glyphStripBuilds_; }

    /// Characters rasterised with one font at one size (UTF-8, each character once).
    struct GlyphUse {
        FontDef font;
        std::string chars;
    };
    /// Texts are rasterised from the font's glyphs, each rendered once per font and size and
    /// then kept by the font: the first raster of a screen's labels pays for every glyph. The
    /// characters each font and size has rendered are kept in `path` for the next start (written
    /// when the system goes, for this output size), which warms them up ahead of the frames that
    /// need them. An empty path keeps nothing.
    void SetGlyphCachePath(std::filesystem::path path);
    /// Called by the text components before they rasterise `utf8` with `font`.
    void NoteGlyphs(const FontDef& font, std::string_view utf8);
    /// What was read from the glyph cache file at SetGlyphCachePath.
    const std::vector<GlyphUse>& glyphsToWarm() const { return toWarm_; }
    /// Renders the next glyphs to warm for up to `budgetMs` milliseconds; answers the fraction
    /// done (1 once all are, or with nothing to warm).
    float WarmGlyphs(double budgetMs);
    /// Characters rendered by WarmGlyphs so far.
    int glyphsWarmed() const { return glyphsWarmed_; }
    const std::vector<GlyphUse>& glyphUses() const { return glyphUses_; }

    /// The renderers in drawing order as of the last Draw.
    const std::vector<Renderer*>& drawOrder() const { return sorted_; }
    int framesDrawn() const { return framesDrawn_; }
    /// Totals over every frame drawn since the system was made or the last ResetStats (the
    /// game resets them when its menu first shows, so that loading is left out).
    const RenderStats& stats() const { return stats_; }
    void ResetStats();

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    /// Overlays draw in the order they were added; the caller keeps ownership.
    void AddOverlay(ScreenOverlay& overlay);
    void RemoveOverlay(ScreenOverlay& overlay);

  private:
    void FitView();
    void DrawBackdrop();

    App& app_;
    // Before anything that may start a raster on a worker thread.
    RasterFormats rasterFormats_;
    std::unique_ptr<RenderDevice> device_;
    RenderSystemDef def_;
    DrawList list_;
    HookId hook_ = 0;
    bool ttfStarted_ = false;
    bool screenshotWritten_ = false;
    /// The last frame tried to write it (a failed write has said why).
    bool screenshotTried_ = false;
    bool vsyncAsked_ = false;  // what the device was last asked for (it starts without)
    int framesDrawn_ = 0;
    RenderStats stats_;
    double statsWall0_ = 0, statsCpu0_ = 0;
    // The last frames' lengths and the loads seen, for RenderStats::longestLoadFrameSeconds.
    static constexpr int kLoadFrames = 5;
    std::array<double, kLoadFrames> recentFrames_{};
    std::uint64_t activationsSeen_ = 0;
    int loadFramesLeft_ = 0;
    std::uint64_t nextSequence_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Renderer*> sorted_;
    std::vector<ScreenOverlay*> overlays_;
    std::map<FontDef, TTF_Font*> fonts_;
    TextLanguage textLanguage_;
    std::uint32_t textGeneration_ = 0;
    struct GlyphStripEntry {
        FontDef font;
        std::string chars;
        int outline = 0;
        std::unique_ptr<GlyphStrip> strip;  // null: it failed, and is not tried again
    };
    std::vector<GlyphStripEntry> glyphStrips_;
    int glyphStripBuilds_ = 0;
    std::filesystem::path glyphCachePath_;
    std::vector<GlyphUse> glyphUses_;
    std::vector<GlyphUse> toWarm_;
    std::size_t warmEntry_ = 0, warmChar_ = 0;
    std::size_t warmTotal_ = 0, warmDone_ = 0;
    int glyphsWarmed_ = 0;
    void WriteGlyphCache() const;
    Sprite softDisc_;
    PixelRect view_;
    Sprite backdrop_;
    std::vector<Color> sideShades_;
    std::uint64_t sideShadeFrame_ = 0;  // the frame the shades were asked in
    float maxViewAspect_ = 0;
    struct ViewListener {
        ViewListenerId id;
        std::function<void(PixelSize)> fn;
    };
    std::vector<ViewListener> viewListeners_;
    ViewListenerId nextViewListener_ = 1;
};

}  // namespace engine
