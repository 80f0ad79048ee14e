// The player's character: turns on its circle, jumps on a tap, flies straight at constant
// speed, lands on the next circle (and scores it), dies on obstacles or off-screen.
#pragma once

#include <cstdint>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "game/core/PerApp.h"
#include "game/core/UpdateManager.h"
#include "game/shop/KarakterData.h"
#include "game/state/AudioController.h"

class AtisController;
class DaireController;
class DaireTweenler;
class GezegenKod;
class SpriteFitContent;

/// Where the character last landed, for the current App.
struct SonDaire {
    engine::Vec2 simdikiDairePos{};
};

class Hareket : public engine::Component,
                public Kivra::IUpdateManager,
                public Kivra::IFixedStepManager,
                public IPlayerSpriteChange {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    enum class PlayerState : std::int32_t { Pasif = 0, Donuyor = 1, HareketEdiyor = 2 };

    PlayerState playerState = PlayerState::Pasif;
    float PlayerAtisHizi = 14;
    int PlayerDonusHizi = 140;
    int donusYonu = 1;
    float SeriAtisDerece = 150;
    float timer = 0;
    float timerLimit = 3;

    // Scene wiring.
    engine::SpriteRenderer* playerSpriteView = nullptr;
    SpriteFitContent* spriteFitContent = nullptr;
    engine::CapsuleCollider* bodyCollider = nullptr;
    AtisController* atisController = nullptr;
    DaireController* daireController = nullptr;
    DaireTweenler* daireTweenler = nullptr;
    KarakterData* KData = nullptr;
    AudioController* sfx_coinCollect = nullptr;
    AudioController* sfx_normalAtisCarpisma = nullptr;
    engine::ParticleSystem* jumpTozParticle = nullptr;
    engine::TrailRenderer* seriAtisTrailTest = nullptr;

    /// Centre of the circle of the last scoring landing (effects are placed there); each game
    /// has its own.
    static inline Kivra::PerAppValue<&SonDaire::simdikiDairePos> simdikiDairePos;

    void MenuStateSwitch();
    void PlayerSpriteChange(const engine::Sprite& sprite) override;
    void PlayerEkranaTiklandi();
    void OnUpdate(float deltaTime) override;
    void OnFixedStep() override;
    void KaldiginYerdenDevamEtPlayer(engine::Vec2 sonDaireKonum);
    bool seriAtisTimerActive() const { return _seriAtisTimerActive; }
    void SetSeriAtisTimerActive(bool v);
    void GameStart() {}

    /// True when the local position (x, y) lies half a unit or more beyond an edge of the view
    /// whose centre height is `cameraY`.
    static bool EkranDisinaCiktiMi(engine::Vec2 p, float cameraY);
    engine::Vec2 colPosition() const { return colPos.xy(); }
    int oncekiDaireIndex() const { return oncekiDIndex; }
    bool atisAnim() const { return atisAnimBaslat_; }
    engine::Rigidbody* body() const { return rb; }

    void OnContactBegin(const engine::Contact& c) override;
    void OnContactStay(const engine::Contact& c) override;
    void OnTriggerEnter(const engine::Contact& c) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    /// A contact, during a flight, with the circle the flight left from.
    bool AyrildigiDaire(const engine::Contact& c) const;
    void SolidTemas(const engine::Contact& c);
    void PlayerDaireyeDegdi(GezegenKod& daire);
    void SetPlayerYorunge(GezegenKod& daire);
    void PlayerFizikAcKapat(bool acik);
    void SetAtisAnim(bool on);
    bool TapThisFrame() const;

    engine::Rigidbody* rb = nullptr;
    engine::Node* cam = nullptr;
    engine::Vec3 colPos{};
    int oncekiDIndex = 0;
    /// Ring index of the circle the character last attached to; -1 before the first.
    int durduguDaireIndex = -1;
    bool _seriAtisTimerActive = false;
    bool atisAnimBaslat_ = false;
    engine::Tween atisAnimTween;
    engine::Tween inisAnimTween;
};
