// The circle field: three circles in a ring, laid out within bounds taken from the view and
// recycled upward after each landing, with gaps, sideways positions, slides and coin rolls.
#pragma once

#include <array>
#include <functional>

#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Links.h"
#include "game/core/Collections.h"

class GezegenKod;
class DotLineCizgiKod;
class CameraAspect;
enum class DotLineYon : std::int32_t;

/// One ring entry.
struct DaireList {
    int no = 0;
    engine::Node* dairePos = nullptr;
    engine::Rigidbody* daireRb = nullptr;
    GezegenKod* gezegenKod = nullptr;
};

class DaireController : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static constexpr int daireListSayisi = 3;
    static constexpr float daireBoyutuKaplananAlan = 3.2f;

    /// Makes a circle from the template (the layout supplies it).
    std::function<engine::Node&(engine::Node& parent)> dairePref;
    CircularArray<DaireList> daireList{daireListSayisi};

    float _ilkDaireBaslangicKonum = 0;
    float sonKonum = 0;
    bool sinirlarHesaplandiMi = false;
    engine::Vec3 oncekiPos{};
    engine::Vec3 sonrakiPos{};
    float spawnYataySinir = 1.5f;
    float spawnAltSinir = 3.2f;
    float spawnUstSinir = 7.1f;
    float CameraYataySinir = 0;
    float CameraDikeySinir = 0;
    DotLineCizgiKod* dotLineCizgiKod = nullptr;
    CameraAspect* cameraAspect = nullptr;
    bool _dotLineCizgiAktif = false;
    engine::Vec3 DotlineEndpos{};
    std::array<float, 4> dotUzunlukList{1.4f, 1.7f, 1.9f, 2.2f};
    int dotLineKactaKac = 5;

    void GameStart();
    void MainMenu();
    void DaireYoksaOlustur();
    engine::Vec2 CurrentDairePosition() const;
    void DaireSiralaRoutineErisim(int oncekiDaireSira);
    void KameraTakipCalistirErisim();
    void HarikaAtisPozisyonHesapla();
    bool StarCoinSansHesapla(engine::Node& daire, engine::Vec2& position);
    void HareketliDaireKapat();
    void KaldiginYerdenDevamEt();
    void YandinKod();
    void SetDotlineCizgiAktif(bool aktif) { _dotLineCizgiAktif = aktif; }

    // The layout rules, public so that they can be checked on their own.
    void SinirlarHesapla();
    /// After the view was measured again: the sideways bounds follow the new width and the
    /// gaps the new height; the circles already placed stay.
    void GorusDegisti();
    void OncekiVeSonrakiDaireHesapla(float oncekiKonum);
    /// Tries to make the circle of ring entry `ringIndex`, standing at `position`, slide.
    void HareketliDaire(engine::Vec2 position, int ringIndex);
    bool recycling() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine DaireSirala(int oncekiDaireSira);
    void DairelerSetActive(bool active);
    void DaireIlkOlusturVerileriAta(int index, float& konum, engine::Vec3 pos);
    void DaireVerileriYapilandir(DaireList& entry, engine::Vec3 pos, float& konum, int artis);
    void HareketliDaireKosulSaglandi(DotLineYon direction, float length, int ringIndex);

    engine::RoutineHandle DaireSiralaRoutine;
};
