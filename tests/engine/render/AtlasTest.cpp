/*
 * Each test writes small SVG files into a temporary folder, builds an atlas from them and checks
 * what the atlas reports. Most go through Atlas::Load, which rasterises, packs and uploads in one
 * call; one splits this into AtlasImage::Build on a worker thread and Atlas::Create with the
 * device. The headless device stands in for a real renderer and counts live textures, so uploads
 * and frees can be checked without a window. Failed files, a missing folder and a released atlas
 * all end in the same place: lookups answer a sprite that tests false.
 */
#include <gtest/gtest.h>

#include <future>

#include "engine/app/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;
using rendertest::RectSvg;
using rendertest::TempFolder;

// Texture coordinates are fractions of the texture, so multiplying by its size gives texels back.
// Rounding matters because a float product can land just under a whole number: 199.99998 must
// count as 200, where a plain cast would give 199.
SDL_Rect PixelRect(const Sprite& s, PixelSize tex) {
    return {static_cast<int>(std::lround(s.u0 * tex.width)),
            static_cast<int>(std::lround(s.v0 * tex.height)),
            static_cast<int>(std::lround((s.u1 - s.u0) * tex.width)),
            static_cast<int>(std::lround((s.v1 - s.v0) * tex.height))};
}

TEST(Atlas, LooksUpSpritesByFileNameAndAnswersMissingForOthers) {
    TempFolder dir;
    dir.Write("wide.svg", RectSvg(100, 50, "#ff0000"));
    // The slice reads left, bottom, right, top in source pixels. At 100 source pixels a world
    // unit, 10 5 20 15 becomes 0.10, 0.05, 0.20, 0.15, whatever the raster density.
    dir.Write("button.svg", RectSvg(60, 40, "#00ff00", "data-slice=\"10 5 20 15\""));
    dir.Write("readme.txt", "not a sprite");
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Load({.folder = dir.path(), .pixelDensity = 2}, device);

    EXPECT_EQ(atlas->names(), (std::vector<std::string>{"button", "wide"}));
    Sprite wide = atlas->Find("wide");
    ASSERT_TRUE(wide);
    // World size is independent of the raster density; the raster is twice the source.
    EXPECT_FLOAT_EQ(wide.size.x, 1.0f);
    EXPECT_FLOAT_EQ(wide.size.y, 0.5f);
    SDL_Rect r = PixelRect(wide, atlas->textureSize());
    EXPECT_EQ(r.w, 200);
    EXPECT_EQ(r.h, 100);
    Sprite button = atlas->Find("button");
    EXPECT_NEAR(button.border.left, 0.10f, 1e-6f);
    EXPECT_NEAR(button.border.bottom, 0.05f, 1e-6f);
    EXPECT_NEAR(button.border.right, 0.20f, 1e-6f);
    EXPECT_NEAR(button.border.top, 0.15f, 1e-6f);
    EXPECT_NE(button.mask, button.texture);

    // Sprites are keyed by file name without the extension, so the full file name finds nothing.
    EXPECT_FALSE(atlas->Find("wide.svg"));
    EXPECT_FALSE(atlas->Find("nothing"));
    EXPECT_FALSE(atlas->Contains("readme"));
}

TEST(Atlas, ABrokenFileIsLoggedByNameAndTheRestStillLoads) {
    TempFolder dir;
    dir.Write("good.svg", RectSvg(40, 40, "#0000ff"));
    dir.Write("broken.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect x=\"0\"");
    dir.Write("empty.svg", "");
    HeadlessRenderDevice device({450, 800});
    // Set up before the load, since the messages checked below are logged during it.
    LogCapture log;
    auto atlas = Atlas::Load({.folder = dir.path()}, device);

    EXPECT_TRUE(atlas->Find("good"));
    EXPECT_FALSE(atlas->Find("broken"));
    // Failures keep the extension, unlike names(), and a zero-byte file counts as one.
    EXPECT_EQ(atlas->failures(), (std::vector<std::string>{"broken.svg", "empty.svg"}));
    EXPECT_TRUE(log.Contains("broken.svg"));
    EXPECT_TRUE(log.Contains("empty.svg"));
}

TEST(Atlas, AMissingFolderGivesAnEmptyAtlasAndALogLine) {
    HeadlessRenderDevice device({450, 800});
    LogCapture log;
    auto atlas = Atlas::Load({.folder = "/nonexistent/yorunge/atlas"}, device);
    EXPECT_TRUE(atlas->names().empty());
    EXPECT_FALSE(atlas->Find("anything"));
    EXPECT_TRUE(log.Contains("/nonexistent/yorunge/atlas"));
}

TEST(Atlas, PacksManySizesWithoutOverlapInsideTheTexture) {
    TempFolder dir;
    // The fixed seed repeats the same draws on every run; each side falls between 8 and 127
    // pixels.
    std::mt19937 rng(3);
    for (int i = 0; i < 40; ++i)
        dir.Write("s" + std::to_string(i) + ".svg",
                  RectSvg(8 + static_cast<int>(rng() % 120), 8 + static_cast<int>(rng() % 120),
                          "#ffffff"));
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Load({.folder = dir.path(), .padding = 2}, device);
    ASSERT_EQ(atlas->names().size(), 40u);
    PixelSize tex = atlas->textureSize();
    std::vector<SDL_Rect> rects;
    for (const auto& name : atlas->names()) {
        SDL_Rect r = PixelRect(atlas->Find(name), tex);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, tex.width);
        EXPECT_LE(r.y + r.h, tex.height);
        // Each rectangle is compared with those before it, so every pair is tested once. SDL does
        // not count a shared edge as an intersection.
        for (const SDL_Rect& o : rects) EXPECT_FALSE(SDL_HasIntersection(&r, &o)) << name;
        rects.push_back(r);
    }
}

TEST(Atlas, RasterisesOnAWorkerThreadAndKeepsThePixels) {
    TempFolder dir;
    dir.Write("red.svg", RectSvg(20, 20, "#ff0000"));
    dir.Write("blue.svg", RectSvg(30, 10, "#0000ff"));
    // Building takes no device, so it can run off the main thread. get() waits for the result,
    // which keeps the folder captured by reference alive throughout.
    AtlasImage image = std::async(std::launch::async, [&] {
                           return AtlasImage::Build({.folder = dir.path()});
                       }).get();
    ASSERT_EQ(image.entries().size(), 2u);
    for (const auto& e : image.entries()) {
        SDL_Surface* px = image.pixels();
        // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step from one row to
        // the next.
        Uint32 centre =
            static_cast<Uint32*>(px->pixels)[(e.rect.y + e.rect.height / 2) * (px->pitch / 4) +
                                             e.rect.x + e.rect.width / 2];
        EXPECT_EQ(centre, e.name == "red" ? 0xFFFF0000u : 0xFF0000FFu) << e.name;
    }
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Create(std::move(image), device);
    EXPECT_TRUE(atlas->Find("blue"));
}

TEST(Atlas, ReleaseFreesTheTexturesAndLaterLookupsAreMissing) {
    TempFolder dir;
    dir.Write("a.svg", RectSvg(20, 20, "#ff0000"));
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Load({.folder = dir.path()}, device);
    // This copy keeps the texture id past the release, so the device can still be asked about it.
    Sprite before = atlas->Find("a");
    EXPECT_EQ(device.liveTextureCount(), 2u);  // picture and silhouette
    atlas->Release();
    EXPECT_EQ(device.liveTextureCount(), 0u);
    EXPECT_FALSE(atlas->Find("a"));
    EXPECT_FALSE(device.IsAlive(before.texture));
}

}  // namespace
