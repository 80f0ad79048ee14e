/*
 * Renderers join the current App's RenderSystem when enabled and leave it when disabled; without
 * either, both calls do nothing.
 */
#include "engine/render/Renderer.h"

#include "engine/app/App.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() {
    if (App* app = App::TryCurrent())
        if (auto* rs = app->GetSystem<RenderSystem>()) rs->AddRenderer(*this);
}

void Renderer::OnDisable() {
    if (App* app = App::TryCurrent())
        if (auto* rs = app->GetSystem<RenderSystem>()) rs->RemoveRenderer(*this);
}

}  // namespace engine
