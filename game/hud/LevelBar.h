// The level bar on the main menu: the player's total score counted up from the value shown
// last time, the level (0 to 5) it has reached and how far into that level it is. The only
// writer of the record's level.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/Links.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class LevelBar : public engine::Component {
  public:
    void RequireLinks(engine::LinkCheck& check) const override;

    /// The bar, filled 0..1.
    engine::Image* levelBarFilled = nullptr;
    engine::Label* levelNoTextTMP = nullptr;
    /// The counted total score, or "-" while it is 0.
    engine::Label* totalScoreTextTMP = nullptr;

    /// The menu's bar while it lives (state dumps read it).
    static inline LevelBar* erisim = nullptr;
    static constexpr int maxLevel = 5;
    /// Seconds a count-up takes, however far it goes.
    static constexpr float kSayimSuresi = 2.5f;

    /// The score range (lower, upper) of a level: a total reaching the upper bound is the
    /// next level. Level 5 and anything else: (0, 1).
    static std::pair<float, float> LevelEsikleri(int level);

    int levelNo = 0;
    std::pair<float, float> lv{0, 250};
    float XPlevelFark = 250;
    /// The total score shown now.
    int XPvalue = 0;
    bool sayiyor() const { return levelXpGuncelleTween.IsPlaying(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void LevelKontrolSwitch();
    void LevelXpGuncelle();
    void LevelXpGuncellenirken(int value);
    void YaziYaz(int value);

    std::string XPvalueStrBuilder;
    std::string levelNoStr;
    engine::Tween levelXpGuncelleTween;
};
