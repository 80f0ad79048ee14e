/*
 * Drives the character through three states: turning on a circle, flying, and passive. A tap in
 * OnUpdate launches it, OnFixedStep moves it along its up axis, and a contact either attaches it
 * to a circle or ends the run. Each attachment resets the orbit and the timer, but only a circle
 * other than the last scored one gives points and moves the field and camera on. Two indices keep
 * this apart: durduguDaireIndex is the circle last attached to, oncekiDIndex the one last scored.
 */
#include "game/gameplay/Hareket.h"

#include "engine/app/App.h"
#include "engine/app/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/SpriteFitContent.h"
#include "game/gameplay/StarCoinManagerKod.h"
#include "game/gameplay/Tags.h"
#include "game/state/GameManager.h"
#include "game/state/RunStats.h"
#include "game/state/Settings.h"

void Hareket::Awake() {
    if (engine::Camera* main = engine::Camera::Main()) cam = &main->node();
    rb = node().GetComponent<engine::Rigidbody>();
}

void Hareket::Start() {
    const engine::Vec3 p = node().localPosition();
    node().SetLocalPosition({p.x, daireController->_ilkDaireBaslangicKonum, 0});
}

void Hareket::OnDestroy() {
    KData->Remove_IPlayerSpriteChange(this);
    atisAnimTween.Kill();
    inisAnimTween.Kill();
}

// Joins the sprite listeners and shows or hides the character for the menu state; OnDestroy leaves
// the list again. States other than Game and MainMenu leave its visibility alone.
void Hareket::MenuStateSwitch() {
    KData->Add_IPlayerSpriteChange(this);
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    if (gm->menuState == MenuState::Game) {
        // Shown where its first frame will put it: a physics step can come before that frame,
        // and at the scene's placement the body and detectors would touch the circles' obstacles.
        if (daireController->sinirlarHesaplandiMi) {
            const engine::Vec3 p = node().localPosition();
            node().SetLocalPosition({p.x, daireController->_ilkDaireBaslangicKonum, 0});
        }
        node().SetActive(true);
    } else if (gm->menuState == MenuState::MainMenu) {
        node().SetActive(false);
    }
}

// The new picture goes in first, since the fitting of the view and then of the body's capsule
// follows from it.
void Hareket::PlayerSpriteChange(const engine::Sprite& sprite) {
    playerSpriteView->SetSprite(sprite);
    spriteFitContent->SpriteFitSizePixel(true);
    spriteFitContent->SpriteFitSizeCapsuleCollider(*bodyCollider);
}

// Looks at the first touch only, and only in the frame it begins, so a held finger cannot launch
// again after the next landing. Touches over a control belong to the interface.
bool Hareket::TapThisFrame() const {
    engine::Input* input = engine::Input::Current();
    if (!input || input->touchCount() == 0) return false;
    const engine::Touch& t = input->GetTouch(0);
    return t.phase == engine::TouchPhase::Began && !input->IsOverControl(t.position);
}

// The view is taken as centred on x = 0, with CameraSize as half its height. With size 5, aspect
// 0.5 and camera height 10, the character is out at y 15.5 or 4.5 and at x 3 or -3.
bool Hareket::EkranDisinaCiktiMi(engine::Vec2 p, float c) {
    const float h = Manager::CameraSize;
    const float a = Manager::CameraAspect;
    return p.y >= c + h + 0.5f || p.x <= -(h * a + 0.5f) || p.x >= h * a + 0.5f ||
           p.y <= c - h - 0.5f;
}

void Hareket::OnUpdate(float deltaTime) {
    switch (playerState) {
        case PlayerState::HareketEdiyor:
            if (EkranDisinaCiktiMi(node().localPosition().xy(),
                                   cam ? cam->localPosition().y : 0.0f)) {
                // The state changes before YANDIN is called, so leaving the screen is reported
                // once and not on each later frame.
                playerState = PlayerState::Pasif;
                if (Manager::instance) Manager::instance->YANDIN();
            }
            break;
        case PlayerState::Donuyor:
            node().RotateAround(colPos.xy(),
                                static_cast<float>(PlayerDonusHizi * donusYonu) * deltaTime);
            // Expiry is tested before the time is taken off, so the window closes on the update
            // after the timer reaches zero.
            if (_seriAtisTimerActive && timer <= 0)
                SetSeriAtisTimerActive(false);
            else if (_seriAtisTimerActive)
                timer -= deltaTime;
            // Comes after this frame's turn, so the launch uses the angle the character has just
            // reached.
            if (TapThisFrame()) PlayerEkranaTiklandi();
            break;
        case PlayerState::Pasif:
            break;
    }
}

// Turns an orbit into a flight; in any other state a call has no effect, so there is no second
// jump in the air.
void Hareket::PlayerEkranaTiklandi() {
    if (playerState != PlayerState::Donuyor) return;
    SetAtisAnim(true);
    jumpTozParticle->node().SetPosition(node().position());
    jumpTozParticle->node().SetRotationZ(node().rotationZ());
    jumpTozParticle->Play();
    PlayerFizikAcKapat(true);
    if (rb) rb->SetVelocity({0, 0});
    playerState = PlayerState::HareketEdiyor;
    RunStats& stats = RunStats::Get();
    // Render figures are recorded for the first jump only, hence the test before the counter goes
    // up.
    if (stats.jumps == 0)
        if (const auto* render = engine::App::Current().GetSystem<engine::RenderSystem>()) {
            stats.framesBeforeJump = render->framesDrawn();
            stats.renderAtJump = render->stats();
        }
    ++stats.jumps;
    daireController->HarikaAtisPozisyonHesapla();
    // The turning direction for the next circle is drawn now; it has no effect until the character
    // is turning again.
    donusYonu = engine::Random::Global().Value() <= 0.5f ? 1 : -1;
}

// Moves the body by position, not velocity, along the direction it faced at launch. At 14 units
// per second, a step of 0.02 s would advance it 0.28 units.
void Hareket::OnFixedStep() {
    if (playerState != PlayerState::HareketEdiyor || !rb) return;
    rb->MovePosition(rb->position() +
                     node().up() * (PlayerAtisHizi * engine::Time::fixedDeltaTime));
}

// Continuous detection is for the flight, where a fast body could pass through a thin collider
// between two steps. The shot detectors are switched with it.
void Hareket::PlayerFizikAcKapat(bool acik) {
    if (rb)
        rb->SetCollisionDetection(acik ? engine::CollisionDetection::Continuous
                                       : engine::CollisionDetection::Discrete);
    atisController->AtisColliderlarAC_KAPAT(acik);
}

// True only in flight and only for the circle last attached to. Before the first landing
// durduguDaireIndex is -1, so a circle with an ordinary index from 0 up is not ignored.
bool Hareket::AyrildigiDaire(const engine::Contact& c) const {
    if (playerState != PlayerState::HareketEdiyor || !c.otherNode ||
        !c.otherNode->CompareTag(Tags::gezegenTag))
        return false;
    const GezegenKod* g = c.otherNode->GetComponent<GezegenKod>();
    return g && g->daireIndex == durduguDaireIndex;
}

void Hareket::OnContactBegin(const engine::Contact& c) {
    // A flight from a circle's centre (at run start and after a continue) starts inside that
    // circle; touching it on the way out must not attach the character to its rim.
    if (AyrildigiDaire(c)) return;
    SolidTemas(c);
    // The landing sound and buzz belong to the touch itself; a touch that lasts (the character
    // resting inside a circle after a continue) re-attaches every step but stays silent.
    if (c.otherNode && c.otherNode->CompareTag(Tags::gezegenTag))
        if (auto* g = c.otherNode->GetComponent<GezegenKod>(); g && g->DNo != 0) {
            sfx_normalAtisCarpisma->Play();
            Settings::RunVibrate(0.01f);
        }
}

// Only circles are handled while a touch lasts; an obstacle acts once, when the contact begins.
void Hareket::OnContactStay(const engine::Contact& c) {
    if (AyrildigiDaire(c)) return;
    if (c.otherNode && c.otherNode->CompareTag(Tags::gezegenTag)) SolidTemas(c);
}

// Any solid contact stops the body and returns the picture to its resting shape, even one without
// a node. After that the tag decides between landing and losing.
void Hareket::SolidTemas(const engine::Contact& c) {
    if (rb) rb->SetVelocity({0, 0});
    SetAtisAnim(false);
    if (!c.otherNode) return;
    if (c.otherNode->CompareTag(Tags::gezegenTag)) {
        if (auto* g = c.otherNode->GetComponent<GezegenKod>()) PlayerDaireyeDegdi(*g);
    } else if (c.otherNode->CompareTag(Tags::engelTag)) {
        if (Manager::instance) Manager::instance->YANDIN();
    }
}

// Attaches on every call, then leaves early when there is nothing to score. A lasting contact
// therefore restarts the timer on each step without adding points.
void Hareket::PlayerDaireyeDegdi(GezegenKod& daire) {
    PlayerFizikAcKapat(false);
    SetPlayerYorunge(daire);
    playerState = PlayerState::Donuyor;
    // The window is the time needed to turn SeriAtisDerece degrees: (360 / 140) / (360 / 150) is
    // about 1.07 s, the same as 150 / 140. It must be set before the next call, which passes
    // timerLimit to the trail.
    timer = timerLimit = (360.0f / static_cast<float>(PlayerDonusHizi)) / (360.0f / SeriAtisDerece);
    SetSeriAtisTimerActive(true);
    daireController->daireList.SetCurrentItemNo(daire.daireIndex);
    durduguDaireIndex = daire.daireIndex;
    daire.PlayerBuDaireyeDegdi();
    Manager* m = Manager::instance;
    // The first landing after a continue only clears the dead flag; it gives no points and does
    // not move the field.
    if (m && m->isDead) {
        m->isDead = false;
        return;
    }
    // oncekiDIndex starts at 0, so settling on circle 0 at the start of a run does not score
    // either.
    if (daire.daireIndex == oncekiDIndex) return;
    simdikiDairePos = colPos.xy();
    // Measured from the last scored circle, this is the ring item that follows oncekiDIndex + 1,
    // so a circle was skipped. It counts as a double and cancels the combo, and both flags must be
    // set before the points are worked out.
    if (daire.daireIndex == daireController->daireList.GetNextItemNo(oncekiDIndex + 1)) {
        atisController->komboAtisBasarili = false;
        atisController->doubleAtisBasarili = true;
    }
    const int points = atisController->AtisPuanKontrolEt(daire.daireIndex);
    ++RunStats::Get().landings;
    daireTweenler->DaireTweenlerBaslat();
    // Needs the index of the circle just left, so oncekiDIndex is updated only afterwards.
    daireController->DaireSiralaRoutineErisim(oncekiDIndex);
    oncekiDIndex = daire.daireIndex;
    daireController->KameraTakipCalistirErisim();
    if (m) {
        m->InisYapildi();
        m->OyuniciScoreArtir(points);
    }
}

// Puts the character 0.9 units from the centre on the side it touched, with its up axis pointing
// outward, which is also its next flight direction. With the centre at (2, 3) and the character at
// (4, 3), the angle is -90 degrees and the position (2.9, 3). Exactly at the centre there is no
// direction, so it stays as it is.
void Hareket::SetPlayerYorunge(GezegenKod& daire) {
    colPos = daire.node().localPosition();
    const engine::Vec2 d = node().localPosition().xy() - colPos.xy();
    if (d.SqrLength() > 0) {
        node().SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * engine::kRad2Deg});
        const engine::Vec2 p = colPos.xy() + d.Normalized() * 0.9f;
        node().SetLocalPosition({p.x, p.y, 0});
    }
}

// The trail shows the running window: it emits while the timer is active and is cleared at once
// when the timer ends.
void Hareket::SetSeriAtisTimerActive(bool v) {
    _seriAtisTimerActive = v;
    seriAtisTrailTest->SetEmitting(v);
    seriAtisTrailTest->SetTime(timerLimit);
    if (!v) seriAtisTrailTest->Clear();
}

void Hareket::OnTriggerEnter(const engine::Contact& c) {
    if (!c.otherNode || !c.otherNode->CompareTag(Tags::starTag)) return;
    if (auto* coin = c.otherNode->GetComponent<StarCoinKod>()) coin->CoinKapat();
    sfx_coinCollect->Play();
}

// Resumes in the turning state, so a tap can launch at once. durduguDaireIndex is kept, which lets
// that flight leave the same circle without being caught by it.
void Hareket::KaldiginYerdenDevamEtPlayer(engine::Vec2 sonDaireKonum) {
    if (rb) rb->SetVelocity({0, 0});
    playerState = PlayerState::Donuyor;
    node().SetActive(true);
    node().SetLocalPosition({sonDaireKonum.x, sonDaireKonum.y, 0});
}

// Acts only when the state changes, so the repeated contacts of a resting character do not restart
// the landing animation.
void Hareket::SetAtisAnim(bool on) {
    if (atisAnimBaslat_ == on || !playerSpriteView) return;
    atisAnimBaslat_ = on;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    // The launch stretches the character along its flight; the landing squashes it back. Both
    // are made once and restarted, so a jump allocates nothing.
    engine::Node* pic = &playerSpriteView->node();
    auto make = [tweens, pic](engine::Vec3 from, engine::Vec3 to, float seconds,
                              engine::Ease ease) {
        return tweens->Value(from, to, seconds, [pic](engine::Vec3 s) { pic->SetLocalScale(s); })
            .SetEase(ease)
            .SetAutoKill(false)
            .SetLink(pic->id())
            .Pause();
    };
    const engine::Vec3 rest{1, 1, 1}, stretched{0.8f, 1.22f, 1};
    // Made on first use and again if the tween is no longer active, for example after its linked
    // node is gone.
    if (!atisAnimTween.IsActive())
        atisAnimTween = make(rest, stretched, 0.08f, engine::Ease::OutQuad);
    if (!inisAnimTween.IsActive())
        inisAnimTween = make(stretched, rest, 0.18f, engine::Ease::OutBack);
    (on ? inisAnimTween : atisAnimTween).Pause();
    (on ? atisAnimTween : inisAnimTween).Restart();
}

// Each of these links is used somewhere above without a null test, so a new link used that way
// belongs in this list too.
void Hareket::RequireLinks(engine::LinkCheck& check) const {
    check.Require(playerSpriteView, "Hareket.playerSpriteView");
    check.Require(spriteFitContent, "Hareket.spriteFitContent");
    check.Require(bodyCollider, "Hareket.bodyCollider");
    check.Require(atisController, "Hareket.atisController");
    check.Require(daireController, "Hareket.daireController");
    check.Require(daireTweenler, "Hareket.daireTweenler");
    check.Require(KData, "Hareket.KData");
    check.Require(sfx_coinCollect, "Hareket.sfx_coinCollect");
    check.Require(sfx_normalAtisCarpisma, "Hareket.sfx_normalAtisCarpisma");
    check.Require(jumpTozParticle, "Hareket.jumpTozParticle");
    check.Require(seriAtisTrailTest, "Hareket.seriAtisTrailTest");
}
