// The dotted guide line of a sliding circle: grows one dot per frame along the slide, and folds
// away when the slide stops.
#pragma once

#include <array>
#include <cstdint>

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"

class Manager;

enum class DotLineYon : std::int32_t { saga = 0, asagiya = 1, sola = 2, yukariya = 3 };

class DotLineCizgiKod : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;
    static constexpr int _maxDotSayisi = 11;
    static constexpr float dontLineArasiBosluk = 0.22f;

    /// The dot template (kept hidden).
    engine::SpriteRenderer* dotPref = nullptr;

    /// Draws from `dairePos` for `dotEndPos` units toward `dotLineYon`, one dot a frame.
    engine::Routine DotLineCiz(engine::Vec2 dairePos, float dotEndPos, DotLineYon dotLineYon);
    /// Folds the dots away (0.5 s) and then lets the circle field make a new slide.
    engine::Routine DotLineKapatTween();
    void DotLineKapat();
    void DotlineSpriteAta();

    /// Dots for a line of `length` units: length / 0.22 rounded half to even, plus one, at most 11.
    static int DotCount(float length);
    engine::SpriteRenderer* dot(int i) const { return dotList[static_cast<std::size_t>(i)]; }

  protected:
    void Start() override;
    void OnDestroy() override { dotlineKapatTween.Kill(); }

  private:
    void DotLineKapatTweenOnComplete();
    std::array<engine::SpriteRenderer*, _maxDotSayisi> dotList{};
    engine::Tween dotlineKapatTween;
    Manager* manager = nullptr;
};
