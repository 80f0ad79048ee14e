/*
 * Checks the save record by itself, without an App or a scene: the values a new record starts
 * with, how the coin balance moves together with its gained and spent totals, where sums and the
 * coins per star are capped, and what a reset clears or keeps. Balances are made through
 * CoinArtir, because the record keeps two check words beside the balance. The test of a changed
 * balance goes through the JSON text of SaveLoad, so it covers the check on a record that has been
 * read back.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/state/GameData.h"
#include "game/state/SaveLoad.h"
#include "tests/game/state/StateFixture.h"

namespace {

TEST(GameData, ANewRecordHasVersionOneOneCoinPerStarAndNothingElse) {
    GameData g;
    EXPECT_EQ(g.vers(), 1);
    EXPECT_EQ(g.Altin(), 0);
    EXPECT_EQ(g.CoinAdedi(), 1);
    EXPECT_EQ(g.highscore + g.level + g.totalScore + g.chestKeySayi, 0);
    EXPECT_TRUE(g.karakterDataList.alinanItemlerIDRef.empty());
    EXPECT_EQ(g.temaDataList._secilenItemID, 0);
    EXPECT_FALSE(g.currentMissionDataSOWrapper);
    EXPECT_TRUE(g.countDownSOWrapperList.empty());
}

TEST(GameData, GainsSpendingsAndZeroMoveTheBalanceAndTheStatistics) {
    struct Case {
        std::int32_t start, amount, balance, gained, spent;
        bool result;
    };
    // The result is true just for the positive amounts. A spending larger than the balance is not
    // refused: 10 with -25 leaves -15 and counts 25 as spent.
    const Case cases[] = {{0, 1, 1, 1, 0, true},
                          {5, 10, 15, 10, 0, true},
                          {100, -30, 70, 0, 30, false},
                          {100, 0, 100, 0, 0, false},
                          {10, -25, -15, 0, 25, false}};
    for (const Case& c : cases) {
        GameData g;
        std::int32_t start = c.start;
        if (start) g.CoinArtir(start);
        // The starting coins were themselves counted as a gain. Clearing the total leaves the
        // amount under test: 5 and then 10 must read 10 gained, not 15.
        g.artiTopAltinIstatistik = 0;
        std::int32_t amount = c.amount;
        EXPECT_EQ(g.CoinArtir(amount), c.result) << c.amount;
        EXPECT_EQ(g.Altin(), c.balance) << c.amount;
        EXPECT_EQ(g.artiTopAltinIstatistik, c.gained) << c.amount;
        EXPECT_EQ(g.eksiTopAltinIstatistik, c.spent) << c.amount;
    }
}

TEST(GameData, SumsSaturateInsteadOfWrapping) {
    GameData g;
    std::int32_t big = INT_MAX - 5;
    g.CoinArtir(big);
    std::int32_t more = 100;
    EXPECT_TRUE(g.CoinArtir(more));
    EXPECT_EQ(g.Altin(), INT_MAX);
    EXPECT_EQ(g.artiTopAltinIstatistik, INT_MAX);
    // INT_MIN has no positive counterpart in 32 bits, so the spent total cannot be found by plain
    // negation and must stop at INT_MAX.
    std::int32_t least = INT_MIN;
    g.CoinArtir(least);
    EXPECT_EQ(g.eksiTopAltinIstatistik, INT_MAX);
    g.totalScore = INT_MAX - 1;
    g.TotalScoreArtir(20);
    EXPECT_EQ(g.totalScore, INT_MAX);
}

TEST(GameData, CoinAdediIsClampedToOneToFive) {
    const std::pair<int, int> cases[] = {{0, 1}, {9, 5},  {3, 3},      {1, 1},
                                         {5, 5}, {-7, 1}, {INT_MAX, 5}};
    for (const auto& [in, out] : cases) {
        GameData g;
        g.SetCoinAdedi(in);
        EXPECT_EQ(g.CoinAdedi(), out) << in;
    }
}

TEST(GameData, ABalanceWhoseCheckWordsDisagreeReadsZeroAndIsCleared) {
    GameData g;
    std::int32_t coins = 500;
    g.CoinArtir(coins);
    // Raise the balance in the file text without the check words, as a hand edit would.
    std::string json = SaveLoad::KayitJson(g);
    const std::string from = "\"_altin\":500";
    ASSERT_NE(json.find(from), std::string::npos);
    // The check words still belong to 500, so the text loads without an error but its balance no
    // longer matches them.
    json.replace(json.find(from), from.size(), "\"_altin\":99999");
    ASSERT_TRUE(SaveLoad::JsonKayitaUygula(json, g));
    EXPECT_EQ(g.Altin(), 0);
    const std::string after = SaveLoad::KayitJson(g);
    EXPECT_NE(after.find("\"_altin\":0,\"_alKont1\":0,\"_alKont2\":0,"), std::string::npos)
        << after;
    // Each word alone is checked too.
    const auto [k1, k2] = GameData::AltinKontrolKelimeleri(500);
    EXPECT_NE(k1, k2);
    EXPECT_NE(GameData::AltinKontrolKelimeleri(501), GameData::AltinKontrolKelimeleri(500));
}

TEST(GameData, DefaultGameDataResetsItsColumnAndKeepsTheRest) {
    // The record starts filled, with 1200 coins and a high score of 87 for example, so the zeros
    // below come from the reset and not from fresh defaults.
    GameData g = statetest::FullRecord();
    g.DefaultGameData();
    EXPECT_EQ(g.Altin(), 0);
    EXPECT_EQ(g.highscore, 0);
    EXPECT_EQ(g.level, 0);
    EXPECT_EQ(g.totalScore, 0);
    EXPECT_EQ(g.CoinAdedi(), 1);
    EXPECT_EQ(g.artiTopAltinIstatistik, 0);
    EXPECT_EQ(g.eksiTopAltinIstatistik, 0);
    EXPECT_EQ(g.harikaAtisSayiIstatistik, 0);
    EXPECT_FALSE(g.currentMissionDataSOWrapper);
    EXPECT_TRUE(g.countDownSOWrapperList.empty());
    // Kept:
    EXPECT_EQ(g.chestKeySayi, 2);
    EXPECT_EQ(g.karakterDataList.alinanItemlerIDRef, (std::vector<std::int32_t>{1001, 1002, -5}));
    EXPECT_EQ(g.temaDataList._secilenItemID, 2001);
    EXPECT_EQ(g.maxYapilanKomboSayiIstatistik, 9);
    EXPECT_EQ(g.doubleAtisSayiIstatistik, 12);
    EXPECT_EQ(g.normalAtisSayiIstatistik, 300);
    EXPECT_EQ(g.tegetAtisSayiIstatistik, 55);
    EXPECT_EQ(g.deliksizAtisSayiIstatistik, 7);
}

TEST(GameData, TheLongestComboOnlyGrows) {
    GameData g;
    // The 3 sets the record, the 8 raises it and the 2 must leave it at 8.
    for (int k : {3, 8, 2}) g.CheckMaxYapilanKomboIstatistik(k);
    EXPECT_EQ(g.maxYapilanKomboSayiIstatistik, 8);
}

}  // namespace
