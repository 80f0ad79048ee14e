/*
 * Wires the main menu's buttons to screens and game actions, and hands over from the menu to a
 * run. Start binds the click listeners and fills the best-score label; OnDestroy stops the
 * marker's tween and clears the bound buttons. The daily-mission calls share one looping tween,
 * bildirimTween, and the resting place recorded when it first starts.
 */
#include "game/screens/UIManager.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/screens/OyunKapisi.h"
#include "game/shop/DarkLightModeManager.h"
#include "game/state/GameManager.h"
#include "game/state/GooglePlayServiceManager.h"
#include "game/state/Settings.h"

void UIManager::Start() {
    ButonlariAta();
    if (GameManager* gm = GameManager::instance()) {
        // Through the binder, so the label follows a language change at once.
        if (enIyiSkor && gm->gData.highscore > 0)
            enIyiSkor->SetEntry("StringLangTable", "EN_IYI", {std::to_string(gm->gData.highscore)});
    }
    StackBackButton<CanvasBackStackBase>::AndroidStackGeriButonClear();
}

void UIManager::ButonlariAta() {
    struct Bag {
        ButonKod* buton;
        void (*action)();
    };
    // The lambdas capture nothing, so they convert to plain function pointers, and each looks up
    // its singleton at click time instead of holding a pointer from Start.
    const Bag baglar[] = {
        {shopAcButon,
         [] {
             if (AdressableKontrol* a = AdressableKontrol::erisim())
                 a->ShopCanvasREF_OlusturSil(true);
         }},
        {dailyMissionAcButon,
         [] {
             if (AdressableKontrol* a = AdressableKontrol::erisim())
                 a->DailyMissionCanvasREF_OlusturSil(true);
         }},
        {ayarlarAcButon,
         [] {
             if (AdressableKontrol* a = AdressableKontrol::erisim())
                 a->AyarlarCanvasREF_OlusturSil(true);
         }},
        {resetButon,
         [] {
             if (GameManager* gm = GameManager::instance()) gm->ResetGameErisim();
         }},
    };
    // A button left null is skipped, which is what lets resetButon stay unlinked.
    for (const Bag& b : baglar)
        if (b.buton) b.buton->onClick.AddListener(b.action);
}

void UIManager::OnDestroy() {
    bildirimTween.Kill();
    for (ButonKod* b : {resetButon, ayarlarAcButon, shopAcButon, dailyMissionAcButon})
        if (b) b->onClick.RemoveAll();
}

void UIManager::playGame() {
    GameManager* gm = GameManager::instance();
    // Only the MainMenu state may start a run: a second press finds Game and does nothing.
    if (!gm || gm->menuState != MenuState::MainMenu) return;
    // Set before MenuStateSwitch, so the run already finds the Game state when it is told.
    gm->menuState = MenuState::Game;
    node().SetActive(false);
    if (IOyunKapisi* run = IOyunKapisi::Current()) run->MenuStateSwitch();
}

void UIManager::AnaPanelCanvasAcKapat(bool acilsinMi) {
    Global::CanvasAC_KAPAT(*anaPanelCanvas, acilsinMi);
}

void UIManager::DailyMissionBildirimKontrol(bool bildirimVarMi) {
    if (bildirimVarMi) {
        BILDIRIMTween();
    } else {
        // Rewind has to come before Kill, since a killed tween can no longer carry the marker back
        // to its start.
        bildirimTween.Rewind();
        bildirimTween.Kill();
    }
    if (dailyMissionBildirimImg) dailyMissionBildirimImg->SetActive(bildirimVarMi);
}

void UIManager::BILDIRIMTween() {
    // A repeated call drops the loop in progress, so one tween at most moves the marker.
    bildirimTween.Kill();
    engine::Node* marker = dailyMissionBildirimImg;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!marker || !tweens) return;
    const engine::Vec3 zero{};
    // Zero stands for "not recorded yet". The first call stores the resting place; later calls put
    // the marker back there, because a killed loop can leave it part way and the next loop would
    // start from that height.
    if (bildirimStartPos_ == zero)
        bildirimStartPos_ = marker->localPosition();
    else
        marker->SetLocalPosition(bildirimStartPos_);
    // Loops without end, each pass starting over from the first height: with the default values, a
    // marker resting at y = 20 moves to 50 in 1.5 seconds, jumps back to 20 and goes again.
    bildirimTween = tweens
                        ->To([marker] { return marker->localPosition().y; },
                             [marker](float y) {
                                 // Reads x and z afresh at each step, so the tween changes the
                                 // height alone.
                                 engine::Vec3 p = marker->localPosition();
                                 marker->SetLocalPosition({p.x, y, p.z});
                             },
                             moveY, moveDuration)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Restart)
                        .SetLink(marker->id());
}

void UIManager::ShowGoogleLeaderboardUIButton() {
    // The game services open their own board screen (and sign in first when signed out).
    GooglePlayServiceManager::ShowLeaderboardUI();
}

void UIManager::DarkModeSwitchErisimBtn() {
    // The manager's switch flips the setting and also tells the listed elements; without a manager
    // only the setting changes.
    if (DarkLightModeManager* m = DarkLightModeManager::instance())
        m->SwitchDarkLightMode();
    else
        Settings::DarkModeAyarSWITCH();
}

void UIManager::TESTSCENEYUKLE() {
    if (GameManager* gm = GameManager::instance())
        gm->SahneyiYukle(testSceneName, MenuState::Loading);
}

// The reset button, score label and marker are not asked for, because the code that uses them
// checks for null. The main panel's canvas must be linked: AnaPanelCanvasAcKapat dereferences it
// directly.
void UIManager::RequireLinks(engine::LinkCheck& check) const {
    check.Require(anaPanelCanvas, "UIManager.anaPanelCanvas");
    check.Require(_ExitPanelCanvas, "UIManager._ExitPanelCanvas");
    check.Require(ayarlarAcButon, "UIManager.ayarlarAcButon");
    check.Require(shopAcButon, "UIManager.shopAcButon");
    check.Require(dailyMissionAcButon, "UIManager.dailyMissionAcButon");
}
