// The offer screen after a death: continue the run by watching an advertisement while a ring
// fills for 8 s. For its first 2.3 s the advertisement is the only way out; then a small
// decline button pops in and the back key works too; a full ring closes it by itself. Closing
// it without a continue opens the plain game-over screen.
#pragma once

#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"

class YandinPanelKod;

class ReklamliYandinCanvasKod : public CanvasBackStackBase {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;

    static constexpr float kSayacSure = 8.0f;
    static constexpr float kReddetGecikme = 2.0f;
    static constexpr float kReddetPop = 0.3f;

    YandinPanelKod* yandinPanelKod = nullptr;
    /// The countdown ring (a radial fill).
    engine::Image* reklamSayaciYandinPanel = nullptr;
    ButonKod* Btn_ReklamIzleDevamBtn = nullptr;
    /// The small "no thanks" button that declines the offer.
    ButonKod* reklamsizYenidenBaslatTextButon = nullptr;

    /// Clears the back-key block (the continue, and layouts that bind it).
    void OFF_BackButonTiklamaEngelle() { SetBackButonTiklamaEngelle(false); }

  protected:
    void CanvasAC() override;
    void CanvasKAPAT() override;
    void OnDestroy() override;

  private:
    void TweenleriTemizle();
    engine::Tween sayacTween_;
    engine::Tween reddetTween_;
};
