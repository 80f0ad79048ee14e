// The main menu's controller (one per main scene): its play button starts a run in place, its
// settings button opens the settings screen.
#pragma once

#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/Singletons.h"

class AyarlarEkrani;

class UIManager : public Kivra::SingletonComponent<UIManager> {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    /// The main menu's root object (its canvas), hidden when a run starts.
    engine::Node* anaMenu = nullptr;
    engine::Button* playButton = nullptr;
    engine::Label* enIyiSkor = nullptr;
    engine::Button* ayarlarButton = nullptr;
    AyarlarEkrani* ayarlarEkrani = nullptr;

    /// The play button: menu state Game, the menu hidden, and the run starts in this scene.
    void playGame();
    /// Opens (true) or closes (false) the settings screen.
    void AyarlarAc_Kapat(bool acilsinMi);

  protected:
    void Start() override;
    void OnDestroy() override { nabiz.Kill(); }

  private:
    engine::Tween nabiz;
};
