// The software renderer's own stretch of magnified pictures: the pixels SDL's linear stretch
// makes, only those in view, and every texture the device makes for itself in its figures.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/render/SdlRenderDevice.h"

namespace {

using namespace engine;

SDL_Surface* Noise(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = rng();
    return s;
}

/// Noise whose texels outside a ring (around it and in its middle) have no alpha.
SDL_Surface* Ring(int w, int h, unsigned seed) {
    SDL_Surface* s = Noise(w, h, seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float r = dx * dx + dy * dy;
            if (r < 0.09f || r > 0.2f)
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] &= 0xFFFFFFu;
        }
    return s;
}

Uint32 At(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST(StretchRows, MakeTheTexelsOfSdlsOwnStretchesInAnyWindow) {
    struct Case {
        int sw, sh, dw, dh;
        SDL_Rect window;
    };
    for (const Case& c : {
             Case{56, 56, 1702, 1701, {417, 0, 1080, 40}},     // a glow magnified thirty times
             Case{421, 749, 1178, 2560, {49, 110, 1080, 64}},  // the sky in a zoom
             Case{421, 749, 1178, 2560, {0, 2496, 1178, 64}},  // its bottom rows, clamped
             Case{2, 2, 9, 7, {0, 0, 9, 7}},                   // the smallest source
             Case{300, 200, 97, 61, {5, 3, 80, 50}},           // made smaller
             Case{37, 300, 1000, 301, {990, 290, 10, 11}},     // wider, the right edge
         }) {
        SDL_Surface* src = Noise(c.sw, c.sh, static_cast<unsigned>(c.sw * 31 + c.dh));
        for (bool linear : {true, false}) {
            SDL_Surface* whole =
                SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_EQ(linear ? SDL_SoftStretchLinear(src, nullptr, whole, nullptr)
                             : SDL_SoftStretch(src, nullptr, whole, nullptr),
                      0)
                << SDL_GetError();
            std::vector<Uint32> window(static_cast<std::size_t>(c.window.w) * c.window.h);
            (linear ? StretchLinearRows : StretchNearestRows)(
                static_cast<const Uint32*>(src->pixels), c.sw, c.sh, c.dw, c.dh, c.window,
                window.data(), c.window.w);
            int differing = 0;
            for (int y = 0; y < c.window.h; ++y)
                for (int x = 0; x < c.window.w; ++x)
                    if (window[static_cast<std::size_t>(y * c.window.w + x)] !=
                        At(whole, c.window.x + x, c.window.y + y))
                        ++differing;
            EXPECT_EQ(differing, 0) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh
                                    << (linear ? " linear" : " nearest");
            SDL_FreeSurface(whole);
        }
        SDL_FreeSurface(src);
    }
}

// The device and SDL's software renderer draw the same blended, tinted, magnified picture
// into surfaces of the same size: the device stretches it in strips of rows where SDL makes
// a temporary the size of the whole destination; the pixels must not differ.
TEST(MagnifiedPictures, DrawTheSamePixelsAsSdlsScaledBlit) {
    constexpr int kW = 120, kH = 160;
    struct Case {
        SDL_Rect dst;
        Rgba8 tint;
        BlendMode blend;
        TextureFilter filter = TextureFilter::Linear;
        bool ring = false;  // transparent around and inside: those parts are left out
    };
    for (const Case& c : {
             Case{{-9, -14, 137, 181}, {255, 255, 255, 255}, BlendMode::Alpha},  // past the view
             Case{{-9, -14, 137, 181}, {200, 120, 255, 160}, BlendMode::Alpha},  // tinted
             Case{{12, 7, 95, 131}, {255, 255, 255, 200}, BlendMode::Alpha},     // inside, faded
             Case{{-20, 30, 100, 90}, {90, 255, 255, 255}, BlendMode::Additive},
             Case{{-5, -5, 130, 170}, {255, 255, 255, 255}, BlendMode::Opaque},
             Case{{150, 10, 40, 40}, {255, 255, 255, 255}, BlendMode::Alpha},  // out of view
             // A soft picture drawn without filtering (a sky) in a zoom past the screen.
             Case{{-9, -14, 137, 181},
                  {255, 255, 255, 255},
                  BlendMode::Opaque,
                  TextureFilter::Nearest},
             Case{{-9, -14, 137, 181},
                  {255, 255, 255, 120},
                  BlendMode::Alpha,
                  TextureFilter::Nearest},
             // A ring growing past the view, as a landing's ring does.
             Case{{-60, -40, 240, 250},
                  {255, 255, 255, 255},
                  BlendMode::Alpha,
                  TextureFilter::Linear,
                  true},
             Case{{-60, -40, 240, 250},
                  {90, 200, 255, 150},
                  BlendMode::Additive,
                  TextureFilter::Linear,
                  true},
             Case{{-60, -40, 240, 250},
                  {255, 255, 255, 200},
                  BlendMode::Alpha,
                  TextureFilter::Nearest,
                  true},
             Case{{-60, -40, 240, 250},
                  {255, 255, 255, 255},
                  BlendMode::Opaque,
                  TextureFilter::Linear,
                  true},
         }) {
        SDL_Surface* picture = c.ring ? Ring(30, 41, 7) : Noise(30, 41, 7);
        // SDL's own software renderer, drawing the blit it is asked for.
        SDL_Surface* expected =
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
        ASSERT_NE(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 16, 32, 48, 255);
        SDL_RenderClear(sdl);
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, picture);
        SDL_SetTextureScaleMode(
            t, c.filter == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(t, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                   : c.blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE
                                                                  : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, c.tint.a);
        SDL_RenderCopy(sdl, t, nullptr, &c.dst);
        SDL_RenderFlush(sdl);

        auto device = SdlRenderDevice::Software({kW, kH});
        const TextureId id = device->CreateTexture(*picture, c.filter);
        device->Begin({16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1});
        const float x0 = static_cast<float>(c.dst.x), y0 = static_cast<float>(c.dst.y),
                    x1 = static_cast<float>(c.dst.x + c.dst.w),
                    y1 = static_cast<float>(c.dst.y + c.dst.h);
        const Vertex quad[4] = {{{x0, y0}, c.tint, {0, 0}},
                                {{x1, y0}, c.tint, {1, 0}},
                                {{x1, y1}, c.tint, {1, 1}},
                                {{x0, y1}, c.tint, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        device->Draw(id, quad, indices, c.blend);
        SDL_Surface* drawn = device->ReadPixels();
        ASSERT_NE(drawn, nullptr);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((At(drawn, x, y) & 0xFFFFFFu) != (At(expected, x, y) & 0xFFFFFFu)) ++differing;
        EXPECT_EQ(differing, 0) << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h;
        SDL_FreeSurface(drawn);
        SDL_DestroyTexture(t);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(picture);
    }
}

}  // namespace

namespace {

// Pictures drawn at a steady scale through the software renderer, each `side` pixels square
// at its own place, moved by `shift` so that no frame begins as the last one did.
struct Scaled {
    static constexpr int kW = 100, kH = 100;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Software({kW, kH});
    std::vector<TextureId> pictures;
    std::size_t textureBytes = 0;
    explicit Scaled(int count) {
        for (int i = 0; i < count; ++i) {
            SDL_Surface* s = Noise(10, 10, static_cast<unsigned>(i));
            pictures.push_back(device->CreateTexture(*s));
            SDL_FreeSurface(s);
        }
        textureBytes = device->liveTextureBytes();
    }
    void Frame(int drawn, int side, int shift) {
        device->Begin({0, 0, 0, 1});
        for (int i = 0; i < drawn; ++i) {
            const float x = static_cast<float>((i * 7 + shift) % 40),
                        y = static_cast<float>((i * 3) % 40), s = static_cast<float>(side);
            const Rgba8 c{255, 255, 255, 255};
            const Vertex quad[4] = {{{x, y}, c, {0, 0}},
                                    {{x + s, y}, c, {1, 0}},
                                    {{x + s, y + s}, c, {1, 1}},
                                    {{x, y + s}, c, {0, 1}}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            device->Draw(pictures[static_cast<std::size_t>(i)], quad, indices, BlendMode::Alpha);
        }
        device->Present();
    }
    /// Bytes the device holds for itself: copies, the frame's picture, the strip.
    std::size_t own() const { return device->liveTextureBytes() - textureBytes; }
};

TEST(KeptCopies, AreCountedAndGoWhenTheirPictureIsNotDrawnForASecond) {
    Scaled v(2);
    // Scaled once from the second frame on, then blitted.
    for (int f = 0; f < 3; ++f) v.Frame(2, 30, f);
    EXPECT_EQ(v.own(), 2u * 30 * 30 * 4);
    EXPECT_GE(v.device->peakTextureBytes(), v.textureBytes + v.own());
    for (int f = 0; f < 59; ++f) v.Frame(1, 30, f);  // the second picture is left out
    EXPECT_EQ(v.own(), 2u * 30 * 30 * 4) << "kept for a second";
    for (int f = 0; f < 3; ++f) v.Frame(1, 30, f);
    EXPECT_EQ(v.own(), 1u * 30 * 30 * 4);
    // A picture destroyed takes its copy with it.
    v.device->DestroyTexture(v.pictures[0]);
    EXPECT_EQ(v.device->liveTextureBytes(), v.textureBytes / 2);
}

TEST(KeptCopies, ShareABudgetOfThreeScreensAndTheRestIsStretchedEachFrame) {
    // Twelve pictures of 60 × 60 pixels drawn in every frame: 4.3 screens of copies would
    // be wanted; three are kept, and the others are drawn all the same.
    Scaled v(12);
    const std::size_t screen = Scaled::kW * Scaled::kH * 4;
    for (int f = 0; f < 10; ++f) {
        v.Frame(12, 60, f);
        EXPECT_LE(v.own(), 3 * screen + Scaled::kW * Scaled::kH * 4) << f;  // and one strip
    }
    EXPECT_GE(v.own(), 2 * screen);
    // The copies drawn least recently make room for new ones.
    Scaled w(12);
    for (int f = 0; f < 4; ++f) w.Frame(12, 60, f);
    for (int f = 0; f < 4; ++f) w.Frame(6, 40, f);  // six at a new scale; the old ones wait
    EXPECT_LE(w.own(), 3 * screen + Scaled::kW * Scaled::kH * 4);
}

}  // namespace
