/*
 * Each call makes its own text node and sequence, so several notices can overlap; without a
 * template nothing is made.
 */
#include "game/hud/FloatingTextKod.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

void FloatingTextKod::FloatingTextOlustur(Node& parent, Vec2 floatingKonum) {
    if (!floatingTextPref) return;
    WorldText& text = floatingTextPref(parent);
    Node* n = &text.node();
    n->SetLocalPosition({floatingKonum.x, floatingKonum.y, 0});
    n->SetLocalEulerAngles({});
    text.SetText(yetersizAnahtarText);
    text.SetColor(text.color().WithAlpha(1));
    if (TweenManager* tweens = TweenManager::Current()) {
        WorldText* t = &text;
        Sequence s = tweens->NewSequence();
        s.Append(tweens
                     ->To([n] { return n->localPosition().y; },
                          [n](float y) {
                              const Vec3 p = n->localPosition();
                              n->SetLocalPosition({p.x, y, p.z});
                          },
                          floatingKonum.y + 0.25f, 0.5f)
                     .SetEase(Ease::OutCubic));
        // The fade runs from 0.2 to 0.5 seconds and ends together with the rise; the node is
        // destroyed at 1.0.
        s.Insert(0.2f, tweens
                           ->To([t] { return t->color().a; },
                                [t](float a) { t->SetColor(t->color().WithAlpha(a)); }, 0.0f, 0.3f)
                           .SetEase(Ease::InCubic));
        s.InsertCallback(1.0f, [n] { n->Destroy(); });
        // The callbacks hold raw pointers to the text and its node, so the link ties the sequence
        // to the node's life.
        s.SetRecyclable(true).SetLink(n->id());
    } else {
        // With no tween manager nothing would remove the text later, so it goes at once.
        n->Destroy();
    }
}
