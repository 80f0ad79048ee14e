// The daily run: one field a UTC day for every player whatever their own generator, three
// counted tries, the day's best in the save, and the game's generator given back after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameplay/DaireController.h"
#include "game/gameplay/GezegenKod.h"
#include "game/layout/Kontroller.h"
#include "game/rewards/GunlukKosu.h"
#include "game/state/FaderScreenKod.h"
#include "game/state/GameData.h"
#include "game/state/SaveLoad.h"
#include "tests/support/GameRun.h"

using runtest::GameRun;
using runtest::GameRunDef;

namespace {

// Pairs a date's text with its day number, counted from 1970-01-01 as day 0. Both directions of
// the conversion are checked against the same pair.
struct TarihCase {
    const char* text;
    std::int64_t epochDay;
};

TEST(GunlukTarih, DayNumbersAndTextAgreeAcrossMonthsLeapYearsAndCenturies) {
    // 1970-03-01 is 31 + 28 = 59. February 29 exists in 2000, which 400 divides, so 2000-03-01
    // comes one number after it. 2100 is no leap year: its January 1 is day 47482, and adding 59
    // gives 47541, where a wrongly added leap day would give 47542.
    const TarihCase cases[] = {{"1970-01-01", 0},     {"1970-03-01", 59},    {"2000-02-29", 11016},
                               {"2000-03-01", 11017}, {"2026-12-31", 20818}, {"2027-01-04", 20822},
                               {"2100-03-01", 47541}};
    for (const TarihCase& c : cases) {
        const auto t = GunlukTarih::Oku(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_EQ(t->EpochGunu(), c.epochDay) << c.text;
        EXPECT_EQ(GunlukTarih::EpochGunundan(c.epochDay).Metin(), c.text);
    }
}

TEST(GunlukTarih, RefusesWhatIsNotARealDate) {
    // The list covers more than impossible days. "27-01-04xx" has the ten characters of a good
    // date, so a length check alone would let it through, and "2027-1-04" lacks a zero. 1969-12-31
    // is a real day but would be day -1, so dates before the epoch are refused as well.
    for (const char* bad : {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-01-32",
                            "2027-1-04", "27-01-04xx", "2027/01/04", "", "1969-12-31"})
        EXPECT_FALSE(GunlukTarih::Oku(bad)) << bad;
}

TEST(GunlukTohum, TheFunctionNeverChangesAndNeighbouringDaysDiffer) {
    // Every player's field and every board's day hang on these values: a change to the
    // function is a change to every past and future daily run.
    EXPECT_EQ(GunlukKosu::GunlukTohum(*GunlukTarih::Oku("2027-01-04")), 0x817C40ABDFC8B72Dull);
    std::vector<std::uint64_t> seeds;
    // Day 20800 is 2026-12-13, and the run of 400 days crosses two year ends. Sorting puts equal
    // seeds side by side, so adjacent_find catches a repeat between any two of the days, not just
    // between neighbours.
    for (int d = 0; d < 400; ++d)
        seeds.push_back(GunlukKosu::GunlukTohum(GunlukTarih::EpochGunundan(20800 + d)));
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end());
}

TEST(GunlukKayit, DaysRoundTripOldSavesLoadAndBrokenDaysAreDropped) {
    GameData g;
    // The two days differ in every field, so a mixed-up order or a lost value shows. The second
    // has resmi false because a missing resmi loads as true, as the mixed save below shows; a
    // dropped flag would go unseen with true.
    g.gunlukKosular = {{.gun = "2027-01-03", .deneme = 5, .enIyi = 41, .resmi = true},
                       {.gun = "2027-01-04", .deneme = 1, .enIyi = 7, .resmi = false}};
    GameData back;
    ASSERT_TRUE(SaveLoad::JsonKayitaUygula(SaveLoad::KayitJson(g), back));
    ASSERT_EQ(back.gunlukKosular.size(), 2u);
    EXPECT_EQ(back.gunlukKosular[1].gun, "2027-01-04");
    EXPECT_EQ(back.gunlukKosular[1].deneme, 1);
    EXPECT_EQ(back.gunlukKosular[1].enIyi, 7);
    EXPECT_FALSE(back.gunlukKosular[1].resmi);

    GameData old;
    // A save written without the list still loads, with no days and its other fields intact.
    ASSERT_TRUE(SaveLoad::JsonKayitaUygula(R"({"highscore": 12})", old));
    EXPECT_TRUE(old.gunlukKosular.empty());
    EXPECT_EQ(old.highscore, 12);

    GameData mixed;
    // Three of the four entries are broken in different ways: a number for the day, a negative try
    // count and a bare string. The good one leaves out resmi, which must then read as true.
    ASSERT_TRUE(SaveLoad::JsonKayitaUygula(
        R"({"highscore": 3, "gunlukKosular": [{"gun": "2027-01-04", "deneme": 2, "enIyi": 9},
            {"gun": 5}, {"gun": "2027-01-05", "deneme": -1, "enIyi": 1}, "x"]})",
        mixed));
    ASSERT_EQ(mixed.gunlukKosular.size(), 1u) << "a broken day costs only that day";
    EXPECT_EQ(mixed.gunlukKosular[0].enIyi, 9);
    EXPECT_TRUE(mixed.gunlukKosular[0].resmi);
    EXPECT_EQ(mixed.highscore, 3);

    GameData notList;
    // A value of the wrong type in place of the whole list costs the days but not the load or the
    // high score.
    ASSERT_TRUE(SaveLoad::JsonKayitaUygula(R"({"highscore": 4, "gunlukKosular": 7})", notList));
    EXPECT_EQ(notList.highscore, 4);
    EXPECT_TRUE(notList.gunlukKosular.empty());
}

// Describes a run for one player on one day: seed feeds the player's own generator, while day
// fixes the date the daily run uses. The lambda captures the pointer and not the text, so day must
// outlive the definition; the callers pass string literals.
GameRunDef Gunluk(std::uint64_t seed, const char* day = "2027-01-04") {
    return {.seed = seed, .settings = [day](BuildSettings& s) {
                s.Set(BuildSettings::kDailyRunDay, day);
                // No continue offer: a death goes to the plain screen or straight to a restart.
                s.Set(BuildSettings::kSimulatedAdFillRate, "0");
            }};
}

// Looks the control up by its path and taps the middle of its rectangle. A missing or disabled
// control is a fatal failure, but that returns only from this helper, so a caller that must not go
// on has to check HasFatalFailure itself.
void TapControl(GameRun& g, const std::string& path) {
    const std::optional<yorunge::Kontrol> k = yorunge::KontrolBul(g.app(), path);
    ASSERT_TRUE(k && k->interactable) << path << " is not shown";
    g.Tap(engine::Vec2{k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2});
}

// Runs at most 600 frames and returns false if the player is not turning by then. The instance is
// tested first because no Manager may exist while scenes change, and the later conditions read
// through it.
bool TurnsOnFirstCircle(GameRun& g) {
    return g.FramesUntil(
        [] {
            return Manager::instance && GameManager::instance()->menuState == MenuState::Game &&
                   Manager::instance->player->playerState == Hareket::PlayerState::Donuyor;
        },
        600);
}

/// Taps the menu's daily button and waits for the daily run's first circle.
void StartDaily(GameRun& g) {
    // Each helper's fatal failure leaves only that helper, so it is checked after every step;
    // otherwise the tap would be tried without a menu.
    g.WaitMenu();
    if (::testing::Test::HasFatalFailure()) return;
    TapControl(g, "AnaMenu/GunlukButton");
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(TurnsOnFirstCircle(g)) << "the daily run never started";
    ASSERT_TRUE(GunlukKosu::Aktif());
}

/// What a player sees of the field: each circle's place, picture and obstacles.
struct Alan {
    // Six numbers for each circle, laid end to end, so the defaulted comparison covers the whole
    // field at once. The comparison is exact: equal fields must match to the last bit of each
    // float.
    std::vector<float> values;
    bool operator==(const Alan&) const = default;
};
Alan FieldOf(GameRun& g) {
    Alan a;
    for (int i = 0; i < DaireController::daireListSayisi; ++i) {
        GezegenKod& p = g.planet(i);
        a.values.push_back(p.node().localPosition().x);
        a.values.push_back(p.node().localPosition().y);
        a.values.push_back(static_cast<float>(p.engelType));
        a.values.push_back(static_cast<float>(p.aktifTopEngelSayi()));
        a.values.push_back(static_cast<float>(p.aktifYayEngelSayi()));
        // The speed is multiplied by the turning direction, so two circles with equal speeds that
        // turn opposite ways count as different.
        a.values.push_back(p.engelHiz * static_cast<float>(p._donusYonuZ));
    }
    return a;
}

// Plays one whole game up to its first circle. The field is returned as plain numbers, so it can
// be compared after the game it came from has been destroyed.
Alan DailyField(std::uint64_t seed, const char* day) {
    GameRun g(Gunluk(seed, day));
    StartDaily(g);
    return FieldOf(g);
}

TEST(GunlukKosu, EveryPlayerGetsTheDaysFieldWhateverTheirOwnGenerator) {
    const Alan a = DailyField(11, "2027-01-04");
    const Alan b = DailyField(987654321, "2027-01-04");
    // Two empty fields would compare equal and prove nothing.
    ASSERT_FALSE(a.values.empty());
    EXPECT_EQ(a, b) << "two players of one day must face one field";
    EXPECT_NE(a, DailyField(11, "2027-01-05")) << "another day is another field";

    Alan normal[2];
    const std::uint64_t seeds[] = {11, 987654321};
    // The control for the test above: the same two seeds in ordinary runs must give different
    // fields. Without it, the equal daily fields could simply mean that the seed never mattered.
    for (int i = 0; i < 2; ++i) {
        GameRun g(Gunluk(seeds[i]));
        g.StartRun(true);
        normal[i] = FieldOf(g);
    }
    EXPECT_NE(normal[0], normal[1]) << "outside the daily run each player has a field of his own";
}

/// Ends the run in progress with `score` points and waits for the next scene (a restart of a
/// low score is immediate; a higher one goes through the plain screen's restart button).
void DieAndRestart(GameRun& g, int score) {
    // Kept only to compare addresses, since the scene change replaces the Manager. It is not read
    // through after the run ends.
    const Manager* run = &g.manager();
    g.manager().oyuniciScore = score;
    g.manager().YANDIN();
    g.Seconds(1.6f);
    // If the same Manager is still there after 1.6 seconds, the restart was not immediate and the
    // plain screen's button has to be tapped.
    if (Manager::instance == run)
        TapControl(g, "ReklamsizYandinCanvas/icerik/YenidenBaslaButtonHucre/YenidenBaslaButton");
    ASSERT_TRUE(
        g.FramesUntil([run] { return Manager::instance && Manager::instance != run; }, 600));
    ASSERT_TRUE(TurnsOnFirstCircle(g));
}

TEST(GunlukKosu, ThreeTriesCountTheRestArePlayedForFunAndRestartsReplayTheSameField) {
    GameRun g(Gunluk(5));
    StartDaily(g);
    const Alan first = FieldOf(g);
    // With three counted tries, the best of 30, 55 and 40 is 55. The fourth score is the highest
    // on purpose: 90 may reach the high score but not the day's best.
    const int scores[] = {30, 55, 40, 90};
    for (int i = 0; i < 4; ++i) {
        // Asked while the try is still being played, before DieAndRestart ends it and starts the
        // next one.
        EXPECT_EQ(GunlukKosu::DenemeSayiliyor(), i < GunlukKosu::kSayilanDeneme) << "try " << i + 1;
        DieAndRestart(g, scores[i]);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_TRUE(GunlukKosu::Aktif()) << "a restart of the daily run is the daily run";
        EXPECT_EQ(FieldOf(g), first) << "every try faces the same field";
    }
    const GunlukKosuGunu* day = GunlukKosu::Gun(GameManager::instance()->gData, "2027-01-04");
    ASSERT_TRUE(day);
    // StartDaily began the first try and each of the four restarts began another: 1 + 4 = 5. Tries
    // past the counted three still raise this number.
    EXPECT_EQ(day->deneme, 5) << "four ended, the fifth under way";
    EXPECT_EQ(day->enIyi, 55) << "the fourth try's 90 was for fun";
    EXPECT_TRUE(day->resmi) << "a set day is an official one";
    EXPECT_EQ(GunlukKosu::KalanDeneme(GameManager::instance()->gData, "2027-01-04"), 0);
    EXPECT_EQ(GameManager::instance()->gData.highscore, 90) << "the high score counts every run";

    // The save on disk holds the day (a try is saved when it starts).
    GameManager::instance()->SaveGameArkaPlanda();
    // The order matters: the save is asked for, KayitlariBitir is called, and only then is it
    // loaded into a fresh GameData, so the numbers below come from the disk and not from the
    // running game.
    SaveLoad::KayitlariBitir();
    GameData reread;
    ASSERT_EQ(SaveLoad::LoadGame(reread), SaveLoad::LoadResult::Loaded);
    const GunlukKosuGunu* saved = GunlukKosu::Gun(reread, "2027-01-04");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->enIyi, 55);
    EXPECT_EQ(saved->deneme, 5);
}

TEST(GunlukKosu, AfterTheMenuEachPlayersFieldIsHisOwnAgain) {
    // The daily seed must not carry over: after it, two players would share every field.
    Alan after[2];
    const std::uint64_t seeds[] = {21, 22};
    for (int i = 0; i < 2; ++i) {
        GameRun g(Gunluk(seeds[i]));
        StartDaily(g);
        const Manager* run = &g.manager();
        // A score of 30 is high enough to bring up the plain screen, whose menu button is tapped
        // below.
        g.manager().oyuniciScore = 30;
        g.manager().YANDIN();
        g.Seconds(1.6f);
        TapControl(g, "ReklamsizYandinCanvas/icerik/AnaMenuButtonHucre/AnaMenuButton");
        ASSERT_TRUE(
            g.FramesUntil([run] { return Manager::instance && Manager::instance != run; }, 600));
        EXPECT_FALSE(GunlukKosu::Aktif());
        // The new scene's fade has to finish before the ordinary run is started.
        ASSERT_TRUE(g.FramesUntil([] { return !FaderScreenKod::instance()->mesgul(); }, 600));
        g.StartRun(true);
        after[i] = FieldOf(g);
        const GunlukKosuGunu* day = GunlukKosu::Gun(GameManager::instance()->gData, "2027-01-04");
        ASSERT_TRUE(day);
        EXPECT_EQ(day->deneme, 1) << "an ordinary run is no daily try";
    }
    // Both players came from the same day's field, so equal fields here would mean the daily seed
    // was still in use.
    EXPECT_NE(after[0], after[1]);
}

}  // namespace
