// The menu's coin counter in the running game: coins earned or spent while the game runs reach
// the number on the top bar at once, counting in half a second, with the panel pulsing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/GlobalUIManager.h"
#include "game/hud/StarCoinManagerUI.h"
#include "game/state/GameManager.h"
#include "game/state/SaveLoad.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

int Shown() {
    GlobalUIManager* c = GlobalUIManager::instance();
    return c && c->coinTextTMP ? std::stoi(c->coinTextTMP->text()) : -1;
}

GameManager& Gm() {
    return *GameManager::instance();
}

TEST(MenuCoinCounter, StartsOnTheStoredBalanceAndCountsRewardsAndSpendingToTheNewBalance) {
    GameRun g;
    g.WaitMenu();
    ASSERT_NE(GlobalUIManager::instance(), nullptr);
    EXPECT_EQ(Shown(), Gm().gData.Altin());
    EXPECT_FALSE(GlobalUIManager::instance()->SayiyorMu()) << "start-up shows, it does not count";

    const int before = Gm().gData.Altin();
    Gm().CoinArtir(25, CoinSebebi::Ad);
    g.Seconds(0.2f);
    EXPECT_GT(Shown(), before) << "the count is under way";
    EXPECT_LT(Shown(), before + 25) << "the count takes half a second";
    g.Seconds(0.4f);
    EXPECT_EQ(Shown(), before + 25);

    // A single coin (a landing star) moves an idle counter at once.
    Gm().CoinArtir(1, CoinSebebi::StarCoin);
    EXPECT_EQ(Shown(), before + 26);
    EXPECT_FALSE(GlobalUIManager::instance()->SayiyorMu());

    // Coins landing during a running count retarget it to the final balance.
    Gm().CoinArtir(25, CoinSebebi::Ad);
    g.Frames(2);
    for (int i = 0; i < 3; ++i) Gm().CoinArtir(1, CoinSebebi::StarCoin);
    EXPECT_LT(Shown(), before + 54);
    g.Seconds(0.6f);
    EXPECT_EQ(Shown(), before + 54);

    // Spending counts down; the counter always ends on the balance the game data reports.
    Gm().CoinArtir(-50, CoinSebebi::Purchase);
    g.Frames(1);
    EXPECT_GT(Shown(), before + 4);
    g.Seconds(0.6f);
    EXPECT_EQ(Shown(), before + 4);
    EXPECT_EQ(Shown(), Gm().gData.Altin());
}

// Five digits, drawn from the counter's digit strip, sit between the coin and the "+" with
// room to spare and at a size that still reads, on a tall phone, a short one and a tablet.
TEST(MenuCoinCounter, FiveDigitsFitBetweenTheCoinAndThePlus) {
    const struct { int w, h; } screens[] = {{1080, 2340}, {720, 1280}, {1536, 2048}};
    for (const auto& size : screens) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        GameRun g({.width = size.w, .height = size.h, .pictures = true});
        g.WaitMenu();
        if (HasFatalFailure()) return;
        Gm().CoinArtir(99999 - Gm().gData.Altin(), CoinSebebi::Ad);
        g.Seconds(0.8f);
        ASSERT_EQ(Shown(), 99999);
        g.app().GetSystem<engine::RenderSystem>()->Draw();  // lays the text out at its size
        engine::Label& text = *GlobalUIManager::instance()->coinTextTMP;
        const engine::RectTransform& rect = *engine::RectOf(text.node());
        const engine::Rect box = rect.ScreenBounds();
        const float scale = box.width / rect.rect().width;  // screen pixels per canvas unit
        const float half = text.textSize().x * scale / 2;
        const float left = box.x + box.width / 2 - half, right = box.x + box.width / 2 + half;
        engine::Node& pill = *text.node().parent();
        engine::Node* coin = pill.Find("coin");
        engine::Node* plus =
            g.app().scenes().ActiveScene()->Find("AnaMenu/guvenliAlan/CoinEkleButton");
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(plus, nullptr);
        const engine::Rect c = engine::RectOf(*coin)->ScreenBounds();
        const engine::Rect p = engine::RectOf(*plus)->ScreenBounds();
        const float gap = 4 * scale;
        EXPECT_GE(left, c.x + c.width + gap) << "the digits touch the coin ";
        EXPECT_LE(right, p.x - gap) << "the digits touch the +";
        engine::Node* badge =
            g.app().scenes().ActiveScene()->Find("AnaMenu/guvenliAlan/seviyeCubugu/rozet");
        ASSERT_NE(badge, nullptr);
        const engine::Rect pillBox = engine::RectOf(pill)->ScreenBounds();
        EXPECT_LE(pillBox.x + pillBox.width, engine::RectOf(*badge)->ScreenBounds().x)
            << "the counter runs into the level badge";
        EXPECT_GT(text.textSize().x, 0) << "the digits were not drawn";
        EXPECT_GE(text.renderedFontSize(), text.fontSize() * 3 / 4) << "shrunk past reading";
    }
}

TEST(MenuCoinCounter, CountsWhilePausedButThePulseWaitsForTimeToRun) {
    GameRun g;
    g.WaitMenu();
    GlobalUIManager& c = *GlobalUIManager::instance();
    g.Seconds(0.5f);
    ASSERT_FLOAT_EQ(c.coinPanel->localScale().x, 1) << "the start-up pulse has ended";

    g.app().SetTimeScale(0);
    const int before = Gm().gData.Altin();
    Gm().CoinArtir(30, CoinSebebi::Chest);
    g.Seconds(0.6f);
    EXPECT_EQ(Shown(), before + 30);
    EXPECT_FLOAT_EQ(c.coinPanel->localScale().x, 1.2f) << "the pulse stands still";
    g.app().SetTimeScale(1);
    g.Seconds(0.5f);
    EXPECT_FLOAT_EQ(c.coinPanel->localScale().x, 1);
}

TEST(CoinFlights, CoinsAreCreditedAtOnceAndShownArrivingOneStarAtATime) {
    // Drawn, so that the stars are laid out on the screen.
    GameRun g({.pictures = true});
    g.WaitMenu();
    g.Seconds(0.6f);
    StarCoinManagerUI& stars = *StarCoinManagerUI::instance();
    const int before = Gm().gData.Altin();

    stars.CreateCoinStarUI({540, 1200}, true, 3);
    // A kill now saves the coins earned: the record already holds them.
    EXPECT_EQ(Gm().gData.Altin(), before + 3);
    EXPECT_EQ(nlohmann::json::parse(SaveLoad::KayitJson(Gm().gData)).at("_altin"), before + 3);
    EXPECT_EQ(Shown(), before) << "the counter waits for the stars";
    g.Frames(5);
    EXPECT_EQ(stars.UcanYildizSayisi(), 3);
    // Flying stars are drawn on the screen, on their way from where the coins were earned.
    const engine::Rect screen = engine::RectOf(stars.node())->ScreenBounds();
    for (engine::Image* star : stars.coinStarList) {
        const engine::Rect b = engine::RectOf(star->node())->ScreenBounds();
        EXPECT_TRUE(star->node().activeInHierarchy());
        EXPECT_GT(b.x + b.width, screen.x + 400);
        EXPECT_LT(b.x, screen.x + 680);
        EXPECT_GT(b.y + b.height, screen.y + 1000);
        EXPECT_LT(b.y, screen.y + 1400);
    }
    g.Seconds(1.3f);
    EXPECT_EQ(stars.UcanYildizSayisi(), 0);
    EXPECT_EQ(Shown(), before + 3) << "each landing star shows one coin";

    // Eleven stars at once: ten pooled images, the eleventh reuses one and lands the old star
    // at once; every coin is shown exactly once.
    stars.CreateCoinStarUI({540, 1200}, true, 11);
    g.Seconds(1.6f);
    EXPECT_EQ(stars.coinStarList.size(), std::size_t{StarCoinManagerUI::maxCoinStar});
    EXPECT_EQ(Gm().gData.Altin(), before + 14);
    EXPECT_EQ(Shown(), before + 14);

    // The layer going away mid-flight (a scene change) pays nothing twice and loses nothing:
    // the counter shows the whole balance.
    stars.CreateCoinStarUI({540, 1200}, true, 5);
    g.Frames(3);
    stars.node().SetActive(false);
    EXPECT_EQ(stars.UcanYildizSayisi(), 0);
    g.Seconds(0.6f);
    EXPECT_EQ(Gm().gData.Altin(), before + 19);
    EXPECT_EQ(Shown(), before + 19);
}

}  // namespace
