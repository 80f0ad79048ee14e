#include "game/screens/UIManager.h"

#include "engine/input/Input.h"
#include "game/gameplay/Manager.h"
#include "game/state/GameManager.h"

void UIManager::playGame() {
    GameManager* gm = GameManager::instance();
    if (!gm || gm->menuState != MenuState::MainMenu) return;
    gm->menuState = MenuState::Game;
    if (anaMenu) anaMenu->SetActive(false);
    if (Manager* m = Manager::instance) m->MenuStateSwitch();
}

void UIManager::Update() {
    GameManager* gm = GameManager::instance();
    engine::Input* input = engine::Input::Current();
    if (!gm || gm->menuState != MenuState::MainMenu || !input || input->touchCount() == 0) return;
    const engine::Touch& t = input->GetTouch(0);
    if (t.phase == engine::TouchPhase::Began && !input->IsOverControl(t.position)) playGame();
}
