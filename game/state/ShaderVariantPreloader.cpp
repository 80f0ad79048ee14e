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
    // Headless, a budget of wall time would warm a number of glyphs a frame that depends on
    // the machine, and so the frame the menu opens at: it all goes in one frame (nothing is
    // drawn to stutter).
    const bool headless = App::Current().options().headless;
    progress_ =
        rs ? rs->WarmGlyphs(headless ? std::numeric_limits<double>::infinity() : frameBudgetMs) : 1;
    if (progress_ >= 1) running_ = false;
}

void ShaderVariantPreloader::WarmupShaderVariantCollection() {
    if (RenderSystem* rs = Render()) rs->WarmGlyphs(std::numeric_limits<double>::infinity());
    progress_ = 1;
    running_ = false;
}
