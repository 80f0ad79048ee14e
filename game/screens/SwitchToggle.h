// The look of an on/off switch: its handle slides to the mirrored position and both pictures
// change colour, on the real clock, whenever its toggle changes.
#pragma once

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

/// On the node of the toggle it shows. The background is the handle's parent's image.
class SwitchToggle : public engine::Component {
  public:
    static constexpr float kHandleSure = 0.4f;
    static constexpr float kBackgroundSure = 0.6f;

    /// Set by the builder.
    engine::Handle<engine::RectTransform> uiHandleRectTransform;
    engine::Color backgroundActiveColor = engine::Color::White();
    engine::Color handleActiveColor = engine::Color::White();

    /// Shows `on` (for a value set without notifying); `animate` plays the change.
    void Goster(bool on, bool animate);
    /// The handle's off position, as it was built.
    engine::Vec2 handlePosition() const { return handlePosition_; }

  protected:
    void Awake() override { Hazirla(); }
    void Start() override;
    void OnDestroy() override;

  private:
    void Hazirla();
    void OnSwitch(bool on) { Goster(on, true); }

    bool hazir_ = false;
    engine::Handle<engine::Toggle> toggle_;
    engine::Handle<engine::Image> backgroundImage_, handleImage_;
    engine::Color backgroundDefaultColor_, handleDefaultColor_;
    engine::Vec2 handlePosition_;
    engine::Tween move_, backgroundTween_, handleTween_;
    bool listening_ = false;
};
