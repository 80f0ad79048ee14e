/*
 * Counts the total score up from the value last shown and raises the level as the count crosses
 * each threshold. Awake loads the stored level and last value, Start sets the thresholds and then
 * begins the count, and LevelXpGuncellenirken handles each step: bar, level-ups, number. Leaving
 * the menu finishes a running count at once, so the stored level does not depend on watching it.
 */
#include "game/hud/LevelBar.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/state/GameManager.h"
#include "game/state/GooglePlayServiceManager.h"

std::pair<float, float> LevelBar::LevelEsikleri(int level) {
    switch (level) {
        case 0:
            return {0, 250};
        case 1:
            return {250, 750};
        case 2:
            return {750, 1500};
        case 3:
            return {1500, 3000};
        case 4:
            return {3000, 5000};
        default:
            // The top level has no next threshold; the span of 1 keeps XPlevelFark from being zero
            // where it divides.
            return {0, 1};
    }
}

void LevelBar::Awake() {
    erisim = this;
    XPvalueStrBuilder.reserve(16);
    levelNoStr.reserve(4);
    GameManager* gm = GameManager::instance();
    // A stored level outside 0..5 (an old or edited save) would climb by one at every step of
    // a count; it is read as the nearest level instead.
    levelNo = gm ? std::clamp(gm->gData.level, 0, maxLevel) : 0;
    XPvalue = gm ? gm->lastLevelXpScore : 0;
}

void LevelBar::Start() {
    // Must come first: LevelXpGuncelle divides by the span that this sets.
    LevelKontrolSwitch();
    LevelXpGuncelle();
    // Comes after LevelXpGuncelle, which may have set the fill from the top level's placeholder
    // thresholds.
    if (levelNo == maxLevel) levelBarFilled->SetFillAmount(1);
}

void LevelBar::OnDisable() {
    // Leaving the menu mid-count applies every level-up the count would have reached.
    if (levelXpGuncelleTween.IsPlaying()) levelXpGuncelleTween.Complete(true);
    levelXpGuncelleTween.Kill();
}

void LevelBar::OnDestroy() {
    if (erisim == this) erisim = nullptr;
    levelXpGuncelleTween.Kill();
}

void LevelBar::LevelKontrolSwitch() {
    lv = LevelEsikleri(levelNo);
    XPlevelFark = lv.second - lv.first;
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, levelNo);
    levelNoStr.assign(digits, end);
    levelNoTextTMP->SetText(levelNoStr);
}

void LevelBar::YaziYaz(int value) {
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    XPvalueStrBuilder.assign(digits, end);
    totalScoreTextTMP->SetText(XPvalueStrBuilder);
}

void LevelBar::LevelXpGuncelle() {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // Each step writes XPvalue, so a call during a count goes on from the number on screen.
    const int from = XPvalue;
    const int to = gm->gData.totalScore;
    if (from == to) {
        if (to == 0) {
            XPvalueStrBuilder.assign("-");
            totalScoreTextTMP->SetText(XPvalueStrBuilder);
        } else {
            YaziYaz(to);
        }
        // At level 1 a total of 500 gives (500 - 250) / 500, a half-full bar.
        levelBarFilled->SetFillAmount((static_cast<float>(to) - lv.first) / XPlevelFark);
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (levelXpGuncelleTween.IsActive()) {
        levelXpGuncelleTween.ChangeValues(from, to, kSayimSuresi).Restart();
    } else if (tweens) {
        levelXpGuncelleTween =
            tweens->Value(from, to, kSayimSuresi, [this](int v) { LevelXpGuncellenirken(v); })
                .SetAutoKill(false)
                .SetLink(node().id());
    } else {
        LevelXpGuncellenirken(to);
    }
    // Stored as soon as the count begins, so a LevelBar created later starts from this total and
    // does not repeat the count.
    gm->lastLevelXpScore = to;
    GooglePlayServiceManager::SendTotalScoreGoogle(to);
}

void LevelBar::LevelXpGuncellenirken(int value) {
    XPvalue = value;
    if (levelNo != maxLevel) {
        levelBarFilled->SetFillAmount((static_cast<float>(value) - lv.first) / XPlevelFark);
        if (static_cast<float>(value) >= lv.second) {
            levelBarFilled->SetFillAmount(0);
            GameManager* gm = GameManager::instance();
            // One step can cross several levels: from level 0, a value of 800 passes 250 and 750
            // and stops at level 2, whose end is 1500. The levelNo < maxLevel test ends the loop
            // at the top, where the placeholder end of 1 would be passed at every turn.
            do {
                ++levelNo;
                if (gm) gm->LevelAyarla(levelNo);
                LevelKontrolSwitch();
            } while (static_cast<float>(value) >= lv.second && levelNo < maxLevel);
            if (levelNo == maxLevel) levelBarFilled->SetFillAmount(1);
        }
    }
    YaziYaz(XPvalue);
}

void LevelBar::RequireLinks(engine::LinkCheck& check) const {
    check.Require(levelBarFilled, "LevelBar.levelBarFilled");
    check.Require(levelNoTextTMP, "LevelBar.levelNoTextTMP");
    check.Require(totalScoreTextTMP, "LevelBar.totalScoreTextTMP");
}
