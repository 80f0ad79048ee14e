/*
 * Sets the image to FlashAlfa and fades it to 0 with one reused tween; without an Image on the
 * node a flash does nothing.
 */
#include "game/hud/FlashGroundKodUI.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void FlashGroundKodUI::Awake() {
    FlashGround = node().GetComponent<Image>();
    if (FlashGround) FlashGround->SetAlpha(0);
}

void FlashGroundKodUI::OnDestroy() {
    flashTween.Kill();
}

void FlashGroundKodUI::FlashGroundCalistir() {
    if (!FlashGround) return;
    FlashGround->SetEnabled(true);
    FlashGround->SetAlpha(FlashAlfa);
    if (flashTween.IsActive()) {
        flashTween.Restart();
        return;
    }
    // FlashDuration is read only here, so changing it does not affect a tween that is being
    // restarted.
    flashTween =
        FadeGraphic(*FlashGround, 0, FlashDuration).SetEase(Ease::OutSine).SetAutoKill(false);
}
