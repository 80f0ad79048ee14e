/*
 * Shows the flash picture at FlashAlfa and fades it to zero with one tween that is built on the
 * first flash and restarted afterwards.
 */
#include "game/gameplay/FlashGroundSpriteKod.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/state/ReducedMotion.h"

void FlashGroundSpriteKod::Awake() {
    if (!flashSprite) flashSprite = node().GetComponent<engine::SpriteRenderer>();
    if (!flashSprite) return;
    flashSprite->SetEnabled(false);
    flashSprite->SetColor(flashSprite->color().WithAlpha(0));
}

void FlashGroundSpriteKod::FlashGroundCalistir() {
    if (!flashSprite || ReducedMotion::On()) return;
    // Set before the tween is built, because the tween takes its starting alpha from the renderer.
    flashSprite->SetColor(flashSprite->color().WithAlpha(FlashAlfa));
    flashSprite->SetEnabled(true);
    if (flashTween.IsActive()) {
        flashTween.Restart();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::SpriteRenderer* s = flashSprite;
    // FlashDuration and the renderer are fixed when this is built; later changes to either field
    // do not reach the tween. Completion disables the renderer, so the picture is off between
    // flashes.
    flashTween =
        tweens
            ->To([s] { return s->color().a; },
                 [s](float a) { s->SetColor(s->color().WithAlpha(a)); }, 0.0f, FlashDuration)
            .SetEase(engine::Ease::OutSine)
            .SetAutoKill(false)
            .SetLink(node().id())
            .OnComplete([s] { s->SetEnabled(false); });
}

void FlashGroundSpriteKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(flashSprite, "FlashGroundSpriteKod.flashSprite");
}
