// The software device's shortcuts must leave the picture as it was: a frame that begins as the
// frames before it did gets that beginning from a kept picture (and draws it again once any of
// it changes), and stretched pieces of a texture (filled when of one colour, bands of filled
// rows when each row is, scaled once otherwise) look as SDL's own stretched blit of them does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/SdlRenderDevice.h"

namespace {

using namespace engine;

constexpr int kW = 120, kH = 160;

SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A picture whose every pixel differs from its neighbours': reuse or a shifted copy shows.
SDL_Surface* Gradient(int w, int h, Uint8 blue) {
    SDL_Surface* s = NewSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
                0xFF000000u | static_cast<Uint32>(x * 2 % 256) << 16 |
                static_cast<Uint32>(y * 3 % 256) << 8 | blue;
    return s;
}

// An upright quad from (x0, y0) to (x1, y1) in output pixels with texture corners (u0, v0) to
// (u1, v1).
void Quad(RenderDevice& d, TextureId t, float x0, float y0, float x1, float y1, Rgba8 c,
          BlendMode blend = BlendMode::Alpha, float u0 = 0, float v0 = 0, float u1 = 1,
          float v1 = 1) {
    const Vertex v[4] = {{{x0, y1}, c, {u0, v1}},
                         {{x1, y1}, c, {u1, v1}},
                         {{x1, y0}, c, {u1, v0}},
                         {{x0, y0}, c, {u0, v0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    d.Draw(t, v, idx, blend);
}

std::vector<Uint32> Pixels(RenderDevice& d) {
    SDL_Surface* s = d.ReadPixels();
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFFu);
    SDL_FreeSurface(s);
    return out;
}

// The scene under a screen (an opaque sky and a dimming layer over all of it), then the
// screen's moving part at `x`.
void Frame(SdlRenderDevice& d, TextureId sky, Rgba8 dim, float x) {
    d.Begin(Color::Black());
    d.SetDrawArea({0, 0, kW, kH});
    Quad(d, sky, 0, 0, kW, kH, {255, 255, 255, 255}, BlendMode::Opaque);
    Quad(d, {}, 0, 0, kW, kH, dim);
    Quad(d, {}, x, 40, x + 30, 70, {250, 200, 40, 255});
    d.Finish();
}

TEST(FrameReuse, AnUnchangedBeginningComesFromItsPictureUntilAnythingInItChanges) {
    auto device = SdlRenderDevice::Software({kW, kH});
    auto fresh = [](TextureId (*make)(RenderDevice&), Rgba8 dim, float x) {
        auto d = SdlRenderDevice::Software({kW, kH});
        Frame(*d, make(*d), dim, x);
        return Pixels(*d);
    };
    auto skyOf = [](RenderDevice& d) {
        SDL_Surface* s = Gradient(kW, kH, 90);
        TextureId t = d.CreateTexture(*s);
        SDL_FreeSurface(s);
        return t;
    };
    const TextureId sky = skyOf(*device);
    const Rgba8 dim{11, 13, 38, 199};

    Frame(*device, sky, dim, 10);
    EXPECT_EQ(device->lastFrameReused(), 0);
    // From the second frame the sky and the dimming layer stand still: only the part on top
    // is drawn again, wherever it moves, and the picture is what drawing it all would give.
    for (float x : {20.0f, 35.0f, 50.0f}) {
        Frame(*device, sky, dim, x);
        EXPECT_EQ(device->lastFrameReused(), 3) << x;  // the area and the two layers
        EXPECT_EQ(Pixels(*device), fresh(skyOf, dim, x)) << x;
    }
    EXPECT_TRUE(device->holdsReusedPicture());

    // A change under the screen draws everything again, and the new look is kept next.
    const Rgba8 lighter{11, 13, 38, 120};
    Frame(*device, sky, lighter, 50);
    EXPECT_EQ(device->lastFrameReused(), 0);
    EXPECT_EQ(Pixels(*device), fresh(skyOf, lighter, 50));
    Frame(*device, sky, lighter, 60);
    EXPECT_EQ(device->lastFrameReused(), 3);
    EXPECT_EQ(Pixels(*device), fresh(skyOf, lighter, 60));

    // A new picture in place of the sky (a theme change makes new textures) is a change too.
    device->DestroyTexture(sky);
    auto otherSky = [](RenderDevice& d) {
        SDL_Surface* s = Gradient(kW, kH, 200);
        TextureId t = d.CreateTexture(*s);
        SDL_FreeSurface(s);
        return t;
    };
    const TextureId sky2 = otherSky(*device);
    Frame(*device, sky2, lighter, 60);
    EXPECT_EQ(device->lastFrameReused(), 0);
    EXPECT_EQ(Pixels(*device), fresh(otherSky, lighter, 60));

    // A picture unused for half a second gives its memory back.
    for (int i = 0; i < 40; ++i) {
        device->Begin(Color::Black());
        Quad(*device, {}, static_cast<float>(i), 0, 50, 50, {1, 2, 3, 255});
        device->Finish();
    }
    EXPECT_FALSE(device->holdsReusedPicture());
}

// Largest channel difference between two frames.
int Worst(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 0xFF) -
                                             static_cast<int>((b[i] >> shift) & 0xFF)));
    return worst;
}

TEST(StretchedPieces, LookAsSdlsOwnStretchedBlitOfThemInEveryFrame) {
    // A 24 × 16 texture: one translucent colour, a gradient both ways, and rows of one colour
    // each (as the middle of a panel sliced at its sides), 8 texels wide each.
    SDL_Surface* tex = NewSurface(24, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            static_cast<Uint32*>(tex->pixels)[y * (tex->pitch / 4) + x] =
                x < 8    ? 0xC0C86432u
                : x < 16 ? 0xFF000000u | static_cast<Uint32>(x * 15) << 16 |
                               static_cast<Uint32>(y * 15) << 8 | 0x40u
                         : static_cast<Uint32>(0x80 + y * 8) << 24 |
                               static_cast<Uint32>(y * 15) << 16 | 0x2050u;
    struct Case {
        float u0, u1;
        Rgba8 tint;
    };
    const Case cases[] = {
        {0.0f / 3, 1.0f / 3, {255, 255, 255, 255}},  // one colour: a filled rectangle
        {0.0f / 3, 1.0f / 3, {128, 200, 255, 90}},   // tinted and faded
        {1.0f / 3, 2.0f / 3, {255, 255, 255, 255}},  // a gradient: scaled once, then copied
        {1.0f / 3, 2.0f / 3, {60, 255, 180, 140}},
        {2.0f / 3, 3.0f / 3, {255, 255, 255, 255}},  // rows of one colour: bands of fills
        {2.0f / 3, 3.0f / 3, {200, 120, 255, 170}},
    };
    for (const Case& c : cases) {
        // SDL alone: the background, then the piece stretched by its own blitter.
        SDL_Surface* target = NewSurface(kW, kH);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        SDL_Surface* sky = Gradient(kW, kH, 90);
        SDL_Texture* skyT = SDL_CreateTextureFromSurface(sdl, sky);
        SDL_Texture* pieceT = SDL_CreateTextureFromSurface(sdl, tex);
        SDL_SetTextureBlendMode(skyT, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(pieceT, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pieceT, SDL_ScaleModeLinear);
        SDL_RenderCopy(sdl, skyT, nullptr, nullptr);
        SDL_SetTextureColorMod(pieceT, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(pieceT, c.tint.a);
        const SDL_Rect src{static_cast<int>(std::lround(c.u0 * 24)), 0, 8, 16},
            dst{10, 20, 90, 110};
        SDL_RenderCopy(sdl, pieceT, &src, &dst);
        std::vector<Uint32> expected;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                expected.push_back(
                    static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x] & 0xFFFFFFu);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);

        auto device = SdlRenderDevice::Software({kW, kH});
        const TextureId skyId = device->CreateTexture(*sky), pieceId = device->CreateTexture(*tex);
        SDL_FreeSurface(sky);
        // The first frame, the later ones, and one after the kept picture of the sky.
        for (int frame = 0; frame < 3; ++frame) {
            device->Begin(Color::Black());
            Quad(*device, skyId, 0, 0, kW, kH, {255, 255, 255, 255}, BlendMode::Opaque);
            Quad(*device, pieceId, 10, 20, 100, 130, c.tint, BlendMode::Alpha, c.u0, 0, c.u1, 1);
            EXPECT_LE(Worst(Pixels(*device), expected), 2)
                << "u0 " << c.u0 << " alpha " << int(c.tint.a) << " frame " << frame;
        }
    }
    SDL_FreeSurface(tex);
}

}  // namespace
