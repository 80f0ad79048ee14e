/*
 * Builds a scene that shows the gallery atlas in use: tiled stars, lines of text, a grid of the
 * atlas's sprites, then flash, flip, squash and slice samples, a spark burst and an orbiting coin.
 * Registration hands the loader two steps that share one image: the prepare step fills it from the
 * sprite folder, and Build then moves it into an atlas on the render device. Prepare must
 * therefore have finished before Build runs. The atlas is owned by a component in the scene, and
 * two small components keep the burst and the coin moving after Build returns.
 */
#include "tools/game/GalleryScene.h"

#include <cmath>
#include <memory>

#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Node.h"
#include "game/core/ArayuzRenkleri.h"

namespace yorunge {

namespace {

using namespace engine;

// Keeps the atlas alive as long as the scene, and releases it with it.
class GalleryAtlas : public Component {
  public:
    // Empty when there is no RenderSystem; Build checks this before it looks up a sprite.
    std::unique_ptr<Atlas> atlas;
};

// Moves its node round a circle (on the scaled clock) so the trail has something to follow.
class Orbit : public Component {
  public:
    Vec2 centre;
    float radius = 0.7f;
    // At 200 degrees a second one lap takes 360 / 200 = 1.8 s.
    float degreesPerSecond = 200;

  protected:
    void Update() override {
        // The angle comes from the total time and not from summed frame steps, so uneven frames
        // add no drift.
        float a = static_cast<float>(App::Current().time().time) * degreesPerSecond * kDeg2Rad;
        // The vertical radius is 0.8 of the horizontal one, so the path is an ellipse: a radius of
        // 0.55 gives 0.55 sideways and 0.44 up and down. Only the position is written, so the
        // node's scale is left as Build set it.
        node().SetLocalPosition(
            {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius * 0.8f});
    }
};

// Plays the burst again every `period` seconds.
class BurstRepeater : public Component {
  public:
    float period = 1.2f;

  protected:
    // Start and Update both use the ParticleSystem of the same node without a null check, so that
    // component must be there before this one starts.
    void Start() override { node().GetComponent<ParticleSystem>()->Play(); }
    void Update() override {
        elapsed_ += App::Current().time().deltaTime;
        if (elapsed_ >= period) {
            // Subtracting the period keeps the overshoot, so the rhythm holds over time. One
            // update plays at most one burst: after a 3 s frame 1.8 s remain, and the next update
            // plays again.
            elapsed_ -= period;
            node().GetComponent<ParticleSystem>()->Play();
        }
    }

  private:
    float elapsed_ = 0;
};

// Puts the text on a child node of its own, so `at` is relative to the parent and moves, turns and
// scales with it.
WorldText& Text(Node& parent, const char* name, Vec2 at, std::string_view text, int size,
                Color color, int order = 10) {
    Node& n = parent.CreateChild(name);
    n.SetLocalPosition(at);
    auto& t = n.AddComponent<WorldText>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetSortingOrder(order);
    return t;
}

void Build(Scene& scene, const std::shared_ptr<AtlasImage>& image) {
    App& app = App::Current();
    RenderSystem* rs = app.GetSystem<RenderSystem>();

    // The camera is made before the atlas check, so the scene still has its background colour when
    // no atlas can be made.
    Node& camNode = scene.CreateNode("Main Camera");
    auto& cam = camNode.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    cam.SetBackgroundColor(ArayuzRenk::kNavy);

    Node& root = scene.CreateNode("Gallery");
    auto& holder = root.AddComponent<GalleryAtlas>();
    // Uses the pixels from the prepare step when there are some, and otherwise loads the same
    // folder here. The move leaves the shared image without its content, so it serves one build
    // for each prepare.
    if (rs)
        holder.atlas =
            image && image->pixels()
                ? Atlas::Create(std::move(*image), rs->device())
                : Atlas::Load({.folder = GalleryAtlasFolder(), .pixelDensity = rs->pixelDensity()},
                              rs->device());
    // Without a RenderSystem there is no atlas, and everything below needs one.
    if (!holder.atlas) return;
    const Atlas& atlas = *holder.atlas;

    // A tiled star field behind everything.
    Node& bg = root.CreateChild("Stars");
    auto& stars = bg.AddComponent<SpriteRenderer>();
    stars.SetSprite(atlas.Find("stars_tile"));
    stars.SetDrawMode(SpriteDrawMode::Tiled);
    stars.SetSize({12, 10});
    // A layer below zero keeps the stars behind the sprites whatever sorting order those use.
    stars.SetSortingLayer(-1);

    Text(root, "Title", {0, 4.35f}, "Yörünge", 72, ArayuzRenk::kWarm);
    Text(root, "Line 40", {0, 3.6f}, "Çığ, şöyle güzel!", 40, Color::White());
    Text(root, "Line 28", {0, 3.1f}, "İğne, ışık, öykü, şeker, üzüm", 28, Color::Hex(0xC9D4FF));
    Text(root, "Line 18", {0, 2.72f}, "Pijamalı hasta yağız şoföre çabucak güvendi.", 18,
         ArayuzRenk::kMuted);

    // Every sprite of the atlas in a grid, each over its name.
    const auto& names = atlas.names();
    const int columns = 4;
    const float cell = 1.35f, top = 1.75f;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Index 5 gives column 1, row 1. Taking off (4 - 1) / 2 = 1.5 centres the columns on x =
        // 0, so that sprite lands at x = -0.5 * 1.35 = -0.675 and y = 1.75 - 1.35 = 0.4.
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Vec2 at{(static_cast<float>(col) - (columns - 1) * 0.5f) * cell,
                top - static_cast<float>(row) * cell};
        Node& n = root.CreateChild(names[i]);
        n.SetLocalPosition(at);
        auto& sr = n.AddComponent<SpriteRenderer>();
        Sprite s = atlas.Find(names[i]);
        sr.SetSprite(s);
        // Fit big pictures into the cell; sliced ones show off their corners at a wide size.
        float fit = std::min(1.0f, 0.95f / std::max(s.size.x, s.size.y));
        // A left border is taken as the sign of a sliced sprite. Others get `fit`: a longest side
        // of 1.9 gives 0.5, while one of 0.6 would give 1.58 and is held at 1, so small pictures
        // are not enlarged.
        if (s.border.left > 0) {
            sr.SetDrawMode(SpriteDrawMode::Sliced);
            sr.SetSize({1.2f, 0.7f});
        } else {
            n.SetLocalScale({fit, fit, 1});
        }
        // The label hangs on the root and not on the sprite's node, or `fit` would shrink the text
        // too.
        Text(root, "Label", at + Vec2{0, -0.6f}, names[i], 13, ArayuzRenk::kMuted);
    }

    // Below the grid: the same planet normal, flashing half-way and white; a mirrored and a
    // squashed character; a wide sliced button with a label.
    const float y = -2.35f;
    for (int k = 0; k < 3; ++k) {
        Node& n = root.CreateChild("Flash");
        n.SetLocalPosition({-2.0f + static_cast<float>(k) * 0.9f, y});
        n.SetLocalScale({0.45f, 0.45f, 1});
        auto& sr = n.AddComponent<SpriteRenderer>();
        sr.SetSprite(atlas.Find("planet"));
        // Gives 0, 0.5 and 1 for the three copies.
        sr.SetFlashAmount(0.5f * static_cast<float>(k));
    }
    Node& mirrored = root.CreateChild("Mirrored");
    mirrored.SetLocalPosition({0.75f, y});
    mirrored.SetLocalEulerAngles({0, 0, -20});
    auto& ms = mirrored.AddComponent<SpriteRenderer>();
    ms.SetSprite(atlas.Find("character"));
    ms.SetFlipX(true);
    ms.SetColor(Color::Hex(0xFFB3C1));
    Node& squashed = root.CreateChild("Squashed");
    squashed.SetLocalPosition({1.5f, y});
    // Turning 60 degrees about the vertical axis halves the width seen by the orthographic camera,
    // as cos 60 is 0.5.
    squashed.SetLocalEulerAngles({0, 60, 0});
    squashed.AddComponent<SpriteRenderer>().SetSprite(atlas.Find("character"));
    Node& button = root.CreateChild("Button");
    button.SetLocalPosition({-0.3f, -3.25f});
    auto& bs = button.AddComponent<SpriteRenderer>();
    bs.SetSprite(atlas.Find("button"));
    bs.SetDrawMode(SpriteDrawMode::Sliced);
    bs.SetSize({2.2f, 0.7f});
    // A child of the button, so it follows the button's position; order 11 is one above the
    // default of Text.
    Text(button, "Label", {0, 0.02f}, "Başla", 36, Color::White(), 11);

    // Bottom left: a burst of sparks every 1.2 s.
    Node& burst = root.CreateChild("Burst");
    burst.SetLocalPosition({-1.5f, -4.0f});
    ParticleSettings ps;
    ps.duration = 1.0f;
    ps.bursts = {{0, 40}};
    // The longest lifetime, 1.3 s, is more than the repeater's 1.2 s period, so the last sparks of
    // a burst can still be alive when the next one starts.
    ps.lifetime = {0.8f, 1.3f};
    ps.speed = {1.0f, 2.2f};
    ps.size = {0.12f, 0.24f};
    ps.sizeAtEnd = 0.3f;
    ps.gravity = 1.5f;
    ps.blend = BlendMode::Additive;
    ps.drag = 0.8f;
    ps.startColorA = ArayuzRenk::kWarm;
    ps.startColorB = Color::Hex(0xFF8A65);
    ps.colorAtEnd = Color::Hex(0xFF8A65, 0);
    ps.seed = 7;
    auto& particles = burst.AddComponent<ParticleSystem>(ps);
    particles.SetSortingOrder(20);
    // Added to the node that holds the ParticleSystem, which it looks up there.
    burst.AddComponent<BurstRepeater>();

    // Bottom right: a star coin orbiting with a trail.
    Node& mover = root.CreateChild("Trail");
    auto& orbit = mover.AddComponent<Orbit>();
    orbit.centre = {1.6f, -4.25f};
    orbit.radius = 0.55f;
    auto& trail = mover.AddComponent<TrailRenderer>(
        TrailSettings{.time = 0.45f,
                      .startWidth = 0.22f,
                      .endWidth = 0,
                      .startColor = ArayuzRenk::kSky,
                      .endColor = ArayuzRenk::kViolet.WithAlpha(0)});
    // Trail 19, sparks 20, coin 21: the coin is drawn over its own trail, and all three over the
    // texts at 10 and 11.
    trail.SetSortingOrder(19);
    auto& coin = mover.AddComponent<SpriteRenderer>();
    coin.SetSprite(atlas.Find("star_coin"));
    coin.SetSortingOrder(21);
    // Scales the coin but not its path, since Orbit writes a position in the parent's space.
    mover.SetLocalScale({0.6f, 0.6f, 1});
}

}  // namespace

// The root is a build-time macro, so the path is fixed when the program is compiled.
std::string GalleryAtlasFolder() {
    return std::string(YORUNGE_ASSET_DIR) + "/sprites/gallery";
}

void RegisterGalleryScene(App& app) {
    // The raster runs on the loader's worker thread; the texture is made at activation.
    auto image = std::make_shared<AtlasImage>();
    // The density is read here and captured by value, so the worker thread need not touch the
    // RenderSystem. That system must already be in the app at this point, or the raster is built
    // at density 1.
    RenderSystem* rs = app.GetSystem<RenderSystem>();
    float density = rs ? rs->pixelDensity() : 1.0f;
    // Both lambdas hold the shared pointer, which keeps the image alive after this function
    // returns. No lock guards it; the order of prepare before build is what keeps the two threads
    // apart.
    app.scenes().Register(kGallerySceneName,
                          SceneDef{.prepare =
                                       [image, density] {
                                           *image =
                                               AtlasImage::Build({.folder = GalleryAtlasFolder(),
                                                                  .pixelDensity = density});
                                       },
                                   .build = [image](Scene& scene) { Build(scene, image); }});
}

}  // namespace yorunge
