#include "game/screens/UiAtlas.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/DataAsset.h"

UiAtlas* UiAtlas::Of() {
    engine::App* app = engine::App::TryCurrent();
    if (!app) return nullptr;
    if (UiAtlas* self = app->GetSystem<UiAtlas>()) return self;
    return &app->AddSystem(std::make_unique<UiAtlas>());
}

engine::AtlasDef UiAtlas::Tanim(float screenHeight) {
    // Interface pictures are made for a 1080-wide screen; raster them at the canvas scale.
    // Interface images never flash, so the atlas makes no white silhouette (a texture as big
    // as the packed one).
    const float density = screenHeight / 1920.0f;
    return {.folder = (engine::AssetDir() / "sprites" / "ui").string(),
            .pixelDensity = density < 0.25f ? 0.25f : density,
            .silhouettes = false};
}

bool UiAtlas::Hazir() {
    UiAtlas* self = Of();
    return self && self->atlas_;
}

engine::AtlasImage UiAtlas::Hazirla(const engine::AtlasDef& def) {
    return engine::AtlasImage::Build(def);
}

void UiAtlas::Kur(engine::AtlasImage image) {
    UiAtlas* self = Of();
    if (!self || self->atlas_) return;
    auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
    if (!render) return;
    self->atlas_ = engine::Atlas::Create(std::move(image), render->device(), /*silhouettes=*/false);
}

engine::Sprite UiAtlas::Get(std::string_view name) {
    UiAtlas* self = Of();
    if (!self) return {};
    if (!self->atlas_) {
        auto* render = engine::App::Current().GetSystem<engine::RenderSystem>();
        if (!render) return {};
        self->atlas_ = engine::Atlas::Load(Tanim(static_cast<float>(render->screenSize().height)),
                                           render->device());
    }
    return self->atlas_ ? self->atlas_->Find(name) : engine::Sprite{};
}
