// The first runs teach the one thing to learn: a line under the field that says when to tap,
// growing while the character faces the next planet, gone after the run's first landings
// and never shown again once the player has landed a few times; and, after a run too short
// for the game-over screens, a word on why the run started again at once.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"

/// On the HUD canvas (active while a run plays). Main thread only.
class DokunIpucuKod : public engine::Component {
  public:
    /// Landings, in all runs, after which the hint never shows again.
    static constexpr std::int32_t kIpucuInisSiniri = 6;
    /// Landings in one run after which it leaves that run.
    static constexpr int kTurInisSiniri = 2;
    /// Runs restarted without the game-over screens that are explained, the first ones.
    static constexpr std::int32_t kKisaTurAciklamaSiniri = 3;
    /// How long the explanation stays, in real seconds.
    static constexpr float kKisaTurSure = 3.5f;
    /// The hint's scale while the character faces the next planet.
    static constexpr float kBuyuk = 1.12f;

    engine::CanvasGroup* ipucu = nullptr;
    engine::CanvasGroup* kisaTur = nullptr;
    /// The radius of a landing circle: the character faces one when its line passes inside.
    float hedefYaricap = 0.85f;

    /// Whether the hint belongs to this run now (before its fading).
    bool IpucuGerekli() const;
    /// The character, turning, faces the next circle's body.
    static bool SiradakiGezegeneBakiyor(float yaricap);
    /// The explanation shows at the next run's start (and counts as shown); false once it
    /// was shown enough times or without a record.
    static bool KisaTuruAcikla();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    float ipucuAlfa_ = 0;
    float ipucuBoy_ = 1;
    float kisaTurKalan_ = 0;
};
