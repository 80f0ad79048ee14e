// The main scene "anaSahne": camera and backgrounds, the circle field with its three circles,
// the character and its detectors, star coins, the guide line, effects, score and menu, each
// made by its own builder (AnaSahneParcalari.h).
#pragma once

#include "engine/scene/Scene.h"

namespace yorunge {

/// Builds the main scene's objects into `scene` (inside the scene load's build).
void BuildAnaSahne(engine::Scene& scene);

/// Makes one circle from the template under `parent`.
engine::Node& MakeGezegen(engine::Node& parent, int index);

}  // namespace yorunge
