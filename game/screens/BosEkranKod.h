// The frame of an on-demand screen whose content comes later (shop, missions, chest, gift,
// boards): a titled panel with a close button that is released after it closes.
#pragma once

#include "engine/scene/Scene.h"
#include "game/screens/ButonKod.h"
#include "game/screens/CanvasBackStackBase.h"

class AdressableKontrol;

class BosEkranKod : public CanvasBackStackBaseWithFadeEffect {
  public:
    /// The loader's release step for this screen, run after the closing animation; null keeps
    /// the screen.
    void (AdressableKontrol::*silAdimi)() = nullptr;
    ButonKod* kapatButton = nullptr;

  protected:
    void CanvasKAPAT() override;
};

/// How one frame looks: its canvas name (also its address), title entry and icon.
struct BosEkranDef {
    const char* ad;
    const char* baslikKey;
    const char* icon;
    void (AdressableKontrol::*silAdimi)() = nullptr;
    int sortOrder = 30;
};

BosEkranKod& BuildBosEkran(engine::Scene& scene, const BosEkranDef& def);
