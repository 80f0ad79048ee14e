// The camera's look in the real scene: the full-view and width fits, the pixel and capsule fits
// of pictures, the graze shake and the death zoom pulse, and both parallax backgrounds over a
// long climb.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Random.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/gameplay/BgParallax.h"
#include "game/gameplay/FlashGroundSpriteKod.h"
#include "game/gameplay/SpriteFitContent.h"
#include "game/gameplay/UltraParallax.h"
#include "tests/support/GameRun.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using runtest::GameRun;
using Fit = SpriteFitContent::SpriteFitContentType;

constexpr int kW = 360, kH = 780;  // the screen of runs that need no particular size

/// A picture of `size` world units that needs no texture to be measured.
engine::Sprite Picture(Vec2 size) {
    engine::Sprite s;
    s.texture = engine::TextureId{0, 1};
    s.size = size;
    return s;
}

engine::Node& Scratch(GameRun& g, const char* name) {
    return g.manager().node().CreateChild(name);
}

TEST(CameraFits, FullViewAndWidthFitsAgainstHandComputedScales) {
    GameRun g({.seed = 31, .width = 1080, .height = 1920});
    g.WaitMenu();
    // 1080 × 1920: size 5.4, aspect 0.5625, so the full view is (6.075 + 0.2, 10.8 + 0.2).
    const Vec2 full = CameraAspect::GetTamEkranSpriteBoyutu();
    EXPECT_FLOAT_EQ(full.x, 6.275f);
    EXPECT_FLOAT_EQ(full.y, 11.0f);

    struct Case {
        engine::SpriteDrawMode mode;
        Vec2 picture;
        Vec3 scaleBefore;
        Vec3 want;
    } cases[] = {
        // 6.275 / 2.56 = 2.45 → 2.5; 11 / 5.12 = 2.15 → 2.2.
        {engine::SpriteDrawMode::Simple, {2.56f, 5.12f}, {1, 1, 1}, {2.5f, 2.2f, 0}},
        // 6.275 / 7.2 = 0.872 → 0.9; 11 / 12.8 = 0.859 → 0.9.
        {engine::SpriteDrawMode::Simple, {7.2f, 12.8f}, {1, 1, 1}, {0.9f, 0.9f, 0}},
        // Sliced: the drawing size takes the view; the scale only rounds up to tenths.
        {engine::SpriteDrawMode::Sliced, {0.64f, 0.64f}, {1.23f, 0.77f, 1}, {1.3f, 0.8f, 0}},
        {engine::SpriteDrawMode::Tiled, {0.64f, 0.64f}, {1, 2, 1}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        engine::Node& n = Scratch(g, "full");
        n.SetLocalScale(c.scaleBefore);
        auto& r = n.AddComponent<engine::SpriteRenderer>();
        r.SetDrawMode(c.mode);
        r.SetSprite(Picture(c.picture));
        g.camera().SetSpriteTamEkranBoyutu(r);
        EXPECT_NEAR(n.localScale().x, c.want.x, 1e-5f) << c.picture.x;
        EXPECT_NEAR(n.localScale().y, c.want.y, 1e-5f) << c.picture.x;
        EXPECT_EQ(n.localScale().z, 0.0f);
        if (c.mode != engine::SpriteDrawMode::Simple) {
            EXPECT_EQ(r.size(), full);
        }
    }

    // Width fit: 6.275 / 4 up, and across 6.275 plus twice the graze shake's reach past the
    // margin (0.02) and 0.02 more, so the shaking camera never sees the tiles' sides.
    engine::Node& w = Scratch(g, "width");
    auto& wr = w.AddComponent<engine::SpriteRenderer>();
    wr.SetSprite(Picture({4.0f, 1.0f}));
    g.camera().CamSpriteTamEkranYatayFitScale(wr);
    EXPECT_FLOAT_EQ(w.localScale().x, 6.355f / 4);
    EXPECT_FLOAT_EQ(w.localScale().y, 1.56875f);
    EXPECT_EQ(w.localScale().z, 0.0f);
}

// The scene's full-screen pictures cover the whole view around the camera in both themes, on
// a tall phone and on a 16:9 one; the plain parallax tiles span the view's width.
TEST(CameraFits, FullScreenPicturesCoverTheViewInBothThemes) {
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2340}}) {
        GameRun g({.seed = 32,
                   .width = static_cast<int>(screen.x),
                   .height = static_cast<int>(screen.y)});
        g.WaitMenu();
        for (int theme : {1, 2}) {
            SCOPED_TRACE(testing::Message() << screen.y << " theme " << theme);
            if (theme == 2) g.Theme(2);
            engine::Camera& cam = *g.camera().cam;
            const float h = cam.orthographicSize(), w = h * cam.aspect();
            CameraAspect& ca = g.camera();
            for (engine::SpriteRenderer* r :
                 {ca.BG_Arenderer, ca.YandinBgSiyah, ca.flashGroundSpriteKod->flashSprite}) {
                SCOPED_TRACE(r->node().name());
                ASSERT_TRUE(static_cast<bool>(r->sprite()));
                const Vec2 drawn{r->drawnSize().x * r->node().localScale().x,
                                 r->drawnSize().y * r->node().localScale().y};
                EXPECT_GE(drawn.x, 2 * w);
                EXPECT_GE(drawn.y, 2 * h);
                EXPECT_LT(drawn.x, 2 * w + 1.0f);
                EXPECT_LT(drawn.y, 2 * h + 1.0f);
                EXPECT_NEAR(r->node().position().x, cam.node().position().x, 1e-4f);
                EXPECT_NEAR(r->node().position().y, cam.node().position().y, 1e-4f);
            }
            BgParallax& tiles = *ca.parallaxErisim;
            for (engine::SpriteRenderer* t : tiles.bgBtransform) {
                EXPECT_EQ(t->node().activeSelf(), theme == 1);
                if (theme == 1) {
                    // Wider than the view by more than the graze shake on each side.
                    const float across = t->drawnSize().x * t->node().localScale().x;
                    EXPECT_GT(across, 2 * (w + CameraAspect::kShakeX));
                    EXPECT_LT(across, 2 * w + 0.5f);
                }
            }
        }
    }
}

TEST(CameraFits, PixelFitTypesAndTheCapsuleFit) {
    GameRun g({.seed = 33, .width = kW, .height = kH});
    g.WaitMenu();
    struct Case {
        const char* name;
        Fit type;
        Vec2 picture;  // world units
        Vec2 target;   // pixels
        Vec2 scale;
    } cases[] = {
        {"full", Fit::TamFit, {0.4f, 0.8f}, {60, 100}, {1.5f, 1.25f}},
        {"vertical", Fit::DikeyFitMaxWidth, {0.4f, 0.8f}, {60, 100}, {1.5f, 1.25f}},
        // A wide picture whose width fit (2) would be taller than the target: the height is
        // limited, the width is not.
        {"wide", Fit::YatayFitMaxHeight, {0.8f, 0.4f}, {160, 40}, {2.0f, 1.0f}},
        // The width fit fits under the height: kept in both axes.
        {"under", Fit::YatayFitMaxHeight, {0.8f, 0.4f}, {80, 100}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node& n = Scratch(g, "fit");
        engine::Node& pic = n.CreateChild("pic");
        pic.SetLocalPosition({0.3f, 0, 0});
        auto& fit = n.AddComponent<SpriteFitContent>();
        fit.spriteView = &pic.AddComponent<engine::SpriteRenderer>();
        fit.spriteView->SetSprite(Picture(c.picture));
        fit.spriteFitContentType = c.type;
        fit._targetWidth = c.target.x;
        fit._targetHeight = c.target.y;
        fit.SpriteFitSizePixel(false);
        EXPECT_FLOAT_EQ(n.localScale().x, c.scale.x);
        EXPECT_FLOAT_EQ(n.localScale().y, c.scale.y);
        EXPECT_EQ(n.localScale().z, 0.0f);
        EXPECT_EQ(pic.localPosition().y, 0.0f);
        EXPECT_FLOAT_EQ(fit.spriteExtentsY(), c.picture.y * 0.5f);
        // With the pivot the picture stands on the node's origin; x is kept.
        fit.SpriteFitSizePixel(true);
        EXPECT_FLOAT_EQ(pic.localPosition().y, c.picture.y * 0.5f);
        EXPECT_FLOAT_EQ(pic.localPosition().x, 0.3f);
        // The capsule takes the fitted size and the fitted picture's centre.
        auto& capsule = n.AddComponent<engine::CapsuleCollider>();
        fit.SpriteFitSizeCapsuleCollider(capsule);
        EXPECT_FLOAT_EQ(capsule.size().x, c.picture.x * c.scale.x);
        EXPECT_FLOAT_EQ(capsule.size().y, c.picture.y * c.scale.y);
        EXPECT_FLOAT_EQ(capsule.offset().x, 0.0f);
        EXPECT_FLOAT_EQ(capsule.offset().y, c.picture.y * 0.5f * c.scale.y);
    }
    // The target capture reads the fitted size back in pixels.
    engine::Node& n = Scratch(g, "capture");
    auto& fit = n.AddComponent<SpriteFitContent>();
    fit.spriteView = &n.AddComponent<engine::SpriteRenderer>();
    fit.spriteView->SetSprite(Picture({0.4f, 0.8f}));
    n.SetLocalScale({2, 0.5f, 1});
    fit.GetFitWIDTH_HEIGHT();
    EXPECT_FLOAT_EQ(fit.targetWidth(), 80.0f);
    EXPECT_FLOAT_EQ(fit.targetHeight(), 40.0f);
    // The character is fitted this way in the scene: its picture fills its target box.
    const SpriteFitContent& player = *g.player().spriteFitContent;
    const engine::SpriteRenderer& view = *player.spriteView;
    EXPECT_NEAR(view.drawnSize().x * player.fitContentLocalScale().x * 100, player.targetWidth(),
                0.01f);
}

TEST(CameraShakes, AShakeDuringAShakeRestartsIt) {
    GameRun g({.seed = 34, .width = kW, .height = kH});
    g.WaitMenu();
    engine::Node& cam = g.camera().node();
    g.camera().CameraShake();
    g.Frames(9);  // 0.15 s: on the way back
    ASSERT_LT(cam.position().x, -0.01f);
    g.camera().CameraShake();
    // From the restart: out to -0.12 and back in 0.2 s, ending where it began.
    float furthest = 0;
    int back = -1;
    for (int f = 1; f <= 20 && back < 0; ++f) {
        g.Frames(1);
        furthest = std::min(furthest, cam.position().x);
        if (cam.position().x == 0.0f) back = f;
    }
    EXPECT_NEAR(furthest, -0.12f, 0.01f);
    EXPECT_GE(back, 11);
    EXPECT_LE(back, 13);
    // Made once and kept: a later shake plays again.
    g.camera().CameraShake();
    g.Frames(6);
    EXPECT_NEAR(cam.position().x, -0.12f, 0.01f);
}

TEST(CameraShakes, TheDeathPulseFinishesARunningShakeFirst) {
    GameRun g({.seed = 35, .width = kW, .height = kH});
    g.StartRun();
    CameraAspect& ca = g.camera();
    engine::Node& cam = ca.node();
    const float size = ca.cam->orthographicSize();
    ca.CameraShake();
    g.Frames(4);
    ASSERT_LT(cam.position().x, -0.05f);
    g.manager().YANDIN();
    EXPECT_EQ(cam.position().x, 0.0f) << "the shake is at its end state at once";
    float smallest = size;
    for (int f = 0; f < 12; ++f) {
        g.Frames(1);
        smallest = std::min(smallest, ca.cam->orthographicSize());
        EXPECT_EQ(cam.position().x, 0.0f);
    }
    EXPECT_NEAR(smallest, size - 0.3f, 0.02f);
    EXPECT_FLOAT_EQ(ca.cam->orthographicSize(), size);
}

/// Follows the camera up (or down) by `step` until it has travelled `distance`, calling
/// `check` after every frame.
void Climb(GameRun& g, float step, float distance, const std::function<void()>& check) {
    CameraAspect& ca = g.camera();
    const float start = ca.node().position().y;
    while (std::fabs(ca.node().position().y - start) < distance) {
        ca.KameraTakipCalistir(ca.node().position().y + step, true);
        for (int f = 0; f < 600 && ca.kameraTakip(); ++f) {
            g.Frames(1);
            check();
            if (::testing::Test::HasFailure()) return;
        }
        if (step < 0) ca._kameraTakip = false;  // following only stops by itself going up
    }
}

TEST(Parallax, TheTwoTilesLeapfrogOverALongClimb) {
    GameRun g({.seed = 36, .width = 1080, .height = 1920});
    g.WaitMenu();
    BgParallax& p = *g.camera().parallaxErisim;
    engine::Node& cam = g.camera().node();
    const float L = p.length(), h = g.camera().cam->orthographicSize(), s = p.parallaxSpeed;
    ASSERT_GT(L, 2 * h) << "a tile is at least as tall as the view here";
    ASSERT_NEAR(
        p.bgBtransform[1]->node().localPosition().y - p.bgBtransform[0]->node().localPosition().y,
        L, 1e-4f);
    // The first tile starts with its bottom on the view's bottom edge.
    EXPECT_NEAR(p.bgBtransform[0]->node().localPosition().y - L / 2, cam.position().y - h, 1e-4f);

    int jumps = 0;
    std::vector<float> last{p.startPos(0), p.startPos(1)};
    auto check = [&] {
        const float c = cam.position().y;
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 2; ++i) {
            const float y = p.bgBtransform[static_cast<std::size_t>(i)]->node().localPosition().y;
            const float o = y - c;
            // Each tile rides at the parallax speed from its base, and never drifts more than
            // a tile from the camera (the upper tile starts half a tile higher than that when
            // a tile is taller than the view).
            const float fromBase = y - (s * c + last[static_cast<std::size_t>(i)]);
            ASSERT_NEAR(fromBase, 0.0f, 1e-3f);
            ASSERT_GE(o, -L - 0.5f);
            ASSERT_LE(o, std::max(L, 1.5f * L - h) + 0.5f);
            if (p.startPos(i) != last[static_cast<std::size_t>(i)]) {
                ++jumps;
                // It only jumps once it is wholly out of the view, by two tiles.
                ASSERT_NEAR(std::fabs(p.startPos(i) - last[static_cast<std::size_t>(i)]), 2 * L,
                            1e-3f);
                ASSERT_TRUE(o + L / 2 <= -h || o - L / 2 >= h)
                    << "jumped while visible at offset " << o;
            }
            last[static_cast<std::size_t>(i)] = p.startPos(i);
            lo = std::min(lo, o - L / 2);
            hi = std::max(hi, o + L / 2);
        }
        const float gap = std::fabs(p.bgBtransform[1]->node().localPosition().y -
                                    p.bgBtransform[0]->node().localPosition().y);
        ASSERT_NEAR(gap, L, 1e-3f);
        ASSERT_LE(lo, -h);
        ASSERT_GE(hi, h);
    };
    Climb(g, 6.0f, 160.0f, check);
    // 160 units of climb are 48 units of tile travel: about two jumps of each tile.
    EXPECT_GE(jumps, 3);
    const int up = jumps;
    Climb(g, -6.0f, 60.0f, check);
    EXPECT_GT(jumps, up) << "going down, the tiles jump back";
}

TEST(Parallax, TheScatteredPicturesWrapOneViewHeightOverALongClimb) {
    GameRun g({.seed = 37, .width = kW, .height = kH});
    g.WaitMenu();
    g.Theme(2);
    UltraParallax& u = *g.camera().testParallax;
    ASSERT_TRUE(u.built());
    for (engine::SpriteRenderer* t : g.camera().parallaxErisim->bgBtransform)
        EXPECT_FALSE(t->node().activeSelf());
    engine::Node& cam = g.camera().node();
    const float h = g.camera().cam->orthographicSize();
    const float c0 = cam.localPosition().y;

    // The layout comes from its own seed: the generator reseeded with it gives the first
    // picture's place and turn.
    EXPECT_GE(u.RandomSeed, 0);
    EXPECT_LE(u.RandomSeed, 9998);
    engine::Random again(static_cast<std::uint64_t>(u.RandomSeed));
    const BgItem& first = u.items()[0];
    EXPECT_FLOAT_EQ(first.bgTransform->localPosition().x, again.Range(-h / 2, h / 2));
    EXPECT_FLOAT_EQ(first.bgTransform->localPosition().y - c0, again.Range(-h, h));
    EXPECT_FLOAT_EQ(first.bgTransform->localEulerAngles().z, again.Range(0.0f, 360.0f));

    struct Seen {
        float x, lastOffset;
        int wraps;
    };
    std::vector<Seen> seen;
    for (const BgItem& it : u.items()) {
        ASSERT_NE(it.bgTransform, nullptr);
        EXPECT_GE(it.bgLocalScale, 0.5f);
        EXPECT_LE(it.bgLocalScale, 1.0f);
        EXPECT_FLOAT_EQ(it.parallaxSpeed, 1.4f - it.bgLocalScale);
        EXPECT_FLOAT_EQ(it.bgTransform->localScale().x, it.bgLocalScale);
        EXPECT_LE(std::fabs(it.bgTransform->localPosition().x), h / 2);
        const float o = it.bgTransform->localPosition().y - c0;
        EXPECT_LE(std::fabs(o), h);
        seen.push_back({it.bgTransform->localPosition().x, o, 0});
    }
    ASSERT_EQ(seen.size(), 20u);

    auto check = [&] {
        const float c = cam.position().y;
        for (std::size_t k = 0; k < seen.size(); ++k) {
            const BgItem& it = u.items()[k];
            const float o = it.bgTransform->localPosition().y - c;
            ASSERT_EQ(it.bgTransform->localPosition().x, seen[k].x);
            // Between one view half-height below and above the camera centre (drawn once just
            // past it on the frame it wraps).
            ASSERT_GE(o, -h - 0.3f);
            ASSERT_LE(o, h + 0.3f);
            if (std::fabs(o - seen[k].lastOffset) > h) {
                ++seen[k].wraps;
                ASSERT_NEAR(std::fabs(o - seen[k].lastOffset), 2 * h, 0.3f);
            }
            seen[k].lastOffset = o;
        }
    };
    Climb(g, 6.0f, 200.0f, check);
    // Even the slowest-wrapping picture (speed 0.9) falls 20 units behind: more than a view.
    for (const Seen& s : seen) EXPECT_GE(s.wraps, 1);

    // Back to a theme with tiles: the pictures go and the tiles are driven again.
    g.Theme(1);
    EXPECT_FALSE(u.built());
    g.Frames(1);
    EXPECT_EQ(u.node().childCount(), 0u);
    for (engine::SpriteRenderer* t : g.camera().parallaxErisim->bgBtransform)
        EXPECT_TRUE(t->node().activeSelf());
}

}  // namespace
