// Looking a control up by its path finds what the list of shown controls has at that path.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/layout/Kontroller.h"
#include "tests/support/GameRun.h"
#include "tests/support/Stages.h"

namespace {

using runtest::GameRun;

TEST(Kontroller, APathFindsTheFirstListedControlAtItAndNothingElse) {
    // The name screen asked for over the menu: two canvases of controls.
    GameRun g({.signIn = true});
    g.WaitMenu();
    runtest::SettleBoards(g);
    runtest::LocalBoards().ManuallyAuthenticate(nullptr);
    ASSERT_TRUE(g.FramesUntil(
        [&g] {
            return yorunge::KontrolBul(g.app(), "OyuncuAdiCanvas/icerik/panel/SimdiDegil")
                .has_value();
        },
        600));
    const std::vector<yorunge::Kontrol> shown = yorunge::GosterilenKontroller(g.app());
    ASSERT_FALSE(shown.empty());
    std::set<std::string> all, seen;
    for (const yorunge::Kontrol& k : shown) all.insert(k.path);
    for (const yorunge::Kontrol& k : shown) {
        if (!seen.insert(k.path).second) continue;  // the first one at a path is the one found
        SCOPED_TRACE(k.path);
        const std::optional<yorunge::Kontrol> found = yorunge::KontrolBul(g.app(), k.path);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->path, k.path);
        EXPECT_EQ(found->interactable, k.interactable);
        EXPECT_EQ(found->rect.x, k.rect.x);
        EXPECT_EQ(found->rect.y, k.rect.y);
        EXPECT_EQ(found->rect.width, k.rect.width);
        EXPECT_EQ(found->rect.height, k.rect.height);
        // Cut short, the path names a node on the way (or half a name): no control there.
        const std::string half = k.path.substr(0, k.path.size() - 1);
        if (!all.contains(half)) {
            EXPECT_FALSE(yorunge::KontrolBul(g.app(), half)) << half;
        }
    }
    for (const char* nothing : {"", "/", "AnaMenu/NoSuchButton", "NoSuchCanvas/PlayButton"})
        EXPECT_FALSE(yorunge::KontrolBul(g.app(), nothing)) << nothing;
}

}  // namespace
