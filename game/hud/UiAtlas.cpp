/*
 * Finds interface sprites by name in an atlas held by an App system; the first lookup adds the
 * system and loads the atlas, and a failed load is tried again at the next lookup.
 */
#include "game/hud/UiAtlas.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/DataAsset.h"

engine::Sprite UiAtlas::Get(std::string_view name) {
    engine::App* app = engine::App::TryCurrent();
    if (!app) return {};
    UiAtlas* self = app->GetSystem<UiAtlas>();
    if (!self) self = &app->AddSystem(std::make_unique<UiAtlas>());
    if (!self->atlas_) {
        auto* render = app->GetSystem<engine::RenderSystem>();
        if (!render) return {};
        // Interface pictures are made for a 1080-wide screen; raster them at the canvas scale.
        const float density = static_cast<float>(render->screenSize().height) / 1920.0f;
        // A screen 960 high gives density 0.5; one 400 high gives about 0.21, which is raised to
        // 0.25.
        self->atlas_ =
            engine::Atlas::Load({.folder = (engine::AssetDir() / "sprites" / "ui").string(),
                                 .pixelDensity = density < 0.25f ? 0.25f : density,
                                 .silhouettes = false},
                                render->device());
    }
    return self->atlas_ ? self->atlas_->Find(name) : engine::Sprite{};
}
