// The gallery drawn by SDL's software renderer at a fixed size, compared with a stored PNG.
// Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the reference after an intended change of look.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "game/layout/GalleryScene.h"

namespace {

using namespace engine;

// Fraction of pixels whose largest channel difference exceeds `threshold`.
double DifferingFraction(SDL_Surface* a, SDL_Surface* b, int threshold) {
    long differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Uint32 pa = static_cast<Uint32*>(a->pixels)[y * (a->pitch / 4) + x];
            Uint32 pb = static_cast<Uint32*>(b->pixels)[y * (b->pitch / 4) + x];
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF)));
            if (worst > threshold) ++differing;
        }
    return static_cast<double>(differing) / (a->w * a->h);
}

TEST(GalleryScreenshot, MatchesTheReferenceWithinTolerance) {
    const std::string reference = std::string(YORUNGE_TEST_DATA) + "/render/gallery_270x480.png";
    const std::string actualPath = reference + ".actual";
    AppOptions o;
    o.headless = true;
    o.width = 270;
    o.height = 480;
    o.screenshot = actualPath;  // asks for the software renderer
    {
        App app(o);
        InstallPlatform(app, o);
        RenderSystem& rs = *app.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs.device().draws());
        yorunge::RegisterGalleryScene(app);
        app.scenes().LoadSceneAsync(yorunge::kGallerySceneName);
        for (int i = 0; i < 30; ++i) app.RunFrame();
        EXPECT_EQ(rs.framesDrawn(), 0) << "headless runs draw only the screenshot";
        ASSERT_TRUE(rs.SaveScreenshot(actualPath));
        EXPECT_GT(rs.drawOrder().size(), 20u);
    }
    if (std::getenv("YORUNGE_UPDATE_REFERENCES")) std::filesystem::copy_file(actualPath, reference, std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* want = IMG_Load(reference.c_str());
    ASSERT_NE(want, nullptr) << "no reference " << reference << "; the frame is in " << actualPath;
    SDL_Surface* got = IMG_Load(actualPath.c_str());
    ASSERT_NE(got, nullptr);
    SDL_Surface* a = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(got, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    // Small differences in font hinting or rasteriser rounding pass; a missing sprite, text or
    // a wrong order does not.
    double fraction = DifferingFraction(a, b, 48);
    EXPECT_LT(fraction, 0.01) << "see " << actualPath;
    if (fraction < 0.01) std::filesystem::remove(actualPath);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
}

}  // namespace
