// Tweens of UI values (group alpha, graphic alpha, scale, fill, anchored position) that die
// with their component and can run on the unscaled clock for paused screens.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Each returns the tween playing on the App's tween manager (an inert handle without one),
/// linked to the component so it stops when that is destroyed, and targeted at it for kill
/// by target. `unscaled` moves it with real time, also while the time scale is 0.
Tween FadeGroup(CanvasGroup& group, float alpha, float seconds, bool unscaled = false);
Tween FadeGraphic(Graphic& graphic, float alpha, float seconds, bool unscaled = false);
/// The node's local scale (x and y; z kept) of the RectTransform's node.
Tween ScaleTo(RectTransform& rect, Vec2 scale, float seconds, bool unscaled = false);
Tween FillTo(Image& image, float amount, float seconds, bool unscaled = false);
Tween MoveAnchored(RectTransform& rect, Vec2 position, float seconds, bool unscaled = false);

}  // namespace engine
