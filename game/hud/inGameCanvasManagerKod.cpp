#include "game/hud/inGameCanvasManagerKod.h"

#include <charconv>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasHitTester.h"
#include "game/core/Extensions.h"
#include "game/gameplay/Manager.h"
#include "game/state/GameManager.h"

namespace {
void CanvasGoster(engine::Canvas& canvas, bool on) {
    if (!canvas.node().activeSelf()) canvas.node().SetActive(true);
    canvas.SetEnabled(on);
    if (auto* hit = canvas.node().GetComponent<engine::CanvasHitTester>()) hit->SetEnabled(on);
}
}  // namespace

void inGameCanvasManagerKod::Awake() {
    erisim = this;
    puanTextStr.reserve(16);
    oyunIciRekorText->SetColor(oyunIciRekorText->color().WithAlpha(0));
    oyunIciRekorText->node().SetLocalScale({0, 0, 1});
}

void inGameCanvasManagerKod::OnDestroy() {
    if (erisim == this) erisim = nullptr;
    puanTextTMPTween.Kill();
    rekorTween.Kill();
}

void inGameCanvasManagerKod::scoreYazdir(int oyuniciScore) {
    // The digits go into one reused buffer, so a score change makes no new string.
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, oyuniciScore);
    puanTextStr.assign(digits, end);
    if (oyuniciScore == 0) {
        puanTextTMP3D->SetText(puanTextStr);
        return;
    }
    if (puanTextTMPTween.IsActive()) {
        puanTextTMPTween.Restart();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        puanTextTMP3D->SetText(puanTextStr);
        return;
    }
    engine::Node* n = &puanTextTMP3D->node();
    engine::WorldText* text = puanTextTMP3D;
    puanTextTMPTween =
        tweens
            ->To([n] { return n->localScale(); }, [n](engine::Vec3 s) { n->SetLocalScale(s); },
                 engine::Vec3{0.85f, 0.85f, 0.85f}, 0.1f)
            .SetEase(engine::Ease::InSine)
            .SetAutoKill(false)
            .SetLink(n->id());
    engine::Tween self = puanTextTMPTween;
    puanTextTMPTween.OnComplete([this, text, self]() mutable {
        text->SetText(puanTextStr);
        self.PlayBackwards();
    });
}

void inGameCanvasManagerKod::OyunIcıRekorTextAcTween() {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::WorldText* t = oyunIciRekorText;
    engine::Node* n = &t->node();
    rekorTween.Kill();
    rekorTween = tweens->NewSequence();
    rekorTween
        .Append(tweens
                    ->To([n] { return n->localScale(); },
                         [n](engine::Vec3 s) { n->SetLocalScale(s); }, engine::Vec3{1, 1, 1}, 0.35f)
                    .SetEase(engine::Ease::OutBack))
        .Join(tweens->To([t] { return t->color().a; }, [t](float a) { Extensions::SetAlfa(*t, a); },
                         1.0f, 0.25f))
        .SetLink(n->id());
}

void inGameCanvasManagerKod::OyunIcıRekorTextKapatTween() {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::WorldText* t = oyunIciRekorText;
    engine::Node* n = &t->node();
    tweens
        ->To([t] { return t->color().a; }, [t](float a) { Extensions::SetAlfa(*t, a); }, 0.0f, 0.4f)
        .SetDelay(3.0f)
        .SetEase(engine::Ease::InQuad)
        .SetLink(n->id())
        .OnComplete([n] {
            n->SetLocalScale({0, 0, 1});
        });
}

void inGameCanvasManagerKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(managerErisim, "inGameCanvasManagerKod.managerErisim");
    check.Require(puanTextTMP3D, "inGameCanvasManagerKod.puanTextTMP3D");
    check.Require(oyunIciRekorText, "inGameCanvasManagerKod.oyunIciRekorText");
}

bool inGameCanvasManagerKod::paused() const {
    return pauseCanvas && pauseCanvas->enabled() && pauseCanvas->node().activeInHierarchy();
}

void inGameCanvasManagerKod::pauseGame() {
    if (!pauseCanvas || paused()) return;
    if (managerErisim->isDead) return;
    engine::App::Current().SetTimeScale(0);
    CanvasGoster(*pauseCanvas, true);
}

void inGameCanvasManagerKod::resumeGame() {
    if (!paused()) return;
    engine::App::Current().SetTimeScale(1);
    CanvasGoster(*pauseCanvas, false);
}

void inGameCanvasManagerKod::PauseResumeAc_Kapat() {
    if (!paused() && !(managerErisim->isDead))
        pauseGame();
    else if (paused())
        resumeGame();
}

void inGameCanvasManagerKod::OnApplicationPause(bool) {
    if (managerErisim->isDead) return;
    GameManager* gm = GameManager::instance();
    if (gm && gm->menuState == MenuState::Game && node().activeInHierarchy()) pauseGame();
}
