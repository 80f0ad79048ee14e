// One landing circle (a planet) of the run, with its rotating obstacles, its great-shot zone,
// its slide and its star-coin roll; and the display-only circle that only turns its obstacles.
#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "game/core/UpdateManager.h"

class StarCoinManagerKod;
class DaireAnimasyonlariManager;
class DaireController;

enum class EngelType : std::int32_t { NULL_ = 0, TopEngel = 1, YayEngel = 2 };

class GezegenKod : public engine::Component, public Kivra::IUpdateManager {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static constexpr int maxTopEngelSayi = 4;
    static constexpr int maxYayEngelSayi = 2;

    int DNo = 0;
    int daireIndex = 0;
    EngelType engelType = EngelType::NULL_;
    float engelHiz = 140;
    float _donusYonuZ = 1;
    bool hareketliDaireAktif = false;

    // Template wiring.
    engine::Node* daireSpriteHolder = nullptr;
    engine::SpriteRenderer* daireSprite = nullptr;
    engine::CircleCollider* daireOkCollider = nullptr;
    engine::SpriteRenderer* daireOkaltSprite = nullptr;
    engine::Node* topEngeller = nullptr;
    engine::Node* yayEngeller = nullptr;
    Kivra::UpdateComponent* UpdateManagerComponent = nullptr;

    // Shared by the three circles; handles, because a scene reload destroys what they name.
    static inline engine::Handle<StarCoinManagerKod> starCoinManagerKod;
    static inline engine::Handle<DaireAnimasyonlariManager> daireAnimasyonlariManager;
    static inline engine::Handle<DaireController> daireController;

    /// Called by the circle field whenever the circle is placed: stop sliding, new picture,
    /// obstacle re-roll, star-coin roll.
    void GezegenKodDaireOlusturAyarlari();
    /// Starts swinging by the offset `endPos` and back, 1.5 s each way.
    void HareketliDaireAc(engine::Vec2 endPos);
    /// Aims the great-shot zone at `oncekiDPos` (the circle the player leaves) and enables it.
    void HarikaAtisOkPosition(engine::Vec2 oncekiDPos);
    void PlayerBuDaireyeDegdi();
    void TemaSwitchAyarla();
    void OnUpdate(float deltaTime) override;

    int aktifTopEngelSayi() const { return _aktifTopEngelSayi; }
    int aktifYayEngelSayi() const { return _aktifYayEngelSayi; }
    engine::Node* topEngel(int i) const { return topEngellerCache[static_cast<std::size_t>(i)]; }
    engine::Node* yayEngel(int i) const { return yayEngellerCache[static_cast<std::size_t>(i)]; }
    engine::Rigidbody* body() const { return rb; }

    // The re-roll steps, public so that the rules can be driven with chosen draws.
    void RastgeleEngeller();
    void TopEngellerAc(int k);
    void YayEngellerAc(int k);
    void EngellerTypeSetActive(EngelType type);
    void UpdateAboneliktenCikKontrol(int n);
    void SwitchDaireRBConstraints(engine::Vec2 offset);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    template <std::size_t N>
    void YeniEngelAktifEt(std::array<engine::Node*, N>& cache, int max, int& count);
    template <std::size_t N>
    void BirEngeliPasifYap(std::array<engine::Node*, N>& cache, int max, int& count);
    void HareketliDaireKapat();
    void GezegenRandomSpriteAta();
    void EngellerSpriteAta();
    void StarCoinAcilacakMi();

    std::array<engine::Node*, maxTopEngelSayi> topEngellerCache{};
    std::array<engine::Node*, maxYayEngelSayi> yayEngellerCache{};
    int _aktifTopEngelSayi = 0;
    int _aktifYayEngelSayi = 0;
    engine::Rigidbody* rb = nullptr;
    engine::Tween hareketliDaireTween;
    bool countsSeeded_ = false;
};

/// A display-only circle: its obstacles, set up by hand, only turn.
class DaireSIMULATE : public engine::Component, public Kivra::IUpdateManager {
  public:
    static constexpr int maxTopEngelSayi = 4;
    static constexpr int maxYayEngelSayi = 2;
    EngelType engelType = EngelType::TopEngel;
    float engelHiz = 140;
    float _donusYonuZ = 1;
    engine::Node* topEngeller = nullptr;
    engine::Node* yayEngeller = nullptr;
    int _aktifTopEngelSayi = 0;
    int _aktifYayEngelSayi = 0;

    void OnUpdate(float deltaTime) override;

  protected:
    void Start() override;

  private:
    std::array<engine::Node*, maxTopEngelSayi> topEngellerCache{};
    std::array<engine::Node*, maxYayEngelSayi> yayEngellerCache{};
};

/// Marks an object of the field; it has no data and no behaviour.
class GravityEngelKod : public engine::Component {};
