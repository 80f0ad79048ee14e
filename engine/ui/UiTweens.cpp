/*
 * Each function here takes one path: look up the current tween manager, capture a raw pointer to
 * the component or its node, start a tween that reads and writes the value through two lambdas,
 * and pass it to Finish, which ties it to the component. With no manager the value stays where it
 * was, with no jump to the target.
 */
#include "engine/ui/UiTweens.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
// Link and target are both the owner's id, so destroying the component and killing by target reach
// the same tween.
Tween Finish(Tween t, const Object& owner, bool unscaled) {
    t.SetLink(owner.id()).SetTarget(owner.id());
    if (unscaled) t.SetUpdate(UpdateGroup::Unscaled);
    return t;
}
}  // namespace

// The captured pointers stay valid: the link kills the tween before it writes once the
// component is gone.

Tween FadeGroup(CanvasGroup& g, float alpha, float seconds, bool unscaled) {
    TweenManager* tm = TweenManager::Current();
    if (!tm) return {};
    CanvasGroup* p = &g;
    return Finish(
        tm->To<float>([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, seconds),
        g, unscaled);
}

Tween FadeGraphic(Graphic& g, float alpha, float seconds, bool unscaled) {
    TweenManager* tm = TweenManager::Current();
    if (!tm) return {};
    Graphic* p = &g;
    return Finish(
        tm->To<float>([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, seconds),
        g, unscaled);
}

// Each write reads z afresh, so a z changed elsewhere during the tween is kept. From (1, 1, 3) to
// a scale of (2, 2), an even halfway step writes (1.5, 1.5, 3).
Tween ScaleTo(RectTransform& rt, Vec2 scale, float seconds, bool unscaled) {
    TweenManager* tm = TweenManager::Current();
    if (!tm) return {};
    Node* n = &rt.node();
    return Finish(tm->To<Vec2>([n] { return n->localScale().xy(); },
                               [n](Vec2 s) {
                                   n->SetLocalScale({s.x, s.y, n->localScale().z});
                               },
                               scale, seconds),
                  rt, unscaled);
}

Tween FillTo(Image& img, float amount, float seconds, bool unscaled) {
    TweenManager* tm = TweenManager::Current();
    if (!tm) return {};
    Image* p = &img;
    return Finish(tm->To<float>([p] { return p->fillAmount(); },
                                [p](float a) { p->SetFillAmount(a); }, amount, seconds),
                  img, unscaled);
}

Tween MoveAnchored(RectTransform& rt, Vec2 position, float seconds, bool unscaled) {
    TweenManager* tm = TweenManager::Current();
    if (!tm) return {};
    RectTransform* p = &rt;
    return Finish(tm->To<Vec2>([p] { return p->anchoredPosition(); },
                               [p](Vec2 v) { p->SetAnchoredPosition(v); }, position, seconds),
                  rt, unscaled);
}

}  // namespace engine
