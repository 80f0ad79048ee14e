/*
 * Registers the game's scenes first, then the two gallery scenes, all on the same App.
 */
#include "tools/game/Sahneler.h"

#include "game/layout/GameScenes.h"
#include "tools/game/GalleryScene.h"
#include "tools/game/GalleryUi.h"

namespace yorunge {

void RegisterScenes(engine::App& app) {
    RegisterGameScenes(app);
    RegisterGalleryScene(app);
    RegisterGalleryUiScene(app);
}

}  // namespace yorunge
