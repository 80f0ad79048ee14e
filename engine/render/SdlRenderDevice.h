// The SDL_Renderer backend: a window's accelerated renderer, or SDL's software renderer on a
// surface of its own (reference screenshots and benchmarks need no window or video driver).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Rows window.y.. and columns window.x.. (window.w × window.h of them) of `src`, sw × sh
/// texels of four 8-bit channels, stretched to dw × dh exactly as SDL's linear stretch makes
/// them, into `out` (outPitch texels a row). sw and sh are at least 2.
void StretchLinearRows(const Uint32* src, int sw, int sh, int dw, int dh, SDL_Rect window,
                       Uint32* out, int outPitch);
/// The same window of SDL's nearest-texel stretch (any source size).
void StretchNearestRows(const Uint32* src, int sw, int sh, int dw, int dh, SDL_Rect window,
                        Uint32* out, int outPitch);

class SdlRenderDevice final : public RenderDevice {
  public:
    /// A renderer for `window` as `request` asks (engine/render/RendererChoice.h: Auto takes
    /// SDL's software renderer where GL rasterises on the CPU), without vsync; logs one line
    /// saying which and why. Returns nullptr and logs when SDL refuses. The window must
    /// outlive the device.
    static std::unique_ptr<SdlRenderDevice> ForWindow(
        SDL_Window& window, RendererRequest request = RendererRequest::Auto);
    /// SDL's software renderer drawing into its own ARGB8888 surface of `size` pixels.
    static std::unique_ptr<SdlRenderDevice> Software(PixelSize size);
    ~SdlRenderDevice() override;

    void Begin(Color clear) override;
    void SetDrawArea(PixelRect area) override;
    void Draw(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices,
              BlendMode blend) override;
    void Finish() override;
    void Present() override;
    SDL_Surface* ReadPixels() override;
    PixelSize outputSize() const override;
    bool draws() const override { return true; }
    bool SetVSync(bool on) override;

    SDL_Renderer* renderer() const { return renderer_; }
    /// Whether the last frame's clear was left out because its first draw covered the whole
    /// output without blending.
    bool clearSkipped() const { return clearSkipped_; }
    /// The SDL texture behind an id (benchmarks compare against raw SDL calls), or nullptr.
    SDL_Texture* NativeTexture(TextureId id) const {
        return static_cast<SDL_Texture*>(Resolve(id));
    }
    /// How many of the last frame's requests (draws and area changes) came from the kept
    /// picture of an earlier frame instead of being drawn again; 0 when none did.
    int lastFrameReused() const { return lastReused_; }
    /// Whether a picture of a frame's unchanged beginning is held (one output-sized texture).
    bool holdsReusedPicture() const { return cache_ != nullptr; }

  protected:
    void* NativeCreate(SDL_Surface& pixels, TextureFilter filter) override;
    void NativeDestroy(void* native) override;

  private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* target);
    // A frame is recorded first and drawn at Finish: a frame that begins with the same requests
    // as the frames before it (a screen open over a scene that stands still, a paused run, an
    // idle menu) gets that beginning from a picture of it drawn once, and only the rest is
    // drawn again. The requests are compared by a running hash of everything they carry
    // (textures by id, which no other texture ever takes again, vertices, blend, area), so any
    // change under the picture, a resize or a new theme's textures draws it again.
    struct Command {
        bool area = false;  // an area change (else a draw)
        BlendMode blend = BlendMode::Alpha;
        TextureId texture;
        PixelRect rect;  // the area
        std::uint32_t vertex = 0, vertexCount = 0, index = 0, indexCount = 0;
        double covered = 0;      // output pixels the draw covers
        std::uint64_t hash = 0;  // of every request up to and including this one
    };
    void Hash(const void* data, std::size_t bytes);
    void Execute(std::size_t from, std::size_t to);
    void DrawNow(const Command& c);
    void SetDrawAreaNow(PixelRect area);
    bool EnsureCache(PixelSize size);
    void DropCache();
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::uint64_t> previous_;  // the last frame's running hashes
    std::uint64_t hash_ = 0;
    bool finished_ = true;
    PixelRect recordArea_;
    SDL_Texture* cache_ = nullptr;  // the picture of the first cacheCount_ requests
    PixelSize cacheSize_;
    std::size_t cacheCount_ = 0;
    std::uint64_t cacheHash_ = 0;
    int cacheMisses_ = 0;     // frames in a row that could not use the picture
    bool cacheUsed_ = false;  // this frame draws into or from the picture
    bool cacheClearSkipped_ = false;
    int lastReused_ = 0;
    /// The quad's corners form a rectangle with edges along the screen's axes.
    static bool Upright(const Vertex* v);
    /// Draws one upright quad (vertices `v`) as a blit; false when it cannot be one.
    bool BlitUprightQuad(SDL_Texture* texture, const Vertex* v);
    /// An upright quad as a blit: its corners (output pixels) and texture coordinates, the
    /// rounded destination, the texels it covers, its flips and its one colour.
    struct UprightBlit {
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
        int tw = 0, th = 0;  // the texture's size
        SDL_Rect dst{}, src{};
        int flip = SDL_FLIP_NONE;
        Rgba8 colour{};
    };
    /// The texels and flips of the quad `v` into `b`; false when its texture coordinates are
    /// not upright.
    bool TexturePart(SDL_Texture* texture, const Vertex* v, UprightBlit& b) const;
    /// The software renderer's cheaper forms of a stretched piece: one colour as a filled
    /// rectangle, rows of one colour as bands, a kept scaled copy. False: none applies.
    bool DrawStretchedPiece(SDL_Texture* texture, const UprightBlit& b);
    bool FillUniformPiece(SDL_Texture* texture, const UprightBlit& b);
    bool FillRowBands(SDL_Texture* texture, const UprightBlit& b);
    /// A whole picture drawn at a steady scale: `drawn` and `from` become its kept scaled copy
    /// and the part of it in view (left as they are when there is none).
    void FromScaledCopy(SDL_Texture* texture, const UprightBlit& b, SDL_Texture*& drawn,
                        SDL_Rect& from);
    /// Clears now if the frame's clear is still owed.
    void ClearIfPending();
    /// For the software renderer: `texture` scaled by (sx, sy) once and kept, so that drawing
    /// it at that scale is a plain blit; nullptr when it would not fit the cache.
    SDL_Texture* Scaled(SDL_Texture* texture, int tw, int th, float sx, float sy);
    void DropScaled(SDL_Texture* source);
    /// Output pixels held by the kept copies and the frame's picture.
    long long HeldPixels() const;
    /// Frees kept copies not drawn in this frame until `pixels` more fit the budget; false
    /// when they cannot.
    bool MakeRoom(long long pixels);
    /// Frees what has not been drawn for kKeepFrames frames.
    void DropUnused();
    /// The kept copies and the frame's picture together hold at most this many screens.
    static constexpr long long kKeptScreens = 3;
    static constexpr std::uint64_t kKeepFrames = 60;
    /// The one colour of every texel of `src` in `texture` (looked at once and remembered),
    /// or nullptr when they differ.
    const Uint32* UniformColour(SDL_Texture* texture, const SDL_Rect& src);
    /// Whether `src` of `texture` was drawn at w × h in an earlier frame too (and still is):
    /// only then is it worth looking at or keeping a scaled copy of.
    bool SteadyPiece(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    /// Pieces drawn smaller than this are stretched by SDL every time: cheap at that size.
    static constexpr long long kKeptPiecePixels = 32 * 1024;
    /// `src` of `texture` scaled to w × h, kept while it is drawn in every frame: the stretched
    /// pieces of sliced pictures in a big atlas, which Scaled cannot hold. nullptr over budget.
    SDL_Texture* ScaledPiece(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    struct Band {
        Uint32 colour = 0;
        int rows = 0;
    };
    /// When every row of `src` stretched to `h` rows is one colour: those colours, rows of
    /// the same colour together, top to bottom; else nullptr. Looked at once for each height.
    const std::vector<Band>* RowBands(SDL_Texture* texture, const SDL_Rect& src, int h);
    /// Reads `src` of `texture`, stretched upright to src.w × h through the renderer's own
    /// filter, into texels_ (ARGB, row by row). False if it could not be read.
    bool ReadBack(SDL_Texture* texture, const SDL_Rect& src, int h);
    /// A new w × h target texture holding `src` of `texture` (all of it when null), copied
    /// through the renderer's filter without blending or tint; the renderer's target, viewport
    /// and the texture's blend mode are as before. With `readBack`, its pixels also go to
    /// texels_. nullptr when it could not be made or read.
    SDL_Texture* StretchedCopy(SDL_Texture* texture, const SDL_Rect* src, int w, int h,
                               bool readBack = false);
    /// Draws `src` of `texture` stretched to `dst` where SDL would scale it through a
    /// temporary the size of `dst` (a blit reaching past the target): the same pixels, made a
    /// strip of rows at a time where they are seen. False where it does not apply (SDL draws
    /// it).
    bool StretchInStrips(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, Rgba8 c);
    /// The source texels a stretch of `from` texels to `to` pixels reads for pixel i (the same
    /// texel twice for nearest).
    struct Taps {
        int first = 0, last = 0;
        bool operator==(const Taps&) const = default;
    };
    static Taps StretchTaps(bool nearest, int from, int to, int i);
    /// One stretch of stretchTexels_ (sw × sh) to dw × dh: the window of it in view starts at
    /// (x, y) of the stretched picture and is drawn at `at` in the viewport.
    struct Stretch {
        int sw, sh, dw, dh;
        bool nearest;
        int x, y;
        SDL_Point at;
    };
    /// Makes `window` (of the window in view) in the strip, a strip at a time, and blits it.
    bool StretchWindow(const Stretch& s, SDL_Rect window);
    std::vector<Taps> columnTaps_;
    void DropStrip();
    /// Every texture the device makes for itself goes through these, so that the texture
    /// figures count it.
    SDL_Texture* NewTexture(int access, int w, int h);
    void FreeTexture(SDL_Texture* texture);
    long long ownPixels_ = 0;  // of the textures made through NewTexture and not freed
    static constexpr int kStripPixels = 64 * 1024;
    SDL_Texture* strip_ = nullptr;  // streaming, kStripPixels at most
    int stripWidth_ = 0, stripRows_ = 0;
    std::uint64_t stripUse_ = 0;
    SDL_Texture* stretchSource_ = nullptr;  // whose texels stretchTexels_ holds
    SDL_Rect stretchRect_{};
    std::vector<Uint32> stretchTexels_;
    std::uint64_t stretchUse_ = 0;
    SDL_Renderer* renderer_ = nullptr;
    /// SDL's software renderer: its triangle filler is slow and misdraws screen-sized
    /// triangles, while its blitter is fast and exact, so upright quads are blitted.
    bool software_ = false;
    SDL_Surface* target_ = nullptr;  // owned; only for the software renderer
    PixelSize frameSize_;            // the size of the area drawn on in this frame
    // The clear is owed until the first draw: one that covers the output opaquely makes it moot.
    bool clearPending_ = false;
    bool clearSkipped_ = false;
    Rgba8 clear_{};
    // SDL's software renderer scales a blended blit through a temporary surface the size of
    // the destination, every time: a full-screen picture costs an allocation and two passes a
    // frame. Pictures drawn at a steady scale are scaled once and blitted 1:1 from then on.
    struct ScaledCopy {
        SDL_Texture* source = nullptr;
        int kx = 0, ky = 0;  // the scale in 1/4096ths
        SDL_Texture* scaled = nullptr;
        long long pixels = 0;
        std::uint64_t lastUse = 0;
    };
    std::vector<ScaledCopy> scaled_;
    // Scales asked for that have no copy yet: a copy is made only for a scale asked for again
    // in a later frame, so a picture whose scale is animated is never copied.
    std::vector<ScaledCopy> seen_;
    struct Piece {
        SDL_Texture* source = nullptr;
        SDL_Rect src{};
        int w = 0, h = 0;
        SDL_Texture* scaled = nullptr;
        std::uint64_t made = 0, lastUse = 0;
        bool uniform = false;
        Uint32 colour = 0;
    };
    std::vector<Piece> uniform_;  // pieces looked at for one colour
    std::vector<Piece> pieces_;   // stretched pieces, scaled
    struct RowPiece {
        SDL_Texture* source = nullptr;
        SDL_Rect src{};
        int h = 0;
        std::uint64_t lastUse = 0;
        bool uniformRows = false;
        std::vector<Band> bands;
    };
    std::vector<RowPiece> rowPieces_;
    struct SeenPiece {
        SDL_Texture* source = nullptr;
        SDL_Rect src{};
        int w = 0, h = 0;
        std::uint64_t lastUse = 0;
    };
    std::vector<SeenPiece> seenPieces_;  // pieces drawn stretched lately, and at what size
    std::vector<Uint32> texels_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
