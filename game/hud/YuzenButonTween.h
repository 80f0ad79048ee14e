// An endless gentle pulse for a button that wants attention: its transform breathes down to
// 0.9 and back.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

class YuzenButonTween : public engine::Component {
  public:
    bool tweenCalistir = true;
    /// The transform that pulses; the component's own node when null.
    engine::Node* yuzenTransform = nullptr;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Tween pulse_;
};
