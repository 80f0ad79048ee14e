// The screen-overlay variant of the shot texts: labels on a canvas faded through their groups,
// with slightly different timings. Nothing in the game starts it; it is kept for screens that
// want the texts over the interface.
#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

class AtisController;

class HarikaAtisCanvasUI : public engine::Component {
  public:
    engine::Label* komboAtisTextTMP = nullptr;
    engine::Label* artiSCORETextTMP = nullptr;
    engine::CanvasGroup* komboAtisTextCA = nullptr;
    engine::CanvasGroup* artiSCORETextCA = nullptr;
    AtisController* harikaAtisKod = nullptr;

    void KomboKontrolTweenAc();
    const std::string& artiText() const { return artiSCORETextSrb; }
    const std::string& komboText() const { return komboAtisTextSrb; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Sequence MakeFloat(engine::Label* text, engine::CanvasGroup* group, float rise);
    void ArtiScoreSistemi();
    void KomboAtisSistemi();
    void Show(engine::Label* text, engine::CanvasGroup* group);

    std::string komboAtisTextSrb;
    std::string artiSCORETextSrb = "+";
    std::size_t komboAtisTextSrbLength = 0;
    engine::Sequence komboTwen, artiSCORETween, geciktirArtiSCORETween;
};
