/*
 * Plays the moments after a death as a coroutine. The flash and the wait run side by side, both in
 * real time. The restart goes through the HUD if there is one, else through the GameManager; with
 * neither, the routine just ends.
 */
#include "game/ads/YandinPanelKod.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Extensions.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/state/GameManager.h"
#include "game/state/ReducedMotion.h"

engine::Routine YandinPanelKod::YandinFonksiyonRoutine() {
    // No pause over a death: the button goes with the run.
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->PauseButtonAc_Kapat(false);
    // Reduced motion skips only the flash; the wait below stays the same length.
    if (!ReducedMotion::On()) {
        if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
            engine::SpriteRenderer* f = yandinFlash;
            Extensions::SetAlfa(*f, 0.55f);
            f->SetEnabled(true);
            // An earlier flash still fading would write the same alpha as the new one.
            flashTween.Kill();
            flashTween = tweens
                             ->To([f] { return f->color().a; },
                                  [f](float a) { Extensions::SetAlfa(*f, a); }, 0.0f, 0.45f)
                             .SetEase(engine::Ease::OutSine)
                             .SetUpdate(engine::UpdateGroup::Unscaled)
                             .SetLink(node().id())
                             .OnComplete([f] { f->SetEnabled(false); });
        }
    }
    // The 0.45 s fade fits inside this wait.
    co_await engine::RealSeconds(0.6f);
    // Looked up again, since the HUD may have changed during the wait.
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->yandinYenidenBasla();
    else if (GameManager* gm = GameManager::instance())
        gm->SahneyiYukle("anaSahne", MenuState::Game);
}

void YandinPanelKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(yandinFlash, "YandinPanelKod.yandinFlash");
}
