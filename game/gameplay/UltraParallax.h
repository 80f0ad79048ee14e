// The scattered background of some themes: 20 turned and scaled pictures, each with its own
// parallax speed, that wrap one view height as the camera climbs.
#pragma once

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

/// One scattered picture.
struct BgItem {
    engine::Node* bgTransform = nullptr;
    engine::Vec2 bgStartPos{};
    float bgLocalScale = 1;
    float parallaxSpeed = 1;

    /// Scale s in 0.5..1; smaller pictures move more with the camera, so they look nearer.
    void BgItemAtamaYap(float randomScale);
};

class UltraParallax : public engine::Component {
  public:
    static constexpr int itemSayi = 20;

    /// Settings of the picture template (a sprite renderer on its own node).
    int sortingLayer = 1;
    int sortingOrder = 0;

    /// Destroys the old pictures and builds new ones for the current theme.
    void BgBUltraParallaxSpritesAta();
    void BgItemHareket(float cPosY);

    const std::array<BgItem, itemSayi>& items() const { return bgItem; }
    bool built() const { return localYeniBackgroundAcik; }
    int RandomSeed = 0;

    /// The view's half-height changed: the pictures wrap over the new height.
    void GorusDegisti(float cameraSize) { camSize = cameraSize; }

  protected:
    void Awake() override;

  private:
    void BgOlustur();
    std::array<BgItem, itemSayi> bgItem{};
    float camSize = 0;
    bool localYeniBackgroundAcik = false;
};
