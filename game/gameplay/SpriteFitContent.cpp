/*
 * Divides the pixel target by the picture's drawn size to get this node's scale, and multiplies
 * the two again to size the collider or to read a target back. The collider therefore matches only
 * if it is sized after the scale has been set.
 */
#include "game/gameplay/SpriteFitContent.h"

#include <algorithm>

#include "engine/scene/Node.h"

float SpriteFitContent::spriteExtentsY() const {
    return spriteView ? spriteView->drawnSize().y * 0.5f : 0.0f;
}

engine::Vec2 SpriteFitContent::fitContentLocalScale() const {
    return node().localScale().xy();
}

void SpriteFitContent::SpriteFitSizePixel(bool newLocalPosPivot) {
    if (!spriteView || !spriteView->sprite()) return;
    const engine::Vec2 wh = spriteView->drawnSize();
    float sx = _targetWidth / 100.0f / wh.x;
    float sy = _targetHeight / 100.0f / wh.y;
    // Caps the height scale at the width scale, so a picture is not stretched taller than its
    // proportions: 2 by 1 units with a 100 by 100 target gives sx 0.5 and sy min(0.5, 1) = 0.5.
    if (spriteFitContentType == SpriteFitContentType::YatayFitMaxHeight) sy = std::min(sx, sy);
    node().SetLocalScale({sx, sy, 0});
    if (newLocalPosPivot) {
        engine::Node& pic = spriteView->node();
        pic.SetLocalPosition({pic.localPosition().x, wh.y * 0.5f, 0});
    }
}

void SpriteFitContent::SpriteFitSizeCapsuleCollider(engine::CapsuleCollider& capsule) const {
    if (!spriteView) return;
    const engine::Vec2 wh = spriteView->drawnSize();
    const engine::Vec3 s = node().localScale();
    capsule.SetSize({wh.x * s.x, wh.y * s.y});
    capsule.SetOffset({0, spriteView->node().localPosition().y * s.y});
}

void SpriteFitContent::GetFitWIDTH_HEIGHT() {
    if (!spriteView) return;
    const engine::Vec2 wh = spriteView->drawnSize();
    const engine::Vec3 s = node().localScale();
    _targetWidth = wh.x * s.x * 100.0f;
    _targetHeight = wh.y * s.y * 100.0f;
}
