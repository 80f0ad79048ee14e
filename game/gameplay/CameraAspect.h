// The main camera's controller: fits a 6 × 10 design area to the screen, publishes the view
// size, stretches the full-screen pictures, follows the player up after each landing, and plays
// the graze shake and the death zoom pulse.
#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Event.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "game/core/PerApp.h"
#include "game/core/UpdateManager.h"

class BgParallax;
class UltraParallax;
class FlashGroundSpriteKod;

/// The size of a picture that covers the whole view, as the camera last measured it.
struct TamEkran {
    engine::Vec2 boyut{};
};

class CameraAspect : public engine::Component, public Kivra::IUpdateManager {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static constexpr float rinkX = 6.0f;
    static constexpr float rinkY = 10.0f;
    static constexpr float _kameraTakipSuresi = 0.26f;
    /// How far a full-view picture reaches beyond the view on each side, in world units.
    static constexpr float kTamEkranPay = 0.1f;
    /// How far the graze shake moves the camera sideways, in world units.
    static constexpr float kShakeX = 0.12f;

    /// The orthographic size that fits the design area to a screen of `width` × `height`
    /// pixels, raised to the next 0.1, in single precision as the game always measured it.
    static float FitSize(int width, int height);

    void OnUpdate(float dt) override;
    void KameraTakipCalistir(float camTargetPos, bool kameraTakip);
    void CameraShake();
    void CameraShakeYANDIN();
    void TemaSwitch();
    void SetSpriteTamEkranBoyutu(engine::SpriteRenderer& renderer) const;
    void CamSpriteTamEkranYatayFitScale(engine::SpriteRenderer& renderer) const;
    static engine::Vec2 GetTamEkranSpriteBoyutu() { return tamEkranSpriteBoyutu; }
    void OyunSesleriniAcKapat(bool) {}
    /// Measures the view again after the screen changed size: the camera's size, the
    /// statics, the full-screen pictures and the backgrounds; then tells gorusDegisti.
    void GorusuYenidenOlc();
    /// Raised after the view was measured again, for what is placed by the view's size.
    engine::Event<> gorusDegisti;

    bool kameraTakip() const { return _kameraTakip; }
    float camTargetPos() const { return _camTargetPos; }
    float velocity() const { return velocityFloat; }

    // Scene wiring.
    engine::Camera* cam = nullptr;
    FlashGroundSpriteKod* flashGroundSpriteKod = nullptr;
    engine::SpriteRenderer* BG_Arenderer = nullptr;
    engine::SpriteRenderer* YandinBgSiyah = nullptr;
    BgParallax* parallaxErisim = nullptr;
    UltraParallax* testParallax = nullptr;

    // The circle field sets these two directly after each scoring landing.
    bool _kameraTakip = false;
    float _camTargetPos = 0;

    /// The size that covers the view, for the current App.
    static inline Kivra::PerAppValue<&TamEkran::boyut> tamEkranSpriteBoyutu;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void KamerayiGorusAlaninaOlcekle();
    void ArkaPlanAta();

    float velocityFloat = 0;
    engine::RenderSystem* render_ = nullptr;
    engine::RenderSystem::ViewListenerId gorusDinleyici_ = 0;
    engine::Tween camShakeTween;
    engine::Tween yandinPulseTween;
};
