// The main menu's controller (one per main scene): starts a run from the menu.
#pragma once

#include "engine/scene/Node.h"
#include "game/core/Singletons.h"

class UIManager : public Kivra::SingletonComponent<UIManager> {
public:
    /// The main menu's root object, hidden when a run starts.
    engine::Node* anaMenu = nullptr;

    /// The play button: menu state Game, the menu hidden, and the run starts in this scene.
    void playGame();

protected:
    /// Until the menu has buttons, a tap anywhere outside a control is the play button.
    void Update() override;
};
