/*
 * Shows the run score with its pop and the record banner, and switches the run between playing and
 * paused. scoreYazdir keeps the latest digits in puanTextStr, which a single reused tween writes
 * out at its smallest point. Whether the run is paused is read from the pause canvas itself, so
 * pauseGame and resumeGame change the canvas, the time scale and the two buttons together. The
 * score is world text, which PuanYerlestir places at the screen position of a canvas label.
 */
#include "game/hud/inGameCanvasManagerKod.h"

#include <charconv>

#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasHitTester.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Extensions.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/Manager.h"
#include "game/state/GameManager.h"

namespace {
/// The canvas switch: drawing and hit-testing together, the node activated first.
void CanvasGoster(engine::Canvas& canvas, bool on) {
    // The node is switched on here but not off: closing only disables the canvas and its hit
    // tester, which is why paused() asks for enabled as well as active.
    if (!canvas.node().activeSelf()) canvas.node().SetActive(true);
    canvas.SetEnabled(on);
    if (auto* hit = canvas.node().GetComponent<engine::CanvasHitTester>()) hit->SetEnabled(on);
}
}  // namespace

void inGameCanvasManagerKod::Awake() {
    erisim = this;
    // The longest int, -2147483648, has 11 characters, so later scores fit without growing the
    // buffer.
    puanTextStr.reserve(16);
    OyunIcıRekorText->node().SetActive(false);
}

void inGameCanvasManagerKod::Start() {
    if (ayarlarButton && ayarlarButton->activeSelf()) ayarlarButton->SetActive(false);
    // A freshly loaded play scene starts with no screen open.
    if (geriYiginiTemizle) geriYiginiTemizle();
    engine::Camera* main = engine::Camera::Main();
    if (CameraAspect* ca = main ? main->node().GetComponent<CameraAspect>() : nullptr)
        ca->gorusDegisti.AddListener([self = engine::Handle<inGameCanvasManagerKod>(this)] {
            // The listener is kept by the camera's component, so it holds a handle: if the HUD is
            // gone, Get gives null and nothing is touched.
            if (inGameCanvasManagerKod* h = self.Get()) h->PuanYerlestir();
        });
    PuanYerlestir();
}

void inGameCanvasManagerKod::PuanYerlestir() {
    engine::Camera* cam = engine::Camera::Main();
    engine::RectTransform* anchor = engine::RectOf(puanTextTMP->node());
    if (!cam || !anchor) return;
    // The canvas is laid out at the start of each frame; a view refitted since then (or a HUD
    // shown this frame) has the anchor where the last layout left it.
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->Layout();
    const engine::Vec2 world = cam->ScreenToWorld(anchor->screenPosition());
    engine::Node& n = puanTextTMP3D->node();
    n.SetPosition({world.x, world.y, n.position().z});
}

void inGameCanvasManagerKod::OnDestroy() {
    if (erisim == this) erisim = nullptr;
    // The pop's completion uses this object's buffer, so it must not run after the HUD is
    // destroyed.
    puanTextTMPTween.Kill();
    rekorAcTween.Kill();
    rekorKapatTween.Kill();
}

void inGameCanvasManagerKod::scoreYazdir(int oyuniciScore) {
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, oyuniciScore);
    // to_chars adds no terminator, so the text ends at the returned pointer.
    puanTextStr.assign(digits, end);
    if (oyuniciScore == 0) {
        puanTextTMP3D->SetText(puanTextStr);
        return;
    }
    // With auto-kill off the tween stays active after its first run and is restarted here. The
    // completion reads puanTextStr when it fires, so if 7 arrives while the pop for 6 is still
    // shrinking, the restarted pop shows 7.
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
    // At the smallest point the digits change to the buffer's latest, and the pop plays back
    // to full size; reaching the start backwards completes nothing.
    engine::Tween self = puanTextTMPTween;
    // self refers to the same tween, so the callback can reverse it; 0.1 s down and 0.1 s back
    // make a pop of 0.2 s.
    puanTextTMPTween.OnComplete([this, text, self]() mutable {
        text->SetText(puanTextStr);
        self.PlayBackwards();
    });
}

void inGameCanvasManagerKod::OyunIcıRekorTextAcTween() {
    engine::WorldText* t = OyunIcıRekorText;
    engine::Node* n = &t->node();
    n->SetLocalScale({0, 0, 1});
    Extensions::SetAlfa(*t, 0);
    n->SetActive(true);
    managerErisim->OyunIcıRekorTextAcildi = true;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    rekorAcTween.Kill();
    // Join starts the fade together with the scaling, so the banner is opaque at 0.3 s while
    // OutBack, having passed 1.2, is still settling back until 0.4 s.
    rekorAcTween = tweens->NewSequence();
    rekorAcTween
        .Append(tweens
                    ->To([n] { return n->localScale(); },
                         [n](engine::Vec3 s) { n->SetLocalScale(s); }, engine::Vec3{1.2f, 1.2f, 1},
                         0.4f)
                    .SetEase(engine::Ease::OutBack))
        .Join(tweens->To([t] { return t->color().a; }, [t](float a) { Extensions::SetAlfa(*t, a); },
                         1.0f, 0.3f))
        .SetLink(n->id());
}

void inGameCanvasManagerKod::OyunIcıRekorTextKapatTween() {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    engine::WorldText* t = OyunIcıRekorText;
    engine::Node* n = &t->node();
    if (!tweens) {
        n->SetActive(false);
        return;
    }
    // A second call starts the 3 s wait again, so the node goes inactive 3.4 s after the last
    // call.
    rekorKapatTween.Kill();
    rekorKapatTween = tweens
                          ->To([t] { return t->color().a; },
                               [t](float a) { Extensions::SetAlfa(*t, a); }, 0.0f, 0.4f)
                          .SetDelay(3.0f)
                          .SetLink(n->id())
                          .OnComplete([n] { n->SetActive(false); });
}

bool inGameCanvasManagerKod::paused() const {
    return pauseCanvas->enabled() && pauseCanvas->node().activeInHierarchy();
}

void inGameCanvasManagerKod::pauseGame() {
    if (!pauseCanvas->node().activeSelf()) pauseCanvas->node().SetActive(true);
    // Pausing twice does nothing more, which lets OnApplicationPause call this both on leaving and
    // on returning.
    if (paused() || managerErisim->isDead) return;
    engine::App::Current().SetTimeScale(0);
    CanvasGoster(*pauseCanvas, true);
    PauseButtonAc_Kapat(false);
    AyarlarButtonAc_Kapat(true);
}

void inGameCanvasManagerKod::resumeGame() {
    if (!paused()) return;
    engine::App::Current().SetTimeScale(1);
    CanvasGoster(*pauseCanvas, false);
    PauseButtonAc_Kapat(true);
    AyarlarButtonAc_Kapat(false);
}

// After a death with the pause screen closed neither branch applies, so the call does nothing.
void inGameCanvasManagerKod::PauseResumeAc_Kapat() {
    if (!paused() && !managerErisim->isDead)
        pauseGame();
    else if (paused())
        resumeGame();
}

void inGameCanvasManagerKod::PauseButtonAc_Kapat(bool acilsinMi) {
    if (pauseButton) pauseButton->SetActive(acilsinMi);
}

void inGameCanvasManagerKod::AyarlarButtonAc_Kapat(bool acilsinMi) {
    if (ayarlarButton) ayarlarButton->SetActive(acilsinMi);
}

void inGameCanvasManagerKod::AyarlarButtonFonk() {
    if (ayarlarCanvasAc) ayarlarCanvasAc();
}

void inGameCanvasManagerKod::ShopCanvasAcButon() {
    if (shopCanvasAc) shopCanvasAc();
}

void inGameCanvasManagerKod::yandinYenidenBasla() {
    // A paused restart would load a frozen scene.
    engine::App::Current().SetTimeScale(1);
    if (GameManager* gm = GameManager::instance()) gm->SahneyiYukle("anaSahne", MenuState::Game);
}

void inGameCanvasManagerKod::anaMenu() {
    engine::App::Current().SetTimeScale(1);
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // The score is read from this scene's Manager, so it is handed over before the scene change is
    // asked for.
    gm->SetNewHighScoreCheck(managerErisim->oyuniciScore);
    gm->SahneyiYukle("anaSahne", MenuState::MainMenu);
}

void inGameCanvasManagerKod::OnApplicationPause(bool) {
    // Only a run in progress pauses; the menu and the start-up have nothing to stop.
    GameManager* gm = GameManager::instance();
    if (gm && gm->menuState == MenuState::Game && node().activeInHierarchy()) pauseGame();
}

// Lists the links used without a null test; the two buttons and the three callbacks are tested
// where they are used and may stay empty.
void inGameCanvasManagerKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(managerErisim, "inGameCanvasManagerKod.managerErisim");
    check.Require(pauseCanvas, "inGameCanvasManagerKod.pauseCanvas");
    check.Require(puanTextTMP, "inGameCanvasManagerKod.puanTextTMP");
    check.Require(puanTextTMP3D, "inGameCanvasManagerKod.puanTextTMP3D");
    check.Require(OyunIcıRekorText, "inGameCanvasManagerKod.OyunIcıRekorText");
}
