// The main menu's daily-run button: the day, whether it is official, the player's best of the
// day and the tries that still count; a tap starts the day's run.
#pragma once

#include "engine/scene/Node.h"

namespace yorunge {

/// Builds the button "GunlukButton" on the menu's canvas.
void BuildGunlukButon(engine::Node& menu);

}  // namespace yorunge
