// The effects of a scoring landing: the circle flash and pop, the ring, the particles, the
// camera shake and background flash of great shots, and the shot texts.
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"

class AtisController;
class CameraAspect;
class FlashGroundSpriteKod;
class HarikaAtis3D;

/// Owns the circle flash (through the flash amount), the pop and the expanding ring. The ring
/// picture is a child of this object, sized to a circle; the ring grows by scaling this object
/// to 1.5 and is put back to (1, 1, 0) when the sequence ends.
class DaireAnimasyonlariManager : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    float flashDuration = 0.35f;
    float maxFlashAlfa = 0.7f;
    engine::SpriteRenderer* dropAnimSpr = nullptr;

    void SETDaireFlashBaslatAyarla(engine::SpriteRenderer* daireSprite, engine::Node* holder);
    void DaireCarpismaAnimBaslat();
    void DropAnimSpriteAta();
    engine::SpriteRenderer* currentDaireSpr() const { return _currentDaireSpr; }
    const engine::Sequence& sequence() const { return DaireCarpismaAnim; }

  protected:
    void Start() override;
    void OnDestroy() override { DaireCarpismaAnim.Kill(); }

  private:
    void DaireCarpismaAnimRestart();
    void DropAnimSprSifirla();
    engine::SpriteRenderer* _currentDaireSpr = nullptr;
    engine::Node* _currentDaireSprHolder = nullptr;
    engine::Sequence DaireCarpismaAnim;
};

class DaireTweenler : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    /// Half the width of the widest shot text, world units (the texts keep this far inside).
    static constexpr float kMetinYariGenislik = 1.5f;

    AtisController* atisController = nullptr;
    CameraAspect* camKod = nullptr;
    FlashGroundSpriteKod* flashGroundSpriteKod = nullptr;
    DaireAnimasyonlariManager* daireAnimasyonlari = nullptr;
    HarikaAtis3D* harikaAtis3D = nullptr;
    engine::ParticleSystem* parcaParticle = nullptr;
    engine::ParticleSystem* daireSplashEffect = nullptr;

    void DaireTweenlerBaslat();

  protected:
    void Start() override;
};
