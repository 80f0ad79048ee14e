/*
 * Plays the effects of a scoring landing at the circle given by Hareket::simdikiDairePos.
 * DaireTweenlerBaslat moves its node there, places the shot texts, starts the ring, flash and pop,
 * then adds shake and background flash by the kind of shot. The ring, flash and pop share one
 * sequence, built paused in Start and restarted on later landings. Its steps read the circle set
 * through SETDaireFlashBaslatAyarla as they run, so that call has to come before the landing
 * effect.
 */
#include "game/gameplay/DaireTweenler.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Extensions.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/FlashGroundSpriteKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/HarikaAtis3D.h"
#include "game/gameplay/Manager.h"
#include "game/shop/TemaData.h"

void DaireAnimasyonlariManager::Start() {
    DropAnimSpriteAta();
    // With no sequence yet, this builds one and leaves it paused; later calls find it active and
    // restart it.
    DaireCarpismaAnimRestart();
    dropAnimSpr->SetEnabled(false);
}

void DaireAnimasyonlariManager::DropAnimSpriteAta() {
    if (TemaData* tema = TemaData::Current()) dropAnimSpr->SetSprite(tema->GetDropHalkaSprite());
}

void DaireAnimasyonlariManager::SETDaireFlashBaslatAyarla(engine::SpriteRenderer* daireSprite,
                                                          engine::Node* holder) {
    _currentDaireSpr = daireSprite;
    _currentDaireSprHolder = holder;
}

void DaireAnimasyonlariManager::DaireCarpismaAnimBaslat() {
    node().SetPosition({Hareket::simdikiDairePos.get().x, Hareket::simdikiDairePos.get().y, 0});
    // DropAnimSprSifirla hid the ring when the last run ended, so it has to be shown again first.
    dropAnimSpr->SetEnabled(true);
    DaireCarpismaAnimRestart();
}

void DaireAnimasyonlariManager::DaireCarpismaAnimRestart() {
    if (DaireCarpismaAnim.IsActive()) {
        DaireCarpismaAnim.Restart();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens || !dropAnimSpr) return;
    engine::SpriteRenderer* ring = dropAnimSpr;
    engine::Node* ringNode = &node();
    DaireCarpismaAnim = tweens->NewSequence();
    // The four tweens start together and the ring's 0.5 s growth is the longest, so OnComplete
    // comes then. The pop takes 0.1 s out and 0.1 s back, ending at scale 1. SetAutoKill(false)
    // keeps the finished sequence for the next landing, and the unscaled group keeps its pace when
    // game time is slowed.
    DaireCarpismaAnim
        .Join(tweens->To([ring] { return ring->color().a; },
                         [ring](float a) { Extensions::SetAlfa(*ring, a); }, 0.0f, 0.48f))
        .Join(tweens->To([ringNode] { return ringNode->localScale(); },
                         [ringNode](engine::Vec3 s) { ringNode->SetLocalScale(s); },
                         engine::Vec3{1.5f, 1.5f, 1.5f}, 0.5f))
        .Join(tweens->Value(maxFlashAlfa, 0.0f, flashDuration,
                            [this](float v) {
                                if (_currentDaireSpr) _currentDaireSpr->SetFlashAmount(v);
                            }))
        .Join(tweens
                  ->Value(engine::Vec3{1, 1, 1}, engine::Vec3{1.15f, 1.15f, 1}, 0.1f,
                          [this](engine::Vec3 s) {
                              if (_currentDaireSprHolder) _currentDaireSprHolder->SetLocalScale(s);
                          })
                  .SetLoops(2, engine::LoopType::Yoyo)
                  .SetEase(engine::Ease::InBack))
        .OnComplete([this] { DropAnimSprSifirla(); })
        .SetAutoKill(false)
        .SetUpdate(engine::UpdateGroup::Unscaled)
        .SetLink(node().id())
        .Pause();
}

void DaireAnimasyonlariManager::DropAnimSprSifirla() {
    dropAnimSpr->SetEnabled(false);
    node().SetLocalScale({1, 1, 0});
    Extensions::SetAlfa(*dropAnimSpr, 1.0f);
}

void DaireTweenler::Start() {
    daireSplashEffect->node().SetLocalPosition({0, 0, 0});
}

void DaireTweenler::DaireTweenlerBaslat() {
    node().SetPosition({Hareket::simdikiDairePos.get().x, Hareket::simdikiDairePos.get().y, 0});
    // The texts float above the circle but stay inside the view: near an edge they move in.
    engine::Node& texts = harikaAtis3D->node();
    // The clamp needs room above 0, as its lower bound must not pass the upper; a narrower view
    // centres the texts. With a half width of 3 room is 1.5, so a circle at x = 2 gives inside =
    // 1.5 and a local offset of -0.5.
    const float room = Manager::CameraSize * Manager::CameraAspect - kMetinYariGenislik;
    const float x = Hareket::simdikiDairePos.get().x;
    const float inside = room <= 0 ? 0.0f : std::clamp(x, -room, room);
    texts.SetLocalPosition({inside - x, texts.localPosition().y, 0});
    daireAnimasyonlari->DaireCarpismaAnimBaslat();
    const AtisDurum kind = atisController->atisDurum();
    if (kind == AtisDurum::doubleAtis) {
        camKod->CameraShake();
    } else if (kind == AtisDurum::komboAtis) {
        camKod->CameraShake();
        flashGroundSpriteKod->FlashGroundCalistir();
    }
    harikaAtis3D->KomboKontrolTweenAc();
    parcaParticle->Play();
    daireSplashEffect->Play();
}

void DaireAnimasyonlariManager::RequireLinks(engine::LinkCheck& check) const {
    check.Require(dropAnimSpr, "DaireAnimasyonlariManager.dropAnimSpr");
}

// DaireTweenlerBaslat uses these links without null checks, so one added there belongs in this
// list too.
void DaireTweenler::RequireLinks(engine::LinkCheck& check) const {
    check.Require(atisController, "DaireTweenler.atisController");
    check.Require(camKod, "DaireTweenler.camKod");
    check.Require(flashGroundSpriteKod, "DaireTweenler.flashGroundSpriteKod");
    check.Require(daireAnimasyonlari, "DaireTweenler.daireAnimasyonlari");
    check.Require(harikaAtis3D, "DaireTweenler.harikaAtis3D");
    check.Require(parcaParticle, "DaireTweenler.parcaParticle");
    check.Require(daireSplashEffect, "DaireTweenler.daireSplashEffect");
}
