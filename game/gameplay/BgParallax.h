// The plain parallax background: two stacked tiles of one picture that leapfrog as the camera
// climbs.
#pragma once

#include <array>
#include <cstdint>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Links.h"

class CameraAspect;

class BgParallax : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static constexpr std::uint8_t BgBparallaxSayisi = 2;
    float parallaxSpeed = 0.7f;
    std::array<engine::SpriteRenderer*, BgBparallaxSayisi> bgBtransform{};

    /// Builds the tiles for the current theme (hidden when it uses scattered pictures).
    void BgB_Ata();
    void BgParallaxUpdate(float cPosY);

    float length() const { return length_; }
    float startPos(int i) const { return startPos_[static_cast<std::size_t>(i)]; }

  protected:
    void Start() override;

  private:
    float length_ = 0;
    std::array<float, BgBparallaxSayisi> startPos_{};
    CameraAspect* cameraAspect = nullptr;
};
