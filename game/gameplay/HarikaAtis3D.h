// The shot texts that float up from the landing circle: the points, the great-shot word with
// "!" or the combo count, and the double text. HarikaAtisCanvasUI is the overlay variant that
// nothing starts.
#pragma once

#include <string>

#include "engine/render/WorldText.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"

class AtisController;

class HarikaAtis3D : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    bool HarikaAtisAnimCalistir = true;
    engine::WorldText* komboAtisTextTMP = nullptr;
    engine::WorldText* artiSCORETextTMP = nullptr;
    engine::WorldText* doubleAtisTextTMP = nullptr;
    AtisController* atisController = nullptr;
    static constexpr const char* artiStr = "+";

    void KomboKontrolTweenAc();
    /// The localization system hands the translated great-shot word here.
    void LOCALIZE_HarikaAtisTextGuncelle(const std::string& ceviri);

    const std::string& komboText() const { return komboAtisTextSrb; }
    const std::string& artiText() const { return artiSCORETextSrb; }
    bool staggering() const;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine TextTweenGeciktir();
    void FloatingAtisTweenRestart(engine::WorldText* text, engine::Sequence* sequence);
    void ArtiScoreSistemi();
    void KomboAtisSistemi();
    void DoubleAtisSistemi();
    engine::Sequence MakeFloat(engine::WorldText* text, float rise, bool keep);

    std::string komboAtisTextSrb;
    std::string artiSCORETextSrb;
    std::size_t komboAtisTextSrbLength = 0;
    engine::Sequence komboTwen, artiSCORETween, doubleAtisTween;
    engine::RoutineHandle textTweenGeciktir;
    int prevArtiScore = -1;
};
