// Lets touches reach a canvas: a canvas without an enabled hit tester is drawn but never hit.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// On the canvas's node. Turning it off (or the canvas) stops hit-testing of the whole canvas
/// at once, which is how a screen is closed for touches while it still fades out.
class CanvasHitTester final : public Component {};

}  // namespace engine
