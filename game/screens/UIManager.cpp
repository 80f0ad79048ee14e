#include "game/screens/UIManager.h"

#include <string>

#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Manager.h"
#include "game/screens/AyarlarEkrani.h"
#include "game/state/GameManager.h"
#include "game/state/SoundManager.h"
#include "game/state/StateServices.h"

void UIManager::Start() {
    if (playButton) {
        playButton->onClick.RemoveAll();
        playButton->onClick.AddListener([this] {
            if (GameManager* gm = GameManager::instance())
                if (SoundManager* sound = gm->soundManager.Get()) sound->PlaySfx_buttonClick();
            playGame();
        });
        // A slow breath on the play button invites the first tap.
        if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
            engine::Node* n = &playButton->node();
            nabiz = tweens
                        ->To([n] { return n->localScale(); },
                             [n](engine::Vec3 s) { n->SetLocalScale(s); },
                             engine::Vec3{1.08f, 1.08f, 1}, 0.7f)
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetUpdate(engine::UpdateGroup::Unscaled)
                        .SetLink(n->id());
        }
    }
    if (ayarlarButton) {
        ayarlarButton->onClick.RemoveAll();
        ayarlarButton->onClick.AddListener([this] {
            if (GameManager* gm = GameManager::instance())
                if (SoundManager* sound = gm->soundManager.Get()) sound->PlaySfx_buttonClick();
            AyarlarAc_Kapat(true);
        });
    }
    GameManager* gm = GameManager::instance();
    StateServices* services = StateServices::Current();
    if (gm && services && gm->gData.highscore > 0)
        enIyiSkor->SetText(services->localization().Text("StringLangTable", "EN_IYI",
                                                         {std::to_string(gm->gData.highscore)}));
}

void UIManager::AyarlarAc_Kapat(bool acilsinMi) {
    ayarlarEkrani->CanvasAC_KAPAT(acilsinMi);
}

void UIManager::playGame() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->menuState != MenuState::MainMenu) return;
    gm->menuState = MenuState::Game;
    anaMenu->SetActive(false);
    if (Manager* m = Manager::instance) m->MenuStateSwitch();
}

void UIManager::RequireLinks(engine::LinkCheck& check) const {
    check.Require(anaMenu, "UIManager.anaMenu");
    check.Require(playButton, "UIManager.playButton");
    check.Require(enIyiSkor, "UIManager.enIyiSkor");
    check.Require(ayarlarButton, "UIManager.ayarlarButton");
    check.Require(ayarlarEkrani, "UIManager.ayarlarEkrani");
}
