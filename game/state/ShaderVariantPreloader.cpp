#include "game/state/ShaderVariantPreloader.h"

#include <limits>

#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {
RenderSystem* Render() {
    App* app = App::TryCurrent();
    return app ? app->GetSystem<RenderSystem>() : nullptr;
}
}  // namespace

void ShaderVariantPreloader::Start() {
    if (!Render()) {
        progress_ = 1;
        return;
    }
    running_ = warmupOnStart;
    if (!running_) progress_ = 1;
}

void ShaderVariantPreloader::Update() {
    if (!running_) return;
    RenderSystem* rs = Render();
    progress_ = rs ? rs->WarmGlyphs(frameBudgetMs) : 1;
    if (progress_ >= 1) running_ = false;
}

void ShaderVariantPreloader::WarmupShaderVariantCollection() {
    if (RenderSystem* rs = Render()) rs->WarmGlyphs(std::numeric_limits<double>::infinity());
    progress_ = 1;
    running_ = false;
}
