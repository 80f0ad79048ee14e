// The ghost's track files: what is written reads back whole, a file altered in any way is
// refused and moved aside costing only its ghost, and the folder keeps the newest days only.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/platform/FileUtil.h"
#include "game/gameplay/HayaletIzi.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Builds the same track for the same arguments, so tests can compare it value by value. The owner
// stays at its default, which is the player's own.
HayaletIzi Track(const std::string& day, std::size_t steps) {
    HayaletIzi iz;
    iz.gun = day;
    iz.tohum = 0x1234'5678'9ABC'DEF0ull;
    iz.skor = 47;
    for (std::size_t i = 0; i < steps; ++i)
        iz.adimlar.push_back({0.01f * static_cast<float>(i), -2.4f + 0.02f * static_cast<float>(i),
                              static_cast<float>(i % 360)});
    // A stretch where the character was not shown (a death before a continue).
    if (steps > 10) iz.adimlar[5].x = std::numeric_limits<float>::quiet_NaN();
    return iz;
}

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps line-end translation away from the bytes, which the tests compare and
    // write back exactly.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HayaletIzi, WhatIsWrittenReadsBackStepForStep) {
    const HayaletIzi iz = Track("2027-01-04", 500);
    const auto back = HayaletIziOku(HayaletIziYaz(iz));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gun, iz.gun);
    EXPECT_EQ(back->tohum, iz.tohum);
    EXPECT_EQ(back->skor, iz.skor);
    ASSERT_EQ(back->adimlar.size(), iz.adimlar.size());
    // NaN is unequal even to itself, so the hidden step needs its own check and the sampled steps
    // below leave out index 5. The others are compared exactly because the file must return the
    // same floats, not close ones.
    EXPECT_TRUE(std::isnan(back->adimlar[5].x));
    for (std::size_t i : {0u, 6u, 499u}) {
        EXPECT_EQ(back->adimlar[i].x, iz.adimlar[i].x);
        EXPECT_EQ(back->adimlar[i].y, iz.adimlar[i].y);
        EXPECT_EQ(back->adimlar[i].aci, iz.adimlar[i].aci);
    }
    // A run longer than the cap keeps its first steps: the ghost stops there.
    const auto capped =
        HayaletIziOku(HayaletIziYaz(Track("2027-01-04", HayaletIzi::kEnFazlaAdim + 9)));
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->adimlar.size(), HayaletIzi::kEnFazlaAdim);
}

// The function takes its string by value, so each case damages a copy and the good bytes stay as
// they were for the next one.
struct DamageCase {
    const char* name;
    std::string (*damage)(std::string);
};

TEST(HayaletIzi, AnyAlteredFileIsRefused) {
    const DamageCase cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 13); }},
        {"one more byte", [](std::string s) { return s + "x"; }},
        {"a step changed",
         [](std::string s) {
             s[60] ^= 0x10;
             return s;
         }},
        {"the score changed",
         [](std::string s) {
             s[12] ^= 0x01;
             return s;
         }},
        {"the sum changed",
         [](std::string s) {
             s.back() ^= 0x01;
             return s;
         }},
        {"another signature",
         [](std::string s) {
             s[0] = 'X';
             return s;
         }},
        {"a huge step count",
         [](std::string s) {
             s[11] = '\x7F';
             return s;
         }},
        {"text", [](std::string) { return std::string("{\"gun\": \"2027-01-04\"}"); }},
    };
    const std::string good = HayaletIziYaz(Track("2027-01-04", 40));
    for (const DamageCase& c : cases) {
        std::string why;
        EXPECT_FALSE(HayaletIziOku(c.damage(good), &why)) << c.name;
        // A refusal must also say why, for each kind of damage.
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(HayaletDosyalari, ADamagedFileIsMovedAsideAndAMissingOneIsNoGhost) {
    testutil::TempFolder tmp;
    const fs::path data = tmp.path();
    // No file for the day simply means no ghost, with nothing to move aside.
    EXPECT_FALSE(HayaletDosyalari::Oku(data, HayaletIzi::Kimin::Kendi, "2027-01-04"));
    ASSERT_TRUE(HayaletDosyalari::Yaz(data, Track("2027-01-04", 30)));
    const fs::path file = HayaletDosyalari::Yol(data, HayaletIzi::Kimin::Kendi, "2027-01-04");
    ASSERT_TRUE(HayaletDosyalari::Oku(data, HayaletIzi::Kimin::Kendi, "2027-01-04"));

    std::string bytes = ReadAll(file);
    // A single flipped bit is enough for the file to be refused.
    bytes[70] ^= 0x40;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(HayaletDosyalari::Oku(data, HayaletIzi::Kimin::Kendi, "2027-01-04"));
    EXPECT_FALSE(fs::exists(file));
    const fs::path kept = file.string() + ".unreadable";
    ASSERT_TRUE(fs::exists(kept));
    // Compared with the altered bytes, not the ones first written: moving a file aside must not
    // change or repair it.
    EXPECT_EQ(ReadAll(kept), bytes) << "the damaged bytes are kept as they were";

    // A good file under another day's name is damage too: it would race the wrong field.
    ASSERT_TRUE(HayaletDosyalari::Yaz(data, Track("2027-01-05", 30)));
    // The earlier file was moved aside, so its name is free. The contents are intact here, and
    // only the day inside disagrees with the day in the name.
    fs::rename(HayaletDosyalari::Yol(data, HayaletIzi::Kimin::Kendi, "2027-01-05"), file);
    EXPECT_FALSE(HayaletDosyalari::Oku(data, HayaletIzi::Kimin::Kendi, "2027-01-04"));
    // The second damaged file is kept beside the first instead of replacing it.
    EXPECT_EQ(engine::KeptCopies(file).size(), 2u);

    // Over the data folder's cap: never read, moved aside.
    std::ofstream(file, std::ios::binary) << std::string((1u << 20) + 1, 'Y');
    // The file is 1,048,577 bytes long, a single byte over 1 MiB.
    EXPECT_FALSE(HayaletDosyalari::Oku(data, HayaletIzi::Kimin::Kendi, "2027-01-04"));
    EXPECT_FALSE(fs::exists(file));
}

TEST(HayaletDosyalari, TheFolderKeepsTheNewestSevenDaysOfBothOwners) {
    testutil::TempFolder tmp;
    const fs::path data = tmp.path();
    // Nothing but writing happens in this loop, so the old days must be cleared away by Yaz
    // itself.
    for (int d = 1; d <= 9; ++d) {
        HayaletIzi iz = Track("2027-01-0" + std::to_string(d), 20);
        ASSERT_TRUE(HayaletDosyalari::Yaz(data, iz));
        if (d % 2 == 0) {
            // The same day under the other owner becomes a second file, giving leader tracks for
            // days 2, 4, 6 and 8.
            iz.kimin = HayaletIzi::Kimin::Lider;
            ASSERT_TRUE(HayaletDosyalari::Yaz(data, iz));
        }
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data / HayaletDosyalari::kKlasor))
        names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    // Days 3 to 9 are the newest seven. Own tracks 1 and 2 go, and the leader's day 2 goes with
    // them although the leader has only four files: the limit counts days across both owners, not
    // files. Seven own and three leader tracks remain.
    const std::vector<std::string> expected = {"own-2027-01-03.ghost", "own-2027-01-04.ghost",
                                               "own-2027-01-05.ghost", "own-2027-01-06.ghost",
                                               "own-2027-01-07.ghost", "own-2027-01-08.ghost",
                                               "own-2027-01-09.ghost", "top-2027-01-04.ghost",
                                               "top-2027-01-06.ghost", "top-2027-01-08.ghost"};
    EXPECT_EQ(names, expected);
}

}  // namespace
