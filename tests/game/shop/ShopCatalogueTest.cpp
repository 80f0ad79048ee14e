// The shop's catalogue rules on the game's own character and theme files: a saved record,
// damaged in the ways a hand-edited or older save can be, loads to one bought first item and
// exactly one bought selection, each repair logged; and the tap rule buys with exactly enough
// coins, refuses one coin short without touching anything, selects bought items for free and
// closes the shop on the item in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Log.h"
#include "engine/scene/DataAsset.h"
#include "game/shop/KarakterData.h"
#include "game/shop/TemaData.h"
#include "game/shop/TemaSwitcher.h"
#include "game/state/GameManager.h"
#include "tests/support/GameRun.h"

namespace {

using Ids = std::vector<std::int32_t>;

/// A cell as the rule sees it: the index it shows and how often it was redrawn.
struct Hucre final : IitemAcKapatKontrol {
    explicit Hucre(int no) : no(no) {}
    int itemNo() const override { return no; }
    void ItemAcKapatKontrol() override { ++redraws; }
    int no;
    int redraws = 0;
};

// Gives each test its own catalogue, apart from the one the game uses, so a damaged record in one
// cannot affect another. The caller has to keep the pointer while it uses the reference taken from
// it. A failed load is reported, but the object is still returned.
std::unique_ptr<KarakterData> LoadedCharacters() {
    auto k = std::make_unique<KarakterData>();
    EXPECT_TRUE(engine::DataAssetRegistry::Load(*k, engine::AssetDir() / "data"));
    return k;
}

// A copy of the states, so it can be compared after a tap has changed the catalogue.
std::vector<SO_ItemDurum> States(const ShopManagerSOBase& c) {
    std::vector<SO_ItemDurum> s;
    for (int i = 0; i < c.ItemCount(); ++i) s.push_back(c.Item(i).ItemDurum);
    return s;
}

/// Every invariant of a loaded catalogue.
void ExpectInvariants(ShopManagerSOBase& c) {
    const ShopManagerSOList& r = c.record();
    int selected = 0;
    for (int i = 0; i < c.ItemCount(); ++i) {
        const ShopItemSOBase& item = c.Item(i);
        // Bought and locked are two views of one fact, kept in the record's id list and in the
        // item's state; for each item they have to agree.
        const bool bought = std::find(r.alinanItemlerIDRef.begin(), r.alinanItemlerIDRef.end(),
                                      item.id) != r.alinanItemlerIDRef.end();
        EXPECT_EQ(bought, item.ItemDurum != SO_ItemDurum::kilitli) << "item " << i;
        // The comparison adds 0 or 1, so the sum catches both no selection and two at once.
        selected += item.ItemDurum == SO_ItemDurum::secildi;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_NE(c.Item(0).ItemDurum, SO_ItemDurum::kilitli);
    EXPECT_EQ(c.Item(c.SecilenItemNo()).ItemDurum, SO_ItemDurum::secildi);
    // The catalogue points at its selection by index and the record by id. In the character file,
    // index 2 is id 3, so mixing the two up fails here.
    EXPECT_EQ(c.Item(c.SecilenItemNo()).id, r._secilenItemID);
    for (std::int32_t id : r.alinanItemlerIDRef) {
        EXPECT_NE(c.ItemById(id), nullptr) << "unknown id " << id << " kept";
        // The count is taken over the whole list for each id, so a repeat is found wherever it
        // stands.
        EXPECT_EQ(std::count(r.alinanItemlerIDRef.begin(), r.alinanItemlerIDRef.end(), id), 1);
    }
}

TEST(ShopCatalogue, TheCharacterFileHasAScrollingGridOfPricedCharacters) {
    auto owner = LoadedCharacters();
    KarakterData& k = *owner;
    ASSERT_GE(k.GetKdataLength(), 8);
    // The first item is free because it is the one each record owns, even a new one.
    EXPECT_EQ(k.Item(0).Price, 0);
    for (int i = 1; i < k.ItemCount(); ++i) {
        EXPECT_GT(k.Item(i).Price, 0) << i;
        EXPECT_EQ(k.Item(i).ItemDurum, SO_ItemDurum::kilitli) << i;
    }
}

TEST(ShopCatalogue, DamagedRecordsLoadToTheInvariantsWithALogLine) {
    // Character ids in the file are 1..9 in shop order.
    struct Case {
        const char* name;
        std::int32_t selected;
        Ids bought;
        std::int32_t wantSelected;
        Ids wantBought;
        const char* log;  // nullptr: a sound record, nothing to say
    };
    // The repairs keep the order of the ids that survive. {7000, 2} loses 7000 and gets the
    // missing first item at the end, giving {2, 1}; {1, 2, 2, 1} keeps the first of each, giving
    // {1, 2}. A selection that is unknown or not bought falls back to id 1. An empty record is a
    // new player's, so filling it in logs nothing.
    const Case cases[] = {
        {"fresh record", 0, {}, 1, {1}, nullptr},
        {"a sound record", 3, {1, 3, 5}, 3, {1, 3, 5}, nullptr},
        {"unknown id and the first missing", 0, {7000, 2}, 1, {2, 1}, "7000"},
        {"negative ids", 2, {1, -5, 2, -1}, 2, {1, 2}, "-5"},
        {"a repeated id", 2, {1, 2, 2, 1}, 2, {1, 2}, "twice"},
        {"selection never bought", 4, {1, 2}, 1, {1, 2}, "never bought"},
        {"selection unknown", 999, {1, 2}, 1, {1, 2}, "999"},
        {"negative selection", -3, {1, 2}, 1, {1, 2}, "-3"},
        {"only unknown ids", 5, {55, 66}, 1, {1}, "55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = LoadedCharacters();
        KarakterData& k = *owner;
        ShopManagerSOList record;
        record._secilenItemID = c.selected;
        record.alinanItemlerIDRef = c.bought;
        // Starts listening before the load, since the repairs are logged while it runs.
        engine::LogCapture log;
        k.AlinanKarakterlerIDLoad(record);
        EXPECT_EQ(&k.record(), &record) << "the catalogue works on the record's own list";
        EXPECT_EQ(record._secilenItemID, c.wantSelected);
        EXPECT_EQ(record.alinanItemlerIDRef, c.wantBought);
        ExpectInvariants(k);
        // A repair has to name what it found, such as the id 7000. A sound record must not log a
        // shop line at all, or real repairs would be lost among them.
        if (c.log)
            EXPECT_TRUE(log.Contains(c.log)) << log.Text();
        else
            EXPECT_FALSE(log.Contains("shop ")) << log.Text();
    }
}

TEST(ShopCatalogue, ALoadAfterAnotherForgetsTheFirstRecordsSelection) {
    auto owner = LoadedCharacters();
    KarakterData& k = *owner;
    ShopManagerSOList first;
    first._secilenItemID = 4;
    first.alinanItemlerIDRef = {1, 4};
    k.AlinanKarakterlerIDLoad(first);
    // An empty record, as after a reset of the save. Loading it has to lock what the first record
    // had opened, because the states live in the catalogue and outlast the record they came from.
    ShopManagerSOList reset;
    k.AlinanKarakterlerIDLoad(reset);
    ExpectInvariants(k);
    // Index 3 is id 4, the item the first record had selected.
    EXPECT_EQ(k.Item(3).ItemDurum, SO_ItemDurum::kilitli);
}

TEST(ShopCatalogue, TheResetPutsTheDesignersStatesBack) {
    auto owner = LoadedCharacters();
    KarakterData& k = *owner;
    ShopManagerSOList record;
    record._secilenItemID = 3;
    record.alinanItemlerIDRef = {1, 2, 3};
    k.AlinanKarakterlerIDLoad(record);
    // The reset also writes through to the record loaded before it, which is why the record is
    // checked next, without another load.
    k.SO_ResetDefaultValues();
    EXPECT_EQ(record._secilenItemID, 1);
    EXPECT_EQ(record.alinanItemlerIDRef, Ids{1});
    std::vector<SO_ItemDurum> want(static_cast<std::size_t>(k.ItemCount()), SO_ItemDurum::kilitli);
    // The first item goes back to bought, not selected, although the record already names id 1.
    // ExpectInvariants wants a selected item, so it is not used here.
    want[0] = SO_ItemDurum::satinAlindi;
    EXPECT_EQ(States(k), want);
    EXPECT_EQ(k.oncekiItemNo(), -1);
}

/// The rule inside the real game: its game manager holds the balance and the record.
class ShopRule : public ::testing::Test {
  protected:
    void SetUp() override {
        // The catalogue is fetched only once the menu is up, when the game has loaded its data and
        // record.
        g.WaitMenu();
        k = KarakterData::Current();
        // The links by which the catalogue reaches the rest of the game are replaced with
        // counters, so a test can tell which of them a tap called and how often.
        ShopBaglantilari& b = ShopManagerSOBase::baglantilar();
        b.shopKapat = [this] { ++closes; };
        b.coinPopupAc = [this] { ++popups; };
        // The rule is given only the tapped cell and asks here for the other one it has to redraw.
        // An index outside the list gives null.
        b.hucreBul = [this](ShopItemType type, int no) -> IitemAcKapatKontrol* {
            EXPECT_EQ(type, ShopItemType::karakterItem);
            return no >= 0 && no < static_cast<int>(cells.size())
                       ? &cells[static_cast<std::size_t>(no)]
                       : nullptr;
        };
        b.satinAlindi = [this] { ++saves; };
        // One cell for each item, at its own index. The links hand out pointers into this vector,
        // so it must not grow once the taps begin.
        for (int i = 0; i < k->ItemCount(); ++i) cells.emplace_back(i);
    }
    void SetCoins(int n) {
        GameData& d = GameManager::instance()->gData;
        // Takes the whole balance away and then adds n, because the game data is changed by
        // differences: from 250 to 99 it adds -250 and then 99.
        std::int32_t minus = -d.Altin();
        d.CoinArtir(minus);
        std::int32_t add = n;
        d.CoinArtir(add);
    }
    int coins() { return GameManager::instance()->gData.Altin(); }
    GameData& record() { return GameManager::instance()->gData; }

    runtest::GameRun g;
    // Borrowed from the game, which owns it.
    KarakterData* k = nullptr;
    std::vector<Hucre> cells;
    int closes = 0, popups = 0, saves = 0;
};

TEST_F(ShopRule, ExactlyThePriceBuysAndSelectsAndOneCoinShortChangesNothing) {
    const int price = k->Item(3).Price;
    ASSERT_GT(price, 0);
    // One coin short is the closest refusal, so a comparison that is off by one fails here or at
    // the exact price below.
    SetCoins(price - 1);
    const auto before = States(*k);
    EXPECT_EQ(k->KarakterSecKontrol(cells[3]), ShopTapSonucu::coinYetmedi);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(coins(), price - 1);
    // The refusal may open the popup and nothing else: states, bought ids, cells and saves are all
    // compared with what they were before the tap.
    EXPECT_EQ(States(*k), before);
    EXPECT_EQ(record().karakterDataList.alinanItemlerIDRef, Ids{1});
    EXPECT_EQ(cells[3].redraws, 0);
    EXPECT_EQ(saves, 0);

    SetCoins(price);
    // Read after SetCoins, so that only what the purchase itself adds to the spending statistic is
    // measured.
    const int spent = record().eksiTopAltinIstatistik;
    EXPECT_EQ(k->KarakterSecKontrol(cells[3]), ShopTapSonucu::satinAlindi);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(record().eksiTopAltinIstatistik, spent + price);
    EXPECT_EQ(k->Item(3).ItemDurum, SO_ItemDurum::secildi);
    EXPECT_EQ(k->Item(0).ItemDurum, SO_ItemDurum::satinAlindi);
    // The game data's own lists changed: the next save holds the purchase without a copy.
    EXPECT_EQ(record().karakterDataList._secilenItemID, k->Item(3).id);
    EXPECT_EQ(record().karakterDataList.alinanItemlerIDRef, (Ids{1, k->Item(3).id}));
    // Two cells change, the one that lost the selection and the one that gained it, and each is
    // drawn again once. The tap passed in only the second; the first was found through the link.
    EXPECT_EQ(cells[0].redraws, 1);
    EXPECT_EQ(cells[3].redraws, 1);
    EXPECT_EQ(saves, 1);
    // Still the one popup from the refused tap.
    EXPECT_EQ(popups, 1);
}

TEST_F(ShopRule, ABoughtItemIsSelectedForFreeAndTheOneInUseClosesTheShop) {
    SetCoins(10000);
    // Buying also selects, so item 2 is in use and item 0 is bought but free to be chosen again.
    ASSERT_EQ(k->KarakterSecKontrol(cells[2]), ShopTapSonucu::satinAlindi);
    const int left = coins();
    EXPECT_EQ(k->KarakterSecKontrol(cells[0]), ShopTapSonucu::secildi);
    EXPECT_EQ(coins(), left);
    // Only a purchase calls this link, so a change of selection leaves the count at 1.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(k->Item(0).ItemDurum, SO_ItemDurum::secildi);
    EXPECT_EQ(k->Item(2).ItemDurum, SO_ItemDurum::satinAlindi);
    // The index the selection has just left.
    EXPECT_EQ(k->oncekiItemNo(), 2);

    // The same cell again, now the one in use: the tap closes the shop and changes neither coins
    // nor states.
    EXPECT_EQ(k->KarakterSecKontrol(cells[0]), ShopTapSonucu::shopKapandi);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(coins(), left);
    EXPECT_EQ(k->Item(0).ItemDurum, SO_ItemDurum::secildi);
}

TEST_F(ShopRule, TheFlyingCharacterChangesOnlyWhenTheSelectionMoves) {
    // Keeps each picture it is told, so both the number of calls and the last picture can be
    // checked.
    struct Oyuncu final : IPlayerSpriteChange {
        void PlayerSpriteChange(const engine::Sprite& s) override { told.push_back(s); }
        std::vector<engine::Sprite> told;
    } oyuncu;
    k->Add_IPlayerSpriteChange(&oyuncu);
    ASSERT_EQ(oyuncu.told.size(), 1u) << "told at once";
    SetCoins(10000);
    k->KarakterSecKontrol(cells[1]);
    ASSERT_EQ(oyuncu.told.size(), 2u);
    // The texture and the left edge within it are both compared, since icons that share a texture
    // would differ only by their place.
    EXPECT_EQ(oyuncu.told.back().texture, k->IconOf(1).texture);
    EXPECT_EQ(oyuncu.told.back().u0, k->IconOf(1).u0);
    k->KarakterSecKontrol(cells[1]);  // the one in use: the shop closes, nothing to tell
    EXPECT_EQ(oyuncu.told.size(), 2u);
    // A stale listener's removal leaves the one that replaced it.
    Oyuncu yeni;
    k->Add_IPlayerSpriteChange(&yeni);
    // There is one place for a listener and adding takes it over, so a removal must clear it only
    // when the caller is still the one in it. The new listener then has two pictures: one on being
    // added and one from the tap below.
    k->Remove_IPlayerSpriteChange(&oyuncu);
    k->KarakterSecKontrol(cells[0]);
    EXPECT_EQ(yeni.told.size(), 2u);
    // The listener lives on the stack and the catalogue outlives it, so it has to be taken out
    // before the test ends.
    k->Remove_IPlayerSpriteChange(&yeni);
}

TEST_F(ShopRule, AThemeBoughtInTheShopIsTheFieldsTheme) {
    TemaData* t = TemaData::Current();
    // The fixture's link expects character items and would hand out character cells, so it is
    // taken away for a theme.
    ShopManagerSOBase::baglantilar().hucreBul = nullptr;
    SetCoins(t->Item(1).Price);
    Hucre cell(1);
    int notified = 0;
    struct Dinleyici final : ITemaSticher {
        // Read by AddObserver's template, which GCC does not count as a use.
        using ObserverMessages [[maybe_unused]] = Kivra::ObserverMessages<void>;
        // Counts into the test's own variable, which is declared first and so outlives the
        // listener.
        explicit Dinleyici(int& n) : n(n) {}
        void OnNotify() override { ++n; }
        int& n;
    } dinleyici(notified);
    t->temaSwitcherTEST.AddObserver(&dinleyici);
    EXPECT_EQ(t->TemaSecKontrol(cell), ShopTapSonucu::satinAlindi);
    EXPECT_EQ(coins(), 0);
    // The selection and the record change at once with the purchase, while the loaded theme
    // follows later.
    EXPECT_EQ(t->CurrentTemaItem().id, t->Item(1).id);
    EXPECT_EQ(record().temaDataList._secilenItemID, t->Item(1).id);
    // The field changes once the theme's atlas, rastered meanwhile, is in.
    EXPECT_EQ(notified, 0);
    // The atlas is made on a worker, so frames are run until the load reports its end instead of
    // for a fixed number.
    ASSERT_TRUE(g.FramesUntilWorker([t] { return !t->yukleniyor(); }));
    t->temaSwitcherTEST.RemoveObserver(&dinleyici);
    EXPECT_EQ(t->yukluTemaId(), t->Item(1).id);
    // Exactly one notice for one change, and none before the pictures were ready.
    EXPECT_EQ(notified, 1);
}

}  // namespace
