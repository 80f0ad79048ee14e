/*
 * Fits the orthographic camera to the screen, stretches the full-screen sprites over the view and
 * moves the camera up towards a target height. The measured size is kept in Manager and reused
 * until a view change resets it to -1; the sprite fitting and the parallax layout depend on it, so
 * measuring comes first. Each follow step moves the camera and then passes the same height to
 * whichever parallax the theme uses. Shake and pulse are tweens on the camera's x and size, which
 * the follow leaves alone.
 */
#include "game/gameplay/CameraAspect.h"

#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Extensions.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/BgParallax.h"
#include "game/gameplay/FlashGroundSpriteKod.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/UltraParallax.h"
#include "game/shop/TemaData.h"
#include "game/state/ReducedMotion.h"

// Returns half the view height. A screen narrower than the design grows it so that the full design
// width still fits: design ratio 0.5 on a screen of ratio 0.4 gives 1.25 times the half height.
float CameraAspect::FitSize(int width, int height) {
    const float r = static_cast<float>(width) / static_cast<float>(height);
    const float designRatio = rinkX / rinkY;
    float s;
    if (r >= designRatio)
        s = rinkY * 0.5f;
    else
        s = rinkY * 0.5f * (designRatio / r);
    return Extensions::FloatOndalikYuvarla(s);
}

void CameraAspect::Awake() {
    if ((render_ = engine::App::Current().GetSystem<engine::RenderSystem>()))
        gorusDinleyici_ =
            render_->AddViewListener([this](engine::PixelSize) { GorusuYenidenOlc(); });
    // Must precede the sprite fitting below, which reads the full-screen size computed here.
    KamerayiGorusAlaninaOlcekle();
    flashGroundSpriteKod->node().SetPosition({0, 0, 0});
    SetSpriteTamEkranBoyutu(*flashGroundSpriteKod->flashSprite);
    BG_Arenderer->node().SetPosition({0, 0, 0});
}

void CameraAspect::KamerayiGorusAlaninaOlcekle() {
    // -1 means not measured yet. Size and aspect are stored together, so a stored size is used
    // with the aspect of the same measurement.
    if (Manager::CameraSize != -1) {
        cam->SetOrthographicSize(Manager::CameraSize);
    } else {
        const engine::PixelSize screen = cam->screen();
        const float size = FitSize(screen.width, screen.height);
        cam->SetOrthographicSize(size);
        Manager::CameraSize = size;
        Manager::CameraAspect = cam->aspect();
    }
    const float size = cam->orthographicSize();
    // View width and height plus kTamEkranPay on each side: size 5 and aspect 0.5 give 5 by 10
    // before the margin.
    tamEkranSpriteBoyutu = {2 * size * Manager::CameraAspect + 2 * kTamEkranPay,
                            2 * size + 2 * kTamEkranPay};
}

void CameraAspect::GorusuYenidenOlc() {
    // The death pulse tweens from the old size; the new view takes over at once.
    yandinPulseTween.Kill();
    // Without this reset the next call would take the stored size and ignore the new screen.
    Manager::CameraSize = -1;
    KamerayiGorusAlaninaOlcekle();
    for (engine::SpriteRenderer* r :
         {flashGroundSpriteKod->flashSprite, BG_Arenderer, YandinBgSiyah})
        SetSpriteTamEkranBoyutu(*r);
    TemaData* tema = TemaData::Current();
    if (tema && tema->currentTemaUltraParallaxBGbMi())
        testParallax->GorusDegisti(cam->orthographicSize());
    else
        parallaxErisim->BgB_Ata();
    // The graze box waits beyond the HUD's left edge, which moved with the canvas.
    IskaCarpismaKod::iskaKapSolPosition = -1;
    // Comes last, so that handlers find the camera, sprites and parallax already fitted to the new
    // view.
    gorusDegisti.Invoke();
}

void CameraAspect::Start() {
    YandinBgSiyah->node().SetActive(false);
    ArkaPlanAta();
}

void CameraAspect::TemaSwitch() {
    ArkaPlanAta();
}

// Applies the current theme's pictures and colours and leaves everything as it is when there is no
// theme. The parallax tiles are not laid out here; BgB_Ata does that.
void CameraAspect::ArkaPlanAta() {
    TemaData* tema = TemaData::Current();
    if (!tema) return;
    flashGroundSpriteKod->flashSprite->SetSprite(tema->GetBgDuzRenkSprite());
    // Fitted again now that it has its picture: at Awake it had none.
    SetSpriteTamEkranBoyutu(*flashGroundSpriteKod->flashSprite);
    flashGroundSpriteKod->node().SetActive(true);
    cam->SetBackgroundColor(tema->GetGradyanBgColor());
    // A screen wider than the view shows the same sky at its sides.
    if (render_) render_->SetBackdrop(tema->GetBgBackgroundSprite());
    for (engine::SpriteRenderer* bg : {BG_Arenderer, YandinBgSiyah}) {
        bg->SetSprite(tema->GetBgBackgroundSprite());
        SetSpriteTamEkranBoyutu(*bg);
    }
    BG_Arenderer->node().SetActive(true);
}

// Stretches width and height independently, so the picture's proportions may change. A Simple
// sprite is fitted by scale: a 3 by 4 picture over 6 by 12 gets scales 2 and 3. Other draw modes
// take the size directly and keep their scale.
void CameraAspect::SetSpriteTamEkranBoyutu(engine::SpriteRenderer& renderer) const {
    const engine::Vec2 full = tamEkranSpriteBoyutu;
    engine::Node& n = renderer.node();
    if (renderer.drawMode() != engine::SpriteDrawMode::Simple) {
        renderer.SetSize(full);
        n.SetLocalScale({Extensions::FloatOndalikYuvarla(n.localScale().x),
                         Extensions::FloatOndalikYuvarla(n.localScale().y), 0});
    } else {
        const engine::Vec2 own = renderer.sprite().size;
        // A renderer without a picture has no size to divide by and keeps its scale.
        if (own.x <= 0 || own.y <= 0) return;
        n.SetLocalScale({Extensions::FloatOndalikYuvarla(full.x / own.x),
                         Extensions::FloatOndalikYuvarla(full.y / own.y), 0});
    }
}

void CameraAspect::CamSpriteTamEkranYatayFitScale(engine::SpriteRenderer& renderer) const {
    const float w = renderer.sprite().size.x;
    if (w <= 0) return;
    const float k = tamEkranSpriteBoyutu.get().x / w;
    // The tiles stay put in the world while the graze shake moves the camera sideways by more
    // than the full view's margin: a little wider, so their edge never comes into view.
    const float wide = tamEkranSpriteBoyutu.get().x + 2 * (kShakeX - kTamEkranPay + 0.02f);
    // Each side reaches kShakeX + 0.02 past the view, because the margin already in the full size
    // cancels out. The height scale leaves out this extra width.
    renderer.node().SetLocalScale({wide / w, k, 0});
}

// velocityFloat is kept, so a new target given during a climb continues from the current speed.
void CameraAspect::KameraTakipCalistir(float camTargetPos, bool kameraTakip) {
    _camTargetPos = camTargetPos;
    _kameraTakip = kameraTakip;
}

void CameraAspect::OnUpdate(float dt) {
    if (!_kameraTakip) return;
    // One step of a critically damped spring (smoothing time 0.26 s, no speed limit).
    const float target = _camTargetPos;
    const float y = node().localPosition().y;
    const float omega = 2.0f / _kameraTakipSuresi;
    const float x = omega * dt;
    // Approximates the decay exp(-x). With omega about 7.7 and dt 0.016, x is 0.123 and k 0.884,
    // so from rest a gap of 1 shrinks to about 0.993 in the first step. A dt of 0 leaves height
    // and speed unchanged.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float c = y - target;
    const float m = (velocityFloat + omega * c) * dt;
    velocityFloat = (velocityFloat - omega * m) * k;
    float newY = target + (c + m) * k;
    // True when the step reached or passed the target from either side; the camera then lands on
    // it and loses its speed instead of swinging back.
    if ((target - y > 0.0f) == (newY > target)) {
        newY = target;
        velocityFloat = 0;
    }
    const engine::Vec3 p = node().position();
    node().SetPosition({p.x, newY, p.z});
    TemaData* tema = TemaData::Current();
    if (tema && tema->currentTemaUltraParallaxBGbMi()) {
        testParallax->BgItemHareket(newY);
    } else {
        parallaxErisim->BgParallaxUpdate(newY);
    }
    // Ends the follow within 0.01 of the target. A target below the camera ends it after a single
    // step, since newY never falls under the target.
    if (_camTargetPos <= newY + 0.01f) _kameraTakip = false;
}

void CameraAspect::CameraShake() {
    if (ReducedMotion::On()) return;
    // The tween is kept after it finishes (SetAutoKill(false)), so later shakes restart it instead
    // of building another.
    if (camShakeTween.IsActive()) {
        camShakeTween.Restart();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::Node* n = &node();
    camShakeTween = tweens
                        ->To([n] { return n->position().x; },
                             [n](float v) {
                                 // Reads the position afresh and changes x alone, so a follow
                                 // running at the same time keeps its height.
                                 engine::Vec3 p = n->position();
                                 n->SetPosition({v, p.y, p.z});
                             },
                             -kShakeX, 0.1f)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetAutoKill(false)
                        .SetLink(n->id());
}

void CameraAspect::CameraShakeYANDIN() {
    if (ReducedMotion::On() || !cam) return;
    // Finishes a running shake before the zoom pulse starts.
    if (camShakeTween.IsActive() && camShakeTween.IsPlaying()) camShakeTween.Complete(true);
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    engine::Camera* c = cam;
    // Zooms in by 0.3 and back, 0.05 s each way: size 5 goes to 4.7 and returns to 5.
    yandinPulseTween =
        tweens
            ->To([c] { return c->orthographicSize(); }, [c](float v) { c->SetOrthographicSize(v); },
                 c->orthographicSize() - 0.3f, 0.05f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetLink(node().id());
}

void CameraAspect::OnDestroy() {
    if (render_) {
        // The listener captured this component, so it must not stay registered once the component
        // is gone.
        render_->RemoveViewListener(gorusDinleyici_);
        render_->SetBackdrop({});
    }
    camShakeTween.Kill();
    yandinPulseTween.Kill();
}

// The methods above dereference these links directly, so each must be set before Awake runs.
void CameraAspect::RequireLinks(engine::LinkCheck& check) const {
    check.Require(cam, "CameraAspect.cam");
    check.Require(flashGroundSpriteKod, "CameraAspect.flashGroundSpriteKod");
    check.Require(BG_Arenderer, "CameraAspect.BG_Arenderer");
    check.Require(YandinBgSiyah, "CameraAspect.YandinBgSiyah");
    check.Require(parallaxErisim, "CameraAspect.parallaxErisim");
    check.Require(testParallax, "CameraAspect.testParallax");
}
