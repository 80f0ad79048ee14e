#include "game/hud/YuzenButonTween.h"

#include "engine/tween/TweenManager.h"

using namespace engine;

void YuzenButonTween::OnEnable() {
    if (!tweenCalistir) return;
    Node* n = yuzenTransform ? yuzenTransform : &node();
    TweenManager* tweens = TweenManager::Current();
    if (!tweens) return;
    pulse_ = tweens
                 ->To([n] { return n->localScale(); }, [n](Vec3 s) { n->SetLocalScale(s); },
                      Vec3{0.9f, 0.9f, n->localScale().z}, 0.5f)
                 .SetEase(Ease::InOutQuad)
                 .SetLoops(-1, LoopType::Yoyo)
                 .SetLink(n->id());
}

void YuzenButonTween::OnDisable() {
    // Killed where it stands, as the pulse of a hidden button does not matter.
    pulse_.Kill();
}
