// Work the renderer leaves out without changing the picture: pictures in textures of their
// own, only their visible parts drawn, opaque pictures unblended over a skipped clear, and
// sprites outside the view or fully transparent not sent at all.
#include <gtest/gtest.h>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "tests/engine/render/RenderFixtures.h"

namespace {

using namespace engine;
using rendertest::RectSvg;
using rendertest::TempFolder;

// 200 × 200 source pixels, transparent but for two small squares in opposite corners.
std::string SparseSvg() {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
           "<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
           "<rect x=\"150\" y=\"160\" width=\"30\" height=\"25\" fill=\"#00ff00\" "
           "fill-opacity=\"0.5\"/></svg>";
}

TEST(AtlasPictures, BigPicturesGetTheirOwnTextureWithoutSilhouetteAndSmallOnesArePacked) {
    TempFolder dir;
    dir.Write("sky.svg", RectSvg(200, 300, "#3366ff"));
    dir.Write("sparse.svg", SparseSvg());
    dir.Write("coin.svg", RectSvg(20, 20, "#ffcc00"));
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Load({.folder = dir.path(), .pictureSide = 100}, device);

    const Sprite sky = atlas->Find("sky"), sparse = atlas->Find("sparse"),
                 coin = atlas->Find("coin");
    ASSERT_TRUE(sky && sparse && coin);
    EXPECT_NE(sky.texture, atlas->texture());
    EXPECT_NE(sky.texture, sparse.texture);
    EXPECT_EQ(device.TextureSize(sky.texture), (PixelSize{200, 300}));  // exactly its size
    EXPECT_FALSE(sky.mask);
    EXPECT_EQ(coin.texture, atlas->texture());
    EXPECT_TRUE(coin.mask);
    // Opaque is known per sprite; visible parts only where they save something.
    EXPECT_TRUE(sky.opaque);
    EXPECT_TRUE(coin.opaque);
    EXPECT_FALSE(sparse.opaque);
    EXPECT_FALSE(sky.parts);
    ASSERT_TRUE(sparse.parts);
    double area = 0;
    for (const Rect& p : *sparse.parts) area += p.width * p.height;
    // The two squares and two texels around each, not the 16-texel cells they fall in; the
    // green one starts on a cell's edge, and a part never reaches into the cells beside it.
    EXPECT_NEAR(area, (24.0 * 24 + 34.0 * 27) / (200 * 200), 1e-6);
    EXPECT_EQ(atlas->textureBytes(), device.liveTextureBytes());

    atlas->Release();
    EXPECT_EQ(device.liveTextureCount(), 0u);
    EXPECT_FALSE(atlas->Find("sky"));
    EXPECT_FALSE(device.IsAlive(sky.texture));
}

TEST(AtlasPictures, SoftPicturesRasterAtTheirFractionAndKeepTheirWorldSize) {
    TempFolder dir;
    dir.Write("glow.svg", RectSvg(400, 200, "#ffffff", "data-raster-scale=\"0.25\""));
    dir.Write("bad.svg", RectSvg(400, 200, "#ffffff", "data-raster-scale=\"7\""));  // ignored
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Load({.folder = dir.path(), .pixelDensity = 2, .pictureSide = 1}, device);
    EXPECT_EQ(device.TextureSize(atlas->Find("glow").texture), (PixelSize{200, 100}));
    EXPECT_EQ(device.TextureSize(atlas->Find("bad").texture), (PixelSize{800, 400}));
    EXPECT_FLOAT_EQ(atlas->Find("glow").size.x, 4.0f);
}

// A sky of 720 × 1280 at 0.585 raster pixels a source pixel is 421 × 749 pixels whose last row
// is only partly covered: it still counts as opaque (and is drawn unblended), its edge pixels
// taking full alpha, while a picture with a real transparent margin stays blended.
TEST(AtlasPictures, APictureFillingItsCanvasIsOpaqueThoughItsLastRowIsPartlyCovered) {
    TempFolder dir;
    dir.Write("sky.svg", RectSvg(720, 1280, "#7b5cbf", "data-raster-scale=\"0.25\""));
    dir.Write("framed.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" "
              "height=\"1280\"><rect x=\"8\" y=\"8\" width=\"704\" "
              "height=\"1264\" fill=\"#7b5cbf\"/></svg>");
    const AtlasImage image =
        AtlasImage::Build({.folder = dir.path(), .pixelDensity = 2.34f, .pictureSide = 100});
    ASSERT_EQ(image.entries().size(), 2u);
    for (const AtlasImage::Entry& e : image.entries()) {
        SCOPED_TRACE(e.name);
        ASSERT_GE(e.picture, 0);
        const SDL_Surface& px = *image.pictures()[static_cast<std::size_t>(e.picture)];
        const auto alpha = [&px](int x, int y) {
            return static_cast<const Uint32*>(px.pixels)[y * px.pitch / 4 + x] >> 24;
        };
        if (e.name == "sky") {
            EXPECT_EQ(px.w, 421);
            EXPECT_EQ(px.h, 749);
            EXPECT_TRUE(e.opaque);
            EXPECT_TRUE(e.soft);
            for (int x = 0; x < px.w; x += 20) EXPECT_EQ(alpha(x, px.h - 1), 255u);
        } else {
            EXPECT_FALSE(e.opaque);
            EXPECT_FALSE(e.soft);
            EXPECT_EQ(alpha(0, 0), 0u);
        }
    }
}

TEST(AtlasPictures, WithoutSilhouettesThePackedAtlasIsOneTexture) {
    TempFolder dir;
    dir.Write("a.svg", RectSvg(20, 20, "#ff0000"));
    HeadlessRenderDevice device({450, 800});
    auto atlas = Atlas::Load({.folder = dir.path(), .silhouettes = false}, device);
    EXPECT_TRUE(atlas->Find("a"));
    EXPECT_FALSE(atlas->Find("a").mask);
    EXPECT_EQ(device.liveTextureCount(), 1u);
}

// A 100 × 100 pixel view of a 2 × 2 world square on the software renderer.
struct View {
    explicit View(const std::string& folder, int pictureSide, std::vector<std::string> flashes = {})
        : screen(100, 100) {
        atlas = Atlas::Load(
            {.folder = folder, .pictureSide = pictureSide, .flashes = std::move(flashes)},
            screen.render->device());
        scene = &screen.app.scenes().CreateScene("view");
        auto& cam = scene->CreateNode("camera").AddComponent<Camera>();
        cam.SetOrthographicSize(1);
        cam.SetBackgroundColor(Color::Hex(0x102030));
    }
    SpriteRenderer& Add(const char* name) {
        auto& sr = scene->CreateNode(name).AddComponent<SpriteRenderer>();
        sr.SetSprite(atlas->Find(name));
        return sr;
    }
    SDL_Surface* Frame() {
        screen.render->Draw();
        return screen.render->device().ReadPixels();
    }
    rendertest::SoftwareApp screen;
    std::unique_ptr<Atlas> atlas;
    Scene* scene = nullptr;
};

// A flash drawn from a silhouette of the flashing sprites alone: the same pixels as from a
// silhouette of the whole atlas, in a texture no bigger than those sprites need.
TEST(AtlasPictures, OnlyTheSpritesThatFlashGetASilhouetteAndTheyFlashAsBefore) {
    TempFolder dir;
    dir.Write("daire_sparse.svg", SparseSvg());
    dir.Write("backdrop.svg", RectSvg(300, 280, "#3366ff"));
    dir.Write("coin.svg", RectSvg(60, 40, "#ffcc00"));
    auto frame = [&](std::vector<std::string> flashes, float flash) {
        View v(dir.path(), 0, std::move(flashes));
        SpriteRenderer& sr = v.Add("daire_sparse");
        sr.SetFlashAmount(flash);
        sr.SetColor({1, 1, 1, 0.8f});
        sr.node().SetLocalEulerAngles({0, 0, 30});
        v.Add("coin").node().SetLocalPosition({0.5f, -0.5f, 0});
        SDL_Surface* s = v.Frame();
        std::vector<Uint32> px(static_cast<Uint32*>(s->pixels),
                               static_cast<Uint32*>(s->pixels) + s->w * s->h);
        SDL_FreeSurface(s);
        return px;
    };
    for (float flash : {0.35f, 1.0f}) {
        SCOPED_TRACE(flash);
        EXPECT_EQ(frame({"daire_"}, flash), frame({}, flash));
        EXPECT_NE(frame({"daire_"}, flash), frame({"daire_"}, 0.0f));
    }

    HeadlessRenderDevice device({450, 800});
    auto atlas =
        Atlas::Load({.folder = dir.path(), .pictureSide = 0, .flashes = {"daire_"}}, device);
    const Sprite planet = atlas->Find("daire_sparse");
    ASSERT_TRUE(planet.mask);
    EXPECT_FALSE(atlas->Find("coin").mask);
    EXPECT_FALSE(atlas->Find("backdrop").mask);
    EXPECT_EQ(device.liveTextureCount(), 2u);  // the packed texture and the planet's silhouette
    const PixelSize packed = device.TextureSize(atlas->texture()),
                    mask = device.TextureSize(planet.mask);
    EXPECT_LT(mask.width * mask.height, packed.width * packed.height / 2);
    EXPECT_LT(atlas->textureBytes(),
              4u * static_cast<std::size_t>(packed.width) * packed.height * 3 / 2);
}

// The frame of the sparse picture scaled (and turned, or mirrored), drawn from an atlas that
// packs it whole (pictureSide 0) or gives it its own texture and parts; with the pixels it
// covered.
std::pair<std::vector<Uint32>, double> SparseFrame(const std::string& folder, int pictureSide,
                                                   bool flip, float degrees) {
    View v(folder, pictureSide);
    EXPECT_EQ(static_cast<bool>(v.atlas->Find("sparse").parts), pictureSide > 0);
    SpriteRenderer& sr = v.Add("sparse");
    sr.SetFlipX(flip);
    sr.node().SetLocalEulerAngles({0, 0, degrees});
    sr.node().SetLocalScale({0.8f, 0.8f, 1});
    SDL_Surface* s = v.Frame();
    std::vector<Uint32> px;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px.push_back(static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]);
    SDL_FreeSurface(s);
    return {px, v.screen.render->device().pixelsCovered()};
}

TEST(VisibleParts, DrawTheSamePixelsAsTheWholePictureForLessWork) {
    TempFolder dir;
    dir.Write("sparse.svg", SparseSvg());
    struct Case {
        bool flip;
        float degrees;
        // Each part is placed on whole pixels, and turned parts go to the triangle filler: a
        // sharp edge may move by a pixel, nothing more.
        int edgePixels;
    };
    for (Case c :
         {Case{false, 0, 20}, Case{true, 0, 20}, Case{false, 20, 40}, Case{true, 20, 40}}) {
        const auto [whole, wholeCovered] = SparseFrame(dir.path(), 0, c.flip, c.degrees);
        const auto [parts, partsCovered] = SparseFrame(dir.path(), 100, c.flip, c.degrees);
        ASSERT_EQ(whole.size(), parts.size());
        int differing = 0, drawn = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (whole[i] != 0xFF102030u) ++drawn;
            // The colour, not the target's alpha, which nothing shows.
            if ((whole[i] & 0xFFFFFFu) != (parts[i] & 0xFFFFFFu)) ++differing;
        }
        const std::string what = (c.flip ? "mirrored, " : "") + std::to_string(c.degrees);
        EXPECT_GT(drawn, 150) << what;
        EXPECT_LE(differing, c.edgePixels) << what;
        EXPECT_LT(partsCovered, 0.5 * wholeCovered) << what;
    }
}

// A piece of an atlas magnified far past the view (a glow flung across the screen) is stretched
// only where it is seen: the view shows the texels its scale puts there.
TEST(MagnifiedPieces, ShowTheTexelsTheirScalePutsInView) {
    TempFolder dir;
    dir.Write("bands.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"8\">"
              "<rect width=\"10\" height=\"8\" fill=\"#ff0000\"/>"
              "<rect x=\"10\" width=\"10\" height=\"8\" fill=\"#00ff00\"/>"
              "<rect x=\"20\" width=\"10\" height=\"8\" fill=\"#0000ff\"/>"
              "<rect x=\"30\" width=\"10\" height=\"8\" fill=\"#ffffff\"/></svg>");
    View v(dir.path(), 100);  // packed with the atlas's other small pictures
    SpriteRenderer& bands = v.Add("bands");
    // 25 view pixels a texel: the picture is 1000 x 200 pixels, its green and blue bands
    // meeting at the view's middle column, plus an offset of `shift` pixels.
    bands.node().SetLocalScale({50, 50, 1});
    for (int shift : {0, 7, -12}) {
        bands.node().SetLocalPosition({static_cast<float>(shift) / 50, 0, 0});
        SDL_FreeSurface(v.Frame());
        const int edge = 50 + shift;
        for (int y : {2, 50, 97}) {
            // A texel each side of where the bands meet blends across it; past it, pure.
            for (int x = 0; x < edge - 13; x += 3)
                EXPECT_EQ(v.screen.Pixel(x, y) & 0xFFFFFFu, 0x00FF00u) << shift << " " << x;
            for (int x = edge + 13; x < 100; x += 3)
                EXPECT_EQ(v.screen.Pixel(x, y) & 0xFFFFFFu, 0x0000FFu) << shift << " " << x;
            const rendertest::Rgb mid = rendertest::Channels(v.screen.Pixel(edge, y));
            EXPECT_NEAR(mid.g, 128, 20) << shift;
            EXPECT_NEAR(mid.b, 128, 20) << shift;
        }
    }
}

TEST(OpaqueBackground, CoveringTheViewSkipsTheClearAndOtherwiseTheClearShows) {
    TempFolder dir;
    dir.Write("sky.svg", RectSvg(200, 200, "#3366ff"));
    View v(dir.path(), 100);
    SpriteRenderer& sky = v.Add("sky");
    auto& device = static_cast<SdlRenderDevice&>(v.screen.render->device());
    EXPECT_EQ(v.screen.Pixel(50, 50), 0xFF3366FFu);
    EXPECT_TRUE(device.clearSkipped());
    EXPECT_EQ(v.screen.Pixel(1, 1), 0xFF3366FFu);

    // Tinted it blends, so the clear is needed under it.
    sky.SetColor({1, 1, 1, 0.5f});
    const rendertest::Rgb tinted = rendertest::Channels(v.screen.Pixel(50, 50));
    EXPECT_FALSE(device.clearSkipped());
    EXPECT_NEAR(tinted.b, (0xFF + 0x30) / 2, 2);

    // Moved half out of the view, the cleared colour shows beside it.
    sky.SetColor(Color::White());
    sky.node().SetLocalPosition({1, 0, 0});
    EXPECT_EQ(v.screen.Pixel(10, 50), 0xFF102030u);
    EXPECT_FALSE(device.clearSkipped());
    EXPECT_EQ(v.screen.Pixel(90, 50), 0xFF3366FFu);
}

// An overlay drawing one untextured quad over the view, as a fade does.
struct Cover : ScreenOverlay {
    Rgba8 color{0xF6, 0xE7, 0xF0, 255};
    float inset = 0;
    void DrawOverlay(DrawList& list) override {
        const float w = static_cast<float>(list.output.width) - inset,
                    h = static_cast<float>(list.output.height);
        const Vec2 corners[4] = {{inset, h}, {w, h}, {w, 0}, {inset, 0}};
        list.Quad({}, BlendMode::Alpha, corners, 0, 0, 1, 1, color);
    }
};

TEST(Culling, AFadeAtFullCoverHidesTheWorldAndItIsNotSent) {
    TempFolder dir;
    dir.Write("coin.svg", RectSvg(20, 20, "#ffcc00"));
    View v(dir.path(), 0);
    v.Add("coin");
    Cover cover;
    v.screen.render->AddOverlay(cover);
    auto& device = static_cast<SdlRenderDevice&>(v.screen.render->device());
    EXPECT_EQ(v.screen.Pixel(50, 50), 0xFFF6E7F0u);
    EXPECT_EQ(device.drawCalls(), 1);
    EXPECT_DOUBLE_EQ(device.pixelsCovered(), 100.0 * 100.0);
    EXPECT_TRUE(device.clearSkipped());
    // Short of full alpha, or short of the whole view, the world shows through or beside it.
    for (auto [alpha, inset] : {std::pair{254, 0.0f}, std::pair{255, 1.0f}}) {
        cover.color.a = static_cast<Uint8>(alpha);
        cover.inset = inset;
        v.screen.render->Draw();
        EXPECT_EQ(device.drawCalls(), 2) << alpha;
        EXPECT_FALSE(device.clearSkipped()) << alpha;
    }
    EXPECT_EQ(v.screen.Pixel(0, 50), 0xFF102030u);  // the clear beside the cover
    v.screen.render->RemoveOverlay(cover);
}

TEST(Culling, SpritesOutsideTheViewOrFullyTransparentAreNotSent) {
    TempFolder dir;
    dir.Write("coin.svg", RectSvg(20, 20, "#ffcc00"));
    View v(dir.path(), 0);
    SpriteRenderer& coin = v.Add("coin");
    v.screen.render->Draw();
    EXPECT_EQ(v.screen.render->device().triangles(), 2);
    for (Vec3 at : {Vec3{1.2f, 0, 0}, Vec3{0, -1.2f, 0}, Vec3{-1.2f, 1.2f, 0}}) {
        coin.node().SetLocalPosition(at);
        v.screen.render->Draw();
        EXPECT_EQ(v.screen.render->device().triangles(), 0);
    }
    coin.node().SetLocalPosition({1.05f, 0, 0});  // its left edge still inside
    v.screen.render->Draw();
    EXPECT_EQ(v.screen.render->device().triangles(), 2);
    coin.node().SetLocalPosition({0, 0, 0});
    coin.SetColor({1, 1, 1, 0.001f});  // rounds to nothing
    v.screen.render->Draw();
    EXPECT_EQ(v.screen.render->device().drawCalls(), 0);
}

TEST(SolidPictures, AFlatPictureIsDrawnAsItsColourTimesTheTintWithoutATexture) {
    TempFolder dir;
    dir.Write("flat.svg", RectSvg(20, 20, "#ff8000"));
    View v(dir.path(), 0);
    ASSERT_TRUE(v.atlas->Find("flat").solid);
    SpriteRenderer& flat = v.Add("flat");
    flat.node().SetLocalScale({10, 10, 1});  // stretched over the whole view
    flat.SetColor({1, 1, 1, 0.5f});
    const rendertest::Rgb c = rendertest::Channels(v.screen.Pixel(50, 50));
    EXPECT_NEAR(c.r, (0xFF + 0x10) / 2, 2);
    EXPECT_NEAR(c.g, (0x80 + 0x20) / 2, 2);
    EXPECT_NEAR(c.b, (0x00 + 0x30) / 2, 2);
    EXPECT_EQ(v.screen.render->device().drawCalls(), 1);
    v.atlas->Release();
    EXPECT_EQ(v.screen.Pixel(50, 50), 0xFF102030u);
}

}  // namespace
