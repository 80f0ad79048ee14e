// The board screen against a board server on 127.0.0.1: the global rows with the player's own
// highlighted by id, and the player's rank in the game's words.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/services/OnlineGameServices.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/SiralamaCanvasKod.h"
#include "game/screens/UIManager.h"
#include "game/state/BuildSettings.h"
#include "tests/support/FakeBoardServer.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

// Null when the current services are of another kind or there are none. The helpers below use the
// result unchecked, so a test has to assert it once before calling them.
engine::OnlineGameServices* Online() {
    return dynamic_cast<engine::OnlineGameServices*>(engine::GameServices::Current());
}

// Flushes before each frame, so what one frame sets off is flushed on the next turn and its result
// can reach the screen in the frame after. What the last frame sets off is left for the next call.
void Settle(GameRun& g, int frames) {
    for (int i = 0; i < frames; ++i) {
        Online()->Flush();
        Online()->FlushNetwork();
        g.Frames(1);
    }
}

SiralamaCanvasKod* OpenBoards(GameRun& g) {
    UIManager::instance()->ShowGoogleLeaderboardUIButton();
    // The screen is fetched only after these frames, because it has to be loaded before the handle
    // can give it out.
    Settle(g, 30);
    AdressableKontrol* a = AdressableKontrol::erisim();
    // Null when the screen did not open or is of another type; callers have to check.
    return a ? dynamic_cast<SiralamaCanvasKod*>(a->leaderboardManager.Get()) : nullptr;
}

/// The first start signs in under a made name, which the board server learns; the board
/// screen's button renames the player "Ada".
SiralamaCanvasKod* SignInAndOpenBoards(GameRun& g, const testutil::FakeBoardServer& server) {
    g.WaitMenu();
    Settle(g, 6);
    SiralamaCanvasKod* screen = OpenBoards(g);
    // A plain return, since ASSERT works only in functions that return void; the test asserts the
    // pointer itself.
    if (!screen) return nullptr;
    EXPECT_TRUE(Online()->online()) << "the made name reaches the board server";
    // The digits vary, so the name is matched by its form, for example "Oyuncu 0417", and the
    // screen is then compared with whatever the server received.
    EXPECT_TRUE(std::regex_match(server.lastName, std::regex("Oyuncu [0-9]{4}")))
        << server.lastName;
    EXPECT_TRUE(screen->adSatiri->activeInHierarchy());
    EXPECT_EQ(screen->oyuncuAdi->text(), server.lastName);
    g.Tap(screen->adDegistirButon->node());
    Settle(g, 6);
    engine::Input& input = *engine::Input::Current();
    // Typing adds to the name already in the field, so that is erased first. A made name has 11
    // characters, and the 30 steps more than cover it.
    for (int i = 0; i < 30; ++i) input.TextBackspace();
    input.TypeText("Ada");
    g.Frames(2);
    input.TextSubmit();
    // The new name has to travel to the server and the boards have to come back before the test
    // reads the rows.
    Settle(g, 30);
    return screen;
}

TEST(OnlineBoards, TheScreenShowsTheGlobalRowsAndThePlayersRank) {
    testutil::FakeBoardServer server;
    // Small pictures keep the ordinary run quick: 270 by 585. With the folder set, the size is
    // 1080 by 2340. The height multiplies before it divides, as 13 / 6 alone would be cut to 2.
    const int w = std::getenv("YORUNGE_SHOT_DIR") ? 1080 : 270;
    GameRun g({.seed = 11,
               .width = w,
               .height = w * 13 / 6,
               .pictures = true,
               .signIn = true,
               .settings = [&](BuildSettings& s) {
                   s.Set(BuildSettings::kGameServicesHost, server.host());
               }});
    ASSERT_NE(Online(), nullptr);
    // Selected before the boards open, because the rank text checked below is the Turkish wording
    // with a dot between thousands.
    engine::Localization::Current()->SelectCode("tr");
    SiralamaCanvasKod* screen = SignInAndOpenBoards(g, server);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Online()->online());
    EXPECT_EQ(server.lastName, "Ada") << "a new name registers anew";
    EXPECT_EQ(screen->oyuncuAdi->text(), "Ada");
    for (int t = 0; t < 2; ++t) {
        const SiralamaCanvasKod::Tablo& tablo = screen->tablolar[t];
        // The rows are only worth reading once the board has arrived, so a failed fetch stops the
        // test here.
        ASSERT_TRUE(tablo.global.ok);
        EXPECT_EQ(tablo.satirlar[0].ad->text(), "P0#T0");
        EXPECT_EQ(tablo.satirlar[1].ad->text(), "Ada#T1");
        EXPECT_EQ(tablo.satirlar[1].skor->text(), "899");
        EXPECT_EQ(screen->OyuncununEnIyisi(t), 1);
        EXPECT_TRUE(tablo.siraYazi->node().activeInHierarchy());
        EXPECT_EQ(tablo.siraYazi->text(), "#1.234 / 56.789");
    }
    // In the other language, its own words and separator.
    engine::Localization::Current()->SelectCode("en");
    // The screen stays open through the switch: the rank has to be written again in the new
    // language, not just when the screen is built.
    Settle(g, 3);
    for (const SiralamaCanvasKod::Tablo& tablo : screen->tablolar)
        EXPECT_EQ(tablo.siraYazi->text(), "#1,234 of 56,789");
    if (const char* dir = std::getenv("YORUNGE_SHOT_DIR"))
        g.Shot(std::filesystem::path(dir) / "boards_online.png");
}

// The edges of grouping: 999 gets no separator and 1000 gets the first, 100000 must not start with
// one, and 1234567 needs two.
TEST(OnlineBoards, ThousandsAreGroupedWithTheLanguagesSeparator) {
    const struct {
        std::int64_t n;
        const char* sep;
        const char* out;
    } cases[] = {{0, ",", "0"},          {999, ",", "999"},           {1000, ",", "1,000"},
                 {56789, ",", "56,789"}, {1234567, ".", "1.234.567"}, {100000, ",", "100,000"}};
    for (const auto& c : cases) EXPECT_EQ(SiralamaCanvasKod::Basamakli(c.n, c.sep), c.out) << c.n;
}

}  // namespace
