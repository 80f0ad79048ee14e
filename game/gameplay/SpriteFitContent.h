// Fits a picture to a target size in pixels (at 100 per world unit) by scaling this node, and
// sizes a capsule collider to match.
#pragma once

#include "engine/physics/CapsuleCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class SpriteFitContent : public engine::Component {
  public:
    enum class SpriteFitContentType { TamFit = 0, YatayFitMaxHeight = 1, DikeyFitMaxWidth = 2 };

    SpriteFitContentType spriteFitContentType = SpriteFitContentType::TamFit;
    float _targetWidth = 100;
    float _targetHeight = 100;
    /// The fitted picture, on this node or a child.
    engine::SpriteRenderer* spriteView = nullptr;

    float targetWidth() const { return _targetWidth; }
    float targetHeight() const { return _targetHeight; }
    /// Half the picture's height in world units.
    float spriteExtentsY() const;
    engine::Vec2 fitContentLocalScale() const;

    /// Scales this node so the picture fills the target; with `newLocalPosPivot` the picture
    /// then stands on this node's origin.
    void SpriteFitSizePixel(bool newLocalPosPivot);
    /// The capsule takes the fitted picture's size and centre.
    void SpriteFitSizeCapsuleCollider(engine::CapsuleCollider& capsule) const;
    /// Takes the current fitted size as the target.
    void GetFitWIDTH_HEIGHT();
};
