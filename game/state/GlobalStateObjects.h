// The global scene's state objects, built in the order the start-up needs them.
#pragma once

#include "engine/scene/Scene.h"

class GameManager;

/// Creates, in `scene`: "SOManager", "SoundManager" with its "sfx_buttonClick" child (an audio
/// source on the audio system's "click" clip when there is one) and "GameManager" wired
/// to them and to the live UpdateManager. Build the UpdateManager first. RegisterStateServices
/// must have run. Returns the game manager (which may give way to a live one from an earlier
/// build, then destroys itself at the end of the frame).
GameManager& BuildGlobalStateObjects(engine::Scene& scene);
