// The shop screen in the real game, headless: opened from the main menu and from the paused
// run, the character grid built one cell a frame with each state's look, taps on cells buying
// through the catalogue rule (exactly the price, one coin short, during the fades, twice in a
// frame), the theme tab's list scrolled to the selection, the back button walking the tabs,
// the screen released after it closes; and the power-up list's card flip and greyed buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/ads/CoinPopupCanvasUI.h"
#include "game/hud/GlobalUIManager.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/OnayEkrani.h"
#include "game/screens/PowerShop.h"
#include "game/screens/ShopManagerUI.h"
#include "game/screens/UIManager.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;

TEST(ShopGrid, ThreeCellsARowWithinTheBounds) {
    struct Case {
        float width, want;
    };
    // Widths 391 and 400 differ by 9 and their cells by 3 (112 and 115), a third of the extra
    // width for a row of three. Carried on at that rate, 300 would give about 82 and 1000 would
    // give 315, so the 110 and 145 wanted here are the lower and upper bounds taking over. The
    // comparison is exact, so the sizes must come out as whole numbers.
    for (const Case c : {Case{400, 115}, Case{1000, 145}, Case{300, 110}, Case{391, 112}})
        EXPECT_EQ(ShopManagerUI::KarakterCellSize(c.width, 10, 10), c.want) << c.width;
}

// The catalogue outgrows a tall phone's and a tablet's view: the grid's content is taller than
// its viewport, and a finger dragged up the grid moves it.
TEST(ShopGrid, TheCharacterGridScrollsOnTallScreens) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1080, 2340}, Size{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // A new game is started for each size, so the second size does not inherit the scroll
        // offset or the open shop of the first.
        GameRun g({.width = s.w, .height = s.h});
        g.WaitMenu();
        // Opens the shop without going through the menu's button, so this test does not depend on
        // where that button lies at these sizes.
        AdressableKontrol::erisim()->ShopCanvasREF_OlusturSil(true);
        auto* ui = dynamic_cast<ShopManagerUI*>(AdressableKontrol::erisim()->shopManagerUI.Get());
        ASSERT_NE(ui, nullptr);
        // Both conditions matter: cells arrive one a frame, so the scroll range is only complete
        // once the list is, and the opening fade must be over before the grid is touched.
        ASSERT_TRUE(g.FramesUntil(
            [ui] {
                return ui->shopManager->karakterListesiBitti() && !ui->isBackButonTweenBekle();
            },
            120));
        g.Frames(2);
        engine::ScrollView& grid = *ui->karakterScrollRect;
        EXPECT_GT(grid.scrollRange(), 0.0f);
        // The starting offset is pinned to 0 so that the check after the drag can put a positive
        // offset down to the finger.
        EXPECT_FLOAT_EQ(grid.offset(), 0.0f);

        const engine::Rect r = engine::RectOf(grid.node())->ScreenBounds();
        // Screen points count up from the bottom edge: up the grid is a growing y.
        const engine::Vec2 from{r.x + r.width / 2, r.y + r.height * 0.2f};
        // The finger goes down at a fifth of the grid's height and climbs in ten steps of a
        // twentieth each, ending at seven tenths, still inside the grid. A frame runs after each
        // step so the game sees a moving finger and not one jump.
        engine::Input::Current()->PointerDown(0, from);
        g.Frames(1);
        for (int i = 1; i <= 10; ++i) {
            engine::Input::Current()->PointerMove(0, {from.x, from.y + r.height * 0.05f * i});
            g.Frames(1);
        }
        // The release is at the same point as the last move (10 x 0.05 = 0.5), so lifting the
        // finger adds no movement of its own.
        engine::Input::Current()->PointerUp(0, {from.x, from.y + r.height * 0.5f});
        // Leaves a second for the list to come to rest, so the upper limit below is checked on a
        // settled offset; the half unit there is slack for rounding.
        g.Seconds(1.0f);
        EXPECT_GT(grid.offset(), 0.0f) << "the drag scrolled the grid";
        EXPECT_LE(grid.offset(), grid.scrollRange() + 0.5f);
    }
}

// Googletest builds a new fixture for each test, and with it a new game run waiting at the main
// menu. The tests rely on that: several expect the owned list to hold just id 1 until they buy
// something themselves.
class ShopScreen : public ::testing::Test {
  protected:
    void SetUp() override { g.WaitMenu(); }

    // A missing node records a failure but does not stop the test; the root is returned so that
    // the caller still has a valid reference. After such a failure, later messages may only be its
    // consequence.
    engine::Node& Find(engine::Node& root, std::string_view name) {
        engine::Node* n = runtest::FindDeep(root, name);
        if (!n) ADD_FAILURE() << "no node " << name;
        return n ? *n : root;
    }
    // Looks the screen up afresh on each call. Null means the shop has been released, which is how
    // the tests below recognise that closing has finished; a pointer or reference taken earlier
    // must not be used after that.
    ShopManagerUI* shop() {
        return dynamic_cast<ShopManagerUI*>(AdressableKontrol::erisim()->shopManagerUI.Get());
    }
    /// Opens the shop from the menu's button and waits until the opening fade and the grid are
    /// done.
    ShopManagerUI& Open() {
        g.Tap(Find(UIManager::instance()->node(), "ShopButton"));
        ShopManagerUI* ui = shop();
        EXPECT_NE(ui, nullptr);
        // Callers depend on both halves: a tap during the fade buys nothing, and a cell asked for
        // by its index has to be built already.
        EXPECT_TRUE(g.FramesUntil(
            [ui] {
                return !ui->isBackButonTweenBekle() && ui->shopManager->karakterListesiBitti();
            },
            120));
        return *ui;
    }
    // The index is the place in the catalogue, counted from 0, and not the item's id: cell 0 is
    // the character with id 1. The cast holds because the lookup is made for karakterItem, and the
    // cell must have been built before it is asked for.
    karakterItemKod& Cell(ShopManagerUI& ui, int i) {
        return *static_cast<karakterItemKod*>(
            ui.shopManager->GETShopItemAcKapatIndex(ShopItemType::karakterItem, i));
    }
    // The balance can only be moved by an amount here, so the wanted total is turned into a
    // difference: going from price - 1 to price adds 1. The amount is held in a named variable, as
    // CoinArtir is called elsewhere too.
    void SetCoins(int n) {
        GameData& d = GameManager::instance()->gData;
        std::int32_t delta = n - d.Altin();
        d.CoinArtir(delta);
    }
    int coins() { return GameManager::instance()->gData.Altin(); }
    ShopManagerSOList& characters() { return GameManager::instance()->gData.karakterDataList; }

    GameRun g;
};

TEST_F(ShopScreen, OpensOverTheMenuAndBuildsTheGridOneCellAFrame) {
    KarakterData& k = *KarakterData::Current();
    // Tapped by hand and not through Open(), which would wait until the grid was complete and hide
    // the building that is measured here.
    g.Tap(Find(UIManager::instance()->node(), "ShopButton"));
    ShopManagerUI* ui = shop();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->acik());
    EXPECT_FALSE(UIManager::instance()->anaPanelCanvas->enabled()) << "the menu's panel hides";
    EXPECT_TRUE(ui->karakterTabAcik());
    EXPECT_FALSE(ui->temaTabAcik());
    // How many cells exist this early depends on the frames the tap took, so the count is read and
    // not assumed. Three frames later there must be exactly three more, which needs at least three
    // characters still to come at this point.
    const std::size_t early = ui->shopManager->karakterScroll->childCount();
    EXPECT_LT(early, static_cast<std::size_t>(k.ItemCount()));
    g.Frames(3);
    EXPECT_EQ(ui->shopManager->karakterScroll->childCount(), early + 3);
    ASSERT_TRUE(g.FramesUntil([ui] { return ui->shopManager->karakterListesiBitti(); }, 60));

    // The first is in use: its picture in the frame; the others show only their price.
    karakterItemKod& first = Cell(*ui, 0);
    EXPECT_TRUE(first.itemSecildiPanel->activeSelf());
    EXPECT_TRUE(first.karakterSprite->node().activeSelf());
    EXPECT_FALSE(first.satinAlPanel->activeSelf());
    karakterItemKod& locked = Cell(*ui, 4);
    EXPECT_FALSE(locked.karakterSprite->node().activeSelf());
    EXPECT_TRUE(locked.satinAlPanel->activeSelf());
    EXPECT_EQ(locked.priceTextTMP->text(), std::to_string(k.Item(4).Price));
    // Checks the size used by the real layout, where the width comes from the screen, against the
    // same bounds that the first test reaches with made-up widths.
    EXPECT_GE(ui->yeniCellSize, ShopManagerUI::kLayoutMinSize);
    EXPECT_LE(ui->yeniCellSize, ShopManagerUI::kLayoutMaxSize);
}

TEST_F(ShopScreen, TappingCellsBuysWithExactlyThePriceAndNeverMoreThanOnce) {
    ShopManagerUI& ui = Open();
    KarakterData& k = *KarakterData::Current();
    const int price = k.Item(3).Price;
    SetCoins(price - 1);
    g.Tap(Cell(ui, 3).node());
    auto& popup = static_cast<CoinPopupCanvasUI&>(*GlobalUIManager::instance()->coinPopupCanvasUI);
    EXPECT_TRUE(popup.acik()) << "coins are short: the coin popup opens over the shop";
    EXPECT_TRUE(ui.acik());
    EXPECT_EQ(coins(), price - 1);
    // The list holds ids, and 1 is the character owned from the start, so an unchanged list means
    // that nothing was bought.
    EXPECT_EQ(characters().alinanItemlerIDRef, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(Cell(ui, 3).satinAlPanel->activeSelf());
    g.Seconds(0.3f);  // the popup's pop-in
    popup.CanvasAC_KAPAT(false);
    g.Frames(2);
    ASSERT_FALSE(popup.acik());
    g.Seconds(0.25f);  // taps made just as a screen goes are still its own

    // Two taps in one frame: one purchase, and the second does not take it for a tap on the
    // item in use (which would close the shop).
    SetCoins(price);
    g.Frames(1);
    karakterItemKod& cell = Cell(ui, 3);
    // Called directly and not through g.Tap, so that no frame runs between the two. The first call
    // pays and selects; the second finds the item already in use, in the same frame.
    cell.karakterSec();
    cell.karakterSec();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(characters()._secilenItemID, k.Item(3).id);
    // Taking the second tap for one on the item in use would have started the closing fade, and
    // this would be true at once. The ten frames after it confirm that no delayed close follows.
    EXPECT_FALSE(ui.isBackButonTweenBekle());
    g.Frames(10);
    EXPECT_TRUE(ui.acik());
    EXPECT_TRUE(cell.itemSecildiPanel->activeSelf());
    EXPECT_TRUE(cell.karakterSprite->node().activeSelf());
    EXPECT_FALSE(Cell(ui, 0).itemSecildiPanel->activeSelf()) << "the old selection let go";

    // A bought one is selected again for free; the one in use closes the shop.
    g.Tap(Cell(ui, 0).node());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(characters()._secilenItemID, k.Item(0).id);
    // The same cell as the tap before, but now it is the item in use, so the tap closes the shop
    // instead of selecting.
    g.Tap(Cell(ui, 0).node());
    ASSERT_TRUE(g.FramesUntil([this] { return shop() == nullptr; }, 60)) << "closed and released";
    EXPECT_TRUE(UIManager::instance()->anaPanelCanvas->enabled());
}

// A purchase of 1,000 coins or more asks once: no (or the back key) changes nothing and asks
// again next time, yes buys it as a tap would have; anything cheaper is bought at the tap.
TEST_F(ShopScreen, PurchasesFromAThousandCoinsAskFirstAndCheaperOnesDoNot) {
    ShopManagerUI& ui = Open();
    KarakterData& k = *KarakterData::Current();
    int dear = -1, cheap = -1;
    // Starts at 1 because the character at 0 is already owned. dear becomes the first one at or
    // above the threshold and cheap the most expensive one below it, so the two sit as close to
    // either side of the limit as the catalogue allows.
    for (int i = 1; i < k.ItemCount(); ++i) {
        if (k.Item(i).Price >= ShopManagerSOBase::kOnayliFiyat && dear < 0) dear = i;
        if (k.Item(i).Price < ShopManagerSOBase::kOnayliFiyat &&
            (cheap < 0 || k.Item(i).Price > k.Item(cheap).Price))
            cheap = i;
    }
    ASSERT_GT(dear, 0);
    ASSERT_GT(cheap, 0);
    ASSERT_EQ(k.Item(dear).Price, ShopManagerSOBase::kOnayliFiyat) << "the threshold itself asks";
    // The question screen can be fetched before anything has been asked, so a non-null pointer
    // does not mean that it is showing; acik() tells that.
    OnayEkrani* ask = AcikOnayEkrani();
    ASSERT_NE(ask, nullptr);
    // Enough for both purchases made below: 5000 less the 1000 of dear leaves 4000, and cheap
    // costs under 1000.
    SetCoins(5000);
    g.Frames(1);

    const std::function<void()> declines[] = {[&] { g.Tap(ask->hayirButon->node()); },
                                              [&] { g.PressBack(); }};
    // Going round twice with the same character also proves that a refusal is not remembered: the
    // second round must be asked again, and so must the accepted purchase after the loop.
    for (const auto& decline : declines) {
        Cell(ui, dear).karakterSec();
        g.Frames(20);
        ASSERT_TRUE(ask->acik());
        EXPECT_NE(ask->soruYazisi->text().find("1000"), std::string::npos)
            << "the question names the price: " << ask->soruYazisi->text();
        EXPECT_EQ(coins(), 5000) << "nothing is paid before the answer";
        decline();
        // Lets the question finish closing before the next round opens it again.
        g.Seconds(0.5f);
        EXPECT_FALSE(ask->acik());
        EXPECT_EQ(coins(), 5000);
        EXPECT_EQ(characters().alinanItemlerIDRef, (std::vector<std::int32_t>{1}));
        EXPECT_TRUE(ui.acik()) << "declining keeps the shop";
    }

    Cell(ui, dear).karakterSec();
    g.Frames(20);
    ASSERT_TRUE(ask->acik());
    g.Tap(ask->evetButon->node());
    EXPECT_EQ(coins(), 5000 - k.Item(dear).Price);
    EXPECT_EQ(characters()._secilenItemID, k.Item(dear).id) << "yes buys and selects";
    g.Seconds(0.5f);
    EXPECT_FALSE(ask->acik());

    const int before = coins();
    Cell(ui, cheap).karakterSec();
    // No frame runs between the call and this check, so the purchase has to happen inside
    // karakterSec itself.
    EXPECT_EQ(coins(), before - k.Item(cheap).Price) << "under the threshold it buys at once";
    EXPECT_EQ(characters()._secilenItemID, k.Item(cheap).id);
    // The same wait after which the question was showing for the dear character, so its absence
    // here means it was not asked.
    g.Frames(20);
    EXPECT_FALSE(ask->acik());
}

TEST_F(ShopScreen, TapsDuringTheFadesBuyNothing) {
    SetCoins(10000);
    g.Tap(Find(UIManager::instance()->node(), "ShopButton"));
    ShopManagerUI* ui = shop();
    ASSERT_NE(ui, nullptr);
    // The tap needs cell 1 to exist while the fade is still running, so this waits only for a
    // second child, and the assertion after it makes sure the fade has not ended meanwhile.
    ASSERT_TRUE(
        g.FramesUntil([ui] { return ui->shopManager->karakterScroll->childCount() > 1; }, 10));
    ASSERT_TRUE(ui->isBackButonTweenBekle()) << "still fading in";
    Cell(*ui, 1).karakterSec();
    EXPECT_EQ(coins(), 10000);
    // The opening fade must have ended before the close below, otherwise the flag checked there
    // could still belong to the opening.
    ASSERT_TRUE(g.FramesUntil([ui] { return !ui->isBackButonTweenBekle(); }, 60));
    ASSERT_TRUE(g.FramesUntil([ui] { return ui->shopManager->karakterListesiBitti(); }, 60));
    ui->CanvasAC_KAPAT(false);
    ASSERT_TRUE(ui->isBackButonTweenBekle()) << "fading out";
    // A different cell from the one tried during the opening, tapped before any frame of the
    // closing fade has run. The owned list afterwards covers both attempts.
    Cell(*ui, 2).karakterSec();
    EXPECT_EQ(coins(), 10000);
    EXPECT_EQ(characters().alinanItemlerIDRef, (std::vector<std::int32_t>{1}));
}

TEST_F(ShopScreen, TheThemeTabScrollsToTheSelectionAndTheBackButtonWalksTheTabs) {
    ShopManagerUI& ui = Open();
    TemaData& t = *TemaData::Current();
    SetCoins(t.Item(1).Price);
    g.Tap(Find(ui.node(), "TemaSekmesi"));
    EXPECT_TRUE(ui.temaTabAcik());
    EXPECT_FALSE(ui.karakterTabAcik());
    // The covers are rastered on a worker and loaded with the theme list, hence the wait that
    // allows for a worker in place of the plain frame count.
    ASSERT_TRUE(g.FramesUntilWorker([&ui] { return ui.shopManager->temaListesiBitti(); }));
    g.Frames(1);
    auto& cell = *static_cast<TemaItemKod*>(
        ui.shopManager->GETShopItemAcKapatIndex(ShopItemType::temaItem, 1));
    EXPECT_TRUE(cell.satinAlPanel->activeSelf());
    g.Tap(cell.node());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(t.CurrentTemaItem().id, t.Item(1).id);
    EXPECT_TRUE(cell.itemSecildiPanel->activeSelf());
    // The tint alone tells the two states apart, 0.63 against 0.7 in green, so the tolerance has
    // to stay far below their difference of 0.07.
    EXPECT_NEAR(cell.itemSecildiIcon->color().g, 0.63f, 1e-4f) << "the in-use colour";
    auto& old = *static_cast<TemaItemKod*>(
        ui.shopManager->GETShopItemAcKapatIndex(ShopItemType::temaItem, 0));
    EXPECT_NEAR(old.itemSecildiIcon->color().g, 0.7f, 1e-4f) << "the use colour";
    // The two labels are compared with each other and not with fixed words, so the check holds in
    // whatever language the game runs.
    EXPECT_NE(old.itemTemaLocalizeKod->text(), cell.itemTemaLocalizeKod->text());
    EXPECT_FALSE(old.itemTemaLocalizeKod->text().empty());

    engine::Node& back = Find(ui.node(), "Kapat");
    g.Tap(back);
    EXPECT_TRUE(ui.karakterTabAcik());
    EXPECT_TRUE(ui.acik());
    // Shown again, the list is not built twice: it scrolls to the selection.
    g.Tap(Find(ui.node(), "TemaSekmesi"));
    // A second build on top of the first would leave twice as many children.
    EXPECT_EQ(ui.shopManager->temaScroll->childCount(), static_cast<std::size_t>(t.ItemCount()));
    g.Frames(2);
    // The selection's place in the list, 1 at the top; a list that fits its view reads 1
    // wherever it is.
    const float place = 1.0f - static_cast<float>(t.SecilenItemNo()) /
                                   static_cast<float>(std::max(t.ItemCount() - 1, 1));
    // With five themes and number 1 selected, the place is 1 - 1/4 = 0.75. The lower limit of 1 on
    // the divisor keeps a list with a single theme from dividing by zero.
    EXPECT_NEAR(ui.temaScrollRect->normalizedPosition(),
                ui.temaScrollRect->scrollRange() > 0 ? place : 1.0f, 1e-3f);
    // Two presses are needed from the theme tab: the first returns to the character tab, the
    // second closes the shop.
    g.Tap(back);
    g.Tap(back);
    ASSERT_TRUE(g.FramesUntil([this] { return shop() == nullptr; }, 60));
}

// A theme's name is in the player's language and follows a change of language at once.
TEST_F(ShopScreen, ThemeNamesFollowTheLanguage) {
    engine::Localization& texts = *engine::Localization::Current();
    // Chosen before the shop opens, so the names start from a known language and not from the
    // machine's.
    texts.SelectCode("en");
    ShopManagerUI& ui = Open();
    g.Tap(Find(ui.node(), "TemaSekmesi"));
    ASSERT_TRUE(g.FramesUntilWorker([&ui] { return ui.shopManager->temaListesiBitti(); }));
    g.Frames(1);
    // Reads the label again on each call, from cells that were built once, so a changed name shows
    // that the existing cell was updated.
    auto name = [&ui](int i) {
        return static_cast<TemaItemKod*>(
                   ui.shopManager->GETShopItemAcKapatIndex(ShopItemType::temaItem, i))
            ->temaNameText->text();
    };
    const struct {
        const char* code;
        const char* names[3];
    } cases[] = {{"en", {"Sunset", "Mint Aurora", "Emerald Forest"}},
                 {"tr",
                  {"G\u00fcn Bat\u0131m\u0131", "Nane I\u015f\u0131lt\u0131s\u0131",
                   "Z\u00fcmr\u00fct Orman"}}};
    // The first case confirms the names the list was built with; the second changes the language
    // while the list is on screen and allows a single frame for it.
    for (const auto& c : cases) {
        texts.SelectCode(c.code);
        g.Frames(1);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(name(i), c.names[i]) << c.code << " theme " << i;
    }
}

TEST_F(ShopScreen, TheCoverAtlasIsLoadedOnlyWhileTheShopIsOpen) {
    TemaData& t = *TemaData::Current();
    engine::RenderDevice& device = g.app().GetSystem<engine::RenderSystem>()->device();
    const std::size_t menuTextures = device.liveTextureCount();
    EXPECT_FALSE(t.kapaklarYuklu());
    // The second round shows that covers released on closing can be loaded again, and that opening
    // the shop afterwards does not bring them back before the theme tab asks for them.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first opening" : "second opening");
        ShopManagerUI& ui = Open();
        EXPECT_FALSE(t.kapaklarYuklu()) << "the character tab shows no covers";
        g.Tap(Find(ui.node(), "TemaSekmesi"));
        ASSERT_TRUE(g.FramesUntilWorker([&ui] { return ui.shopManager->temaListesiBitti(); }));
        EXPECT_TRUE(t.kapaklarYuklu());
        for (int i = 0; i < t.ItemCount(); ++i) {
            ASSERT_TRUE(t.Item(i).IconSprite) << "theme " << i << " has its cover";
            auto* cell = static_cast<TemaItemKod*>(
                ui.shopManager->GETShopItemAcKapatIndex(ShopItemType::temaItem, i));
            // Compares texture ids, so the cell must draw the very texture the catalogue holds and
            // not a copy.
            EXPECT_EQ(cell->temaKapakResmi->sprite().texture, t.Item(i).IconSprite.texture);
        }
        EXPECT_GT(device.liveTextureCount(), menuTextures);
        ui.CanvasAC_KAPAT(false);
        ASSERT_TRUE(g.FramesUntil([this] { return shop() == nullptr; }, 60));
        g.Frames(2);
        EXPECT_FALSE(t.kapaklarYuklu()) << "released with the screen";
        // The catalogue outlives the screen, so its sprites have to be emptied too; otherwise they
        // would keep ids of textures that are gone.
        EXPECT_FALSE(t.Item(0).IconSprite);
        g.Seconds(0.25f);  // taps made just as a screen goes are still its own
    }
}

TEST_F(ShopScreen, ThePausedRunOpensTheShopToo) {
    g.StartRun();
    inGameCanvasManagerKod& hud = *inGameCanvasManagerKod::erisim;
    hud.pauseGame();
    g.Frames(2);
    // The search starts at the pause canvas because the main menu has a node called ShopButton as
    // well.
    g.Tap(Find(hud.pauseCanvas->node(), "ShopButton"));
    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(shop()->acik());
    // The shop opens on the character tab, so one press of the back key is enough to close it.
    g.PressBack();
    ASSERT_TRUE(g.FramesUntil([this] { return shop() == nullptr; }, 60));
    EXPECT_TRUE(hud.paused()) << "closing the shop leaves the run paused";
}

TEST_F(ShopScreen, PowerUpCardsFlipToTheirInfoAndTheirUseButtonsAreGreyed) {
    Open();
    g.Tap(Find(shop()->node(), "GuclerButton"));
    auto* list = dynamic_cast<powerShop*>(AdressableKontrol::erisim()->powerShop.Get());
    ASSERT_NE(list, nullptr);
    g.Frames(30);
    ASSERT_GE(list->kartlar.size(), 3u);
    EXPECT_EQ(list->powerScroll->childCount(), list->kartlar.size()) << "the placeholder went";
    // Card 1 is compared with entry 1 of powerItems, so the cards have to be built in the order of
    // that list.
    powerItemKod& kart = *list->kartlar[1];
    EXPECT_EQ(kart.powerItemNo, list->powerItems[1].powerID);
    for (const powerItemKod* k : list->kartlar)
        EXPECT_FALSE(k->powerFiyatText->node().activeInHierarchy())
            << "a power-up that cannot be bought shows a price";
    // The use button is the node named 0 inside the card. It has to refuse input and look grey,
    // which are separate settings, so both are checked.
    engine::Node& use = Find(kart.node(), "0");
    EXPECT_FALSE(use.GetComponent<ButonKod>()->interactable());
    EXPECT_NEAR(use.GetComponent<engine::Image>()->color().r, 0.7f, 1e-4f);

    g.Tap(kart.powerInfoButton->node());
    EXPECT_TRUE(kart.donuyor());
    EXPECT_FALSE(kart.infoAcik()) << "the info side shows at the edge-on point";
    // Samples the turn partway, where the angle has passed 30 degrees; 0.38 seconds after the tap
    // it must be finished.
    g.Seconds(0.08f);
    EXPECT_GT(kart.node().localEulerAngles().y, 30.0f);
    g.Seconds(0.3f);
    EXPECT_TRUE(kart.infoAcik());
    // The card ends at 0 degrees with its info showing, so the sides are exchanged halfway and the
    // card turns back to face the player, which keeps the text from being mirrored.
    EXPECT_NEAR(kart.node().localEulerAngles().y, 0.0f, 1e-3f);
    g.Tap(*kart.powerInfoPanel);
    g.Seconds(0.3f);
    EXPECT_FALSE(kart.infoAcik());
}

}  // namespace
