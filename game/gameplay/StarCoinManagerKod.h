// Star coins in the gaps between circles: one slot per ring slot, collected by flying through
// them, bobbing together while shown.
#pragma once

#include <array>

#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"

class StarCoinManagerKod;

/// One coin slot; its node carries the pick-up trigger tagged "starTag".
class StarCoinKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    StarCoinManagerKod* starCoinManagerKod = nullptr;
    bool coinAktifMi = false;
    /// The coin picture, a child moved by the bob.
    engine::SpriteRenderer* starCoin = nullptr;

    void CoinAktifEt(engine::Vec2 coinKonum);
    /// Collects the coin (only while its node is active).
    void CoinKapat();
    void StarCoinAktifPasif(bool aktif);

  protected:
    void Awake() override;

  private:
    engine::CircleCollider* circle2d = nullptr;
    engine::SpriteRenderer* childSprite = nullptr;
};

class StarCoinManagerKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    engine::ParticleSystem* starCoinPatlamaEfect = nullptr;
    std::array<StarCoinKod*, 3> starCoin_Kap{};
    engine::SpriteRenderer* starDropSprite = nullptr;

    /// Shows slot `dIndex`'s coin at the world point `coinKonum`.
    void CoinAktifEt(engine::Vec2 coinKonum, int dIndex);
    int aktifCoinStarSayisi() const { return _aktifCoinStarSayisi; }
    void SetAktifCoinStarSayisi(int v);
    void StarCoinSpriteAta();
    void CoinLoopTweenCreate();
    void RunStarDropEffect(engine::Vec2 coinKonum);
    void StarCoinPatlamaEfectAc(engine::Vec2 starCoinPos);
    /// Credits one collected coin (through the game manager until the coin counter's flights
    /// exist).
    void CoinUcur(engine::Vec2 from);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void StarDropEffectReset();
    int _aktifCoinStarSayisi = 0;
    engine::Sequence starDropTween;
    engine::Tween coinLoopTween;
};
