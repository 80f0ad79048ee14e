// The main scene's builders: a part left out fails the scene's load with the links it should
// have made, instead of a scene that quietly does nothing where they are used.
#include <gtest/gtest.h>

#include "engine/scene/Links.h"
#include "game/layout/AnaSahneParcalari.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;
using namespace yorunge;

TEST(AnaSahne, APartLeftOutFailsTheLoadNamingTheLinksItShouldHaveMade) {
    GameRun g;
    g.WaitMenu();
    g.app().scenes().Register("hudsuz", {.prepare = nullptr, .build = [](engine::Scene& scene) {
                                             AnaSahneParcalari parts{.scene = scene};
                                             BuildKamera(parts);
                                             BuildYonetici(parts);
                                             BuildAlan(parts);
                                             BuildKarakter(parts);
                                             BuildMenu(parts);
                                         }});
    g.app().scenes().LoadSceneAsync("hudsuz");
    try {
        g.Frames(1);
        FAIL() << "the scene without its HUD was built";
    } catch (const engine::MissingLinkError& e) {
        const std::string what = e.what();
        for (const char* link : {"Manager.igCanvasErisim (Manager)", "Manager.puanText3D",
                                 "Manager.yandinPanelKod", "IskaCarpismaKod.iskaKap (Player/"})
            EXPECT_NE(what.find(link), std::string::npos) << link << " in " << what;
        EXPECT_EQ(what.find("Hareket."), std::string::npos) << what;
    }
}

}  // namespace
