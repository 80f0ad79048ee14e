// Shot scoring: classifies each landing on a new circle (plain, great shot with combo, double,
// clean pass, grazes), scores it (at most 20 points) and feeds the statistics; and the three
// detectors that ride on the character during a flight.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "game/core/PerApp.h"
#include "game/rewards/MisDataSoComponent.h"
#include "game/state/AudioController.h"

class HarikaAtisCollider;
class IskaCarpismaKod;
class DeliksizAtisCollider;
class MissionDataSO;

enum class AtisDurum : std::int32_t { tekAtis = 0, komboAtis = 1, doubleAtis = 2 };

class AtisController : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static constexpr int _sabitAtisPuan = 1;
    static constexpr int kMaxPuan = 20;

    bool komboAtisBasarili = false;
    bool doubleAtisBasarili = false;
    bool deliksizAtisBasarili = false;
    HarikaAtisCollider* harikaAtisCollider = nullptr;
    IskaCarpismaKod* tegetCarpismaKod = nullptr;
    DeliksizAtisCollider* deliksizAtisCollider = nullptr;
    MisDataSoComponent* misDataSoComponent = nullptr;
    MissionDataSO* normalAtisYapMis = nullptr;
    MissionDataSO* harikaAtisYapMis = nullptr;
    MissionDataSO* komboAtisYapMis = nullptr;
    MissionDataSO* doubleAtisYapMis = nullptr;

    AtisDurum atisDurum() const { return _atisDurum; }
    int atisPuanSkor() const { return _atisPuanSkor; }
    int GetKomboSayi() const { return _komboSayisi; }
    int GetKomboPuani() const { return _komboSayisi < 9 ? _komboSayisi : 9; }
    int GetDoubleAtisSayi() const { return doubleAtisSayi; }

    void AtisColliderlarAC_KAPAT(bool acilsinMi);
    /// Classifies and scores the landing on ring slot `currentDaireIndex`; returns the points.
    int AtisPuanKontrolEt(int currentDaireIndex);
    void KomboyuBitirYandınErisim();
    void SetAtisDurum(AtisDurum d) { _atisDurum = d; }
    void HarikaAtisCollider2DAcKapat(bool acik);
    void TegetAtisCollider2DAcKapat(bool acik);
    void Collider2DAcKapat(bool acik);

  private:
    void SetAtisPuanSkor(int v) { _atisPuanSkor = v > kMaxPuan ? kMaxPuan : v; }
    AtisDurum _atisDurum = AtisDurum::tekAtis;
    int _atisPuanSkor = 1;
    int _komboSayisi = 0;
    int doubleAtisSayi = 0;
    int deliksizAtisPuan = 0;
};

/// Sets the great-shot flag when it enters a great-shot zone.
class HarikaAtisCollider : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    AtisController* atisController = nullptr;
    engine::Collider* harikaAtisCollider2D = nullptr;
    void OnTriggerEnter(const engine::Contact& c) override;

  protected:
    void Awake() override;
};

/// Records touching an obstacle and a circle at the same moment (a clean pass between them).
class DeliksizAtisCollider : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    AtisController* atisController = nullptr;
    engine::Collider* deliksizAtisCollider = nullptr;
    bool isEngel = false;
    bool isDaire = false;
    int DeliksizDaireIndex() const { return _deliksizDaireIndex; }
    void DeliksizAtisReset();
    void OnTriggerEnter(const engine::Contact& c) override;
    void OnTriggerExit(const engine::Contact& c) override;

  protected:
    void Awake() override;

  private:
    int _deliksizDaireIndex = -1;
};

/// Counts grazes: obstacles the character passes close to, each once per flight.
/// Where the graze text box waits off screen, as measured for the current App.
struct IskaKapOlcusu {
    float solPosition = -1;
};

class IskaCarpismaKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    MisDataSoComponent* misDataSoComponent = nullptr;
    bool tegetAnimOynasinMi = false;
    engine::ParticleSystem* tegetParticle = nullptr;
    AudioController* sfx_iskaAtis = nullptr;
    /// The graze text box on the HUD (its node), its label and group; optional.
    engine::Node* iskaKap = nullptr;

    /// The text box's off-screen left x in the HUD (-1: not measured yet), for the current
    /// App; measured again after the screen changes size.
    static inline Kivra::PerAppValue<&IskaKapOlcusu::solPosition> iskaKapSolPosition;

    int GetTegetPuan() const { return tegetPuan; }
    /// Banks and clears the graze points of the flight (into the record's statistics).
    void ResetTegetPuan();
    /// Graze feedback: a shake, a spark, and the graze text sliding in from beyond the HUD's
    /// left edge to the middle and out beyond its right edge (with a pulse when it was still
    /// on its way).
    void TegetTextAnim();
    engine::Collider* collider() const { return tegetAtisCollider; }
    void OnTriggerEnter(const engine::Contact& c) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    /// Puts the text box at its start beyond the left edge; false until the HUD is laid out.
    bool KapYerlestir();
    int tegetPuan = 0;
    std::vector<std::uint64_t> iskaColIDList;
    engine::Collider* tegetAtisCollider = nullptr;
    engine::Sequence tegetTween;
    engine::Tween tegetPulse;
    float iskaKapWidthYarisi = 0;
};
