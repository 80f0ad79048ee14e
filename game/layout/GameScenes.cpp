#include "game/layout/GameScenes.h"

#include "game/core/UpdateManager.h"

namespace yorunge {

void RegisterGameScenes(engine::App& app) {
    // The start-up scenes grow with the game; for now the preload scene holds the persistent
    // dispatcher so that the frame loop runs the game's own update path.
    app.scenes().Register("preload", {.prepare = nullptr, .build = [](engine::Scene& scene) {
                                          scene.CreateNode("UpdateManager")
                                              .AddComponent<Kivra::UpdateManager>();
                                      }});
}

std::string FirstSceneName() { return "preload"; }

}  // namespace yorunge
