/*
 * Turns a toggle's value into a look: the handle's position and two colours each jump or tween to
 * their on or off value. Hazirla records the built look once as the off state, and both Start and
 * Goster call it first, so either may run first. Start then listens to the toggle, whose changes
 * reach an animated Goster through OnSwitch.
 */
#include "game/screens/SwitchToggle.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

void SwitchToggle::Hazirla() {
    RectTransform* handle = uiHandleRectTransform.Get();
    // A builder links the handle after adding the component, so the first wake may come
    // before it: take the off look only once the handle is there.
    if (hazir_ || !handle) return;
    // Keeps the captures below to a single pass: another one after the handle has moved would
    // record the on look as the off one.
    hazir_ = true;
    toggle_ = node().GetComponent<Toggle>();
    handlePosition_ = handle->anchoredPosition();
    handleImage_ = handle->node().GetComponent<Image>();
    if (Node* parent = handle->node().parent()) backgroundImage_ = parent->GetComponent<Image>();
    if (Image* b = backgroundImage_.Get()) backgroundDefaultColor_ = b->color();
    if (Image* h = handleImage_.Get()) handleDefaultColor_ = h->color();
}

void SwitchToggle::Start() {
    Hazirla();
    Toggle* toggle = toggle_.Get();
    if (!toggle) return;
    if (!listening_) {
        toggle->onValueChanged.AddListener([this](bool on) { OnSwitch(on); });
        listening_ = true;
    }
    // The built look is the off one, so only a toggle that starts on needs drawing here, without a
    // tween.
    if (toggle->isOn()) Goster(true, false);
}

void SwitchToggle::OnDestroy() {
    move_.Kill();
    backgroundTween_.Kill();
    handleTween_.Kill();
    // The toggle sits on this node, so its event goes with it; nothing is left listening.
}

void SwitchToggle::Goster(bool on, bool animate) {
    Hazirla();
    RectTransform* handle = uiHandleRectTransform.Get();
    if (!handle) return;
    // The on position is the off one negated on both axes: a handle built at (-20, 0) goes to (20,
    // 0).
    const Vec2 to = on ? Vec2{-handlePosition_.x, -handlePosition_.y} : handlePosition_;
    const Color bg = on ? backgroundActiveColor : backgroundDefaultColor_;
    const Color hc = on ? handleActiveColor : handleDefaultColor_;
    // Stopped first, or a quick second flip would leave two tweens writing the same handle and
    // colours.
    move_.Kill();
    backgroundTween_.Kill();
    handleTween_.Kill();
    Image* b = backgroundImage_.Get();
    Image* h = handleImage_.Get();
    // With no tween manager an animated call takes the instant path, so the final look is still
    // reached.
    TweenManager* tweens = animate ? TweenManager::Current() : nullptr;
    if (!tweens) {
        handle->SetAnchoredPosition(to);
        if (b) b->SetColor(bg);
        if (h) h->SetColor(hc);
        return;
    }
    move_ = tweens
                ->To([handle] { return handle->anchoredPosition(); },
                     [handle](Vec2 p) { handle->SetAnchoredPosition(p); }, to, kHandleSure)
                .SetEase(Ease::InOutBack)
                .SetUpdate(UpdateGroup::Unscaled)
                .SetLink(handle->id());
    if (b)
        backgroundTween_ = tweens
                               ->To([b] { return b->color(); }, [b](Color c) { b->SetColor(c); },
                                    bg, kBackgroundSure)
                               .SetUpdate(UpdateGroup::Unscaled)
                               .SetLink(b->id());
    if (h)
        handleTween_ =
            tweens
                ->To([h] { return h->color(); }, [h](Color c) { h->SetColor(c); }, hc, kHandleSure)
                .SetUpdate(UpdateGroup::Unscaled)
                .SetLink(h->id());
}
