// The gallery's UI page drawn by SDL's software renderer at a fixed size, compared with a
// stored PNG. Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the reference after an intended
// change of look. The page is drawn in plain colours, so the sprites being redrawn does not
// move the reference.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "game/layout/GalleryUi.h"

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

TEST(GalleryUiScreenshot, MatchesTheReferenceWithinTolerance) {
    const std::string reference = std::string(YORUNGE_TEST_DATA) + "/ui/gallery_ui_360x640.png";
    const std::string actualPath = reference + ".actual";
    AppOptions o;
    o.headless = true;
    o.width = 360;
    o.height = 640;
    o.screenshot = actualPath;  // asks for the software renderer
    {
        App app(o);
        InstallPlatform(app, o);
        RenderSystem& rs = *app.GetSystem<RenderSystem>();
        ASSERT_TRUE(rs.device().draws());
        Scene& scene = app.scenes().CreateScene("gallery-ui");
        scene.CreateNode("Main Camera").AddComponent<Camera>().SetBackgroundColor(Color::Hex(0x1B1F3B));
        Node& page = yorunge::BuildGalleryUiPage(scene);
        for (int i = 0; i < 5; ++i) app.RunFrame();
        // The list is scrolled part way so that its clipping shows at both edges.
        ScrollView* scroll = page.GetComponentInChildren<ScrollView>();
        ASSERT_NE(scroll, nullptr);
        scroll->SetNormalizedPosition(0.7f);
        app.RunFrame();
        ASSERT_TRUE(rs.SaveScreenshot(actualPath));
    }
    if (std::getenv("YORUNGE_UPDATE_REFERENCES"))
        std::filesystem::copy_file(actualPath, reference, std::filesystem::copy_options::overwrite_existing);

    SDL_Surface* want = IMG_Load(reference.c_str());
    ASSERT_NE(want, nullptr) << "no reference " << reference << "; the frame is in " << actualPath;
    SDL_Surface* got = IMG_Load(actualPath.c_str());
    ASSERT_NE(got, nullptr);
    SDL_Surface* a = SDL_ConvertSurfaceFormat(want, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(got, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    // Font hinting and rasteriser rounding pass; a missing control, fill or clip does not.
    double fraction = DifferingFraction(a, b, 48);
    EXPECT_LT(fraction, 0.01) << "see " << actualPath;
    if (fraction < 0.01) std::filesystem::remove(actualPath);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
}

}  // namespace
