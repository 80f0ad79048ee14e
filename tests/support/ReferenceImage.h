// Compares a drawn frame with a stored reference PNG within a tolerance, for the screenshot
// tests. Set YORUNGE_UPDATE_REFERENCES=1 to rewrite the reference from the frame after an
// intended change of look.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/App.h"

namespace testutil {

/// Where a frame that differs from `reference` (a file under tests/data) is left for a look:
/// the same path under the build folder's test-output/, ending in .actual.png. The source tree
/// is never written.
inline std::filesystem::path KeptFramePath(const std::filesystem::path& reference) {
    namespace fs = std::filesystem;
    fs::path kept = fs::path(YORUNGE_TEST_OUTPUT) / reference.lexically_relative(YORUNGE_TEST_DATA);
    kept.replace_extension(".actual.png");
    fs::create_directories(kept.parent_path());
    return kept;
}

/// Options for a headless App that draws with SDL's software renderer at `width` x `height`
/// pixels, so that its frames can be saved (the last one to `screenshot`) and compared.
inline engine::AppOptions PictureOptions(int width, int height, const std::string& screenshot) {
    engine::AppOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.screenshot = screenshot;  // asks for the software renderer
    return o;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// Fraction (0..1) of pixels whose largest colour channel differs by more than `tolerance`
/// (0..255). Both surfaces are ARGB8888 of the same size.
inline double DifferingFraction(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    long differing = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Uint32 pa = static_cast<const Uint32*>(a.pixels)[y * (a.pitch / 4) + x];
            const Uint32 pb = static_cast<const Uint32*>(b.pixels)[y * (b.pitch / 4) + x];
            int worst = 0;
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((pa >> shift) & 0xFF) -
                                                 static_cast<int>((pb >> shift) & 0xFF)));
            if (worst > tolerance) ++differing;
        }
    return static_cast<double>(differing) / (a.w * a.h);
}

/// How close a frame must be to its reference. The defaults let font hinting and rasteriser
/// rounding pass; a missing picture, text or control, or a wrong drawing order, does not.
struct ReferenceTolerance {
    /// Largest channel difference (0..255) that still counts a pixel as the same.
    int channel = 48;
    /// Fraction of differing pixels (0..1) below which the frame matches.
    double pixels = 0.01;
};

/// Expects the PNG at `frame` to match the PNG at `reference`. On a match `kept` is removed;
/// otherwise (or when there is no reference yet) the frame is left at `kept` for a look, copied
/// there unless `kept` is `frame` itself.
inline void ExpectMatchesReference(const std::filesystem::path& frame,
                                   const std::filesystem::path& reference,
                                   const std::filesystem::path& kept,
                                   ReferenceTolerance tolerance = {}) {
    namespace fs = std::filesystem;
    if (std::getenv("YORUNGE_UPDATE_REFERENCES")) {
        fs::create_directories(reference.parent_path());
        fs::copy_file(frame, reference, fs::copy_options::overwrite_existing);
    }
    auto keep = [&] {
        if (kept != frame) fs::copy_file(frame, kept, fs::copy_options::overwrite_existing);
    };
    const SurfacePtr want(IMG_Load(reference.c_str()));
    if (!want) keep();
    ASSERT_NE(want, nullptr) << "no reference " << reference << "; the frame is in " << kept;
    const SurfacePtr got(IMG_Load(frame.c_str()));
    ASSERT_NE(got, nullptr) << "cannot read the frame " << frame;
    const SurfacePtr a(SDL_ConvertSurfaceFormat(want.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    const SurfacePtr b(SDL_ConvertSurfaceFormat(got.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    if (a->w != b->w || a->h != b->h) keep();
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    const double fraction = DifferingFraction(*a, *b, tolerance.channel);
    EXPECT_LT(fraction, tolerance.pixels) << "see " << kept;
    if (fraction < tolerance.pixels)
        fs::remove(kept);
    else
        keep();
}

}  // namespace testutil
