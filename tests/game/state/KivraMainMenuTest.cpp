// The plain scene steps: loading by build index or name replaces the loaded scenes, restarting
// builds the active scene again, an unknown index changes nothing, pause and resume set the
// time scale.
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "game/state/KivraMainMenu.h"

namespace {

using Kivra::MainMenu::KivraMainMenu;

TEST(KivraMainMenu, LoadsByIndexOrNameRestartsAndPauses) {
    engine::App app(engine::AppOptions{.headless = true});
    int builds[2] = {};
    app.scenes().Register(
        "birinci", {.prepare = nullptr, .build = [&builds](engine::Scene&) { ++builds[0]; }});
    app.scenes().Register(
        "ikinci", {.prepare = nullptr, .build = [&builds](engine::Scene&) { ++builds[1]; }});
    KivraMainMenu::LoadScene(1);
    app.RunFrame();
    ASSERT_NE(app.scenes().ActiveScene(), nullptr);
    EXPECT_EQ(app.scenes().ActiveScene()->name(), "ikinci");
    KivraMainMenu::RestartScene();
    app.RunFrame();
    EXPECT_EQ(builds[1], 2);
    EXPECT_EQ(app.scenes().loadedCount(), 1u) << "a plain load replaces the loaded scenes";
    KivraMainMenu::LoadScene(7);
    app.RunFrame();
    EXPECT_EQ(app.scenes().ActiveScene()->name(), "ikinci");
    KivraMainMenu::LoadScene("birinci");
    app.RunFrame();
    EXPECT_EQ(builds[0], 1);
    KivraMainMenu::PauseGame();
    EXPECT_EQ(app.time().timeScale, 0);
    KivraMainMenu::ResumeGame();
    EXPECT_EQ(app.time().timeScale, 1);
}

}  // namespace
