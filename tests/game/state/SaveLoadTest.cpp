/*
 * Runs the saving and loading of the game record against real files in a temporary folder. A
 * record becomes compact JSON, is enciphered and stands as one Base64 line in gData.txt; the
 * cipher's vector is kept under gIVKey in prefs.json with a side copy in gIVKey.txt. A save that
 * replaces another leaves the older one as gData.txt.backup, and a file that does not open is set
 * aside as a numbered gData.txt.unreadable copy. SaveLoad and AESsifreleme hold static state, so
 * the cipher must be configured with its store before a load or save, and Restart() stands for a
 * new start of the game.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/platform/FileUtil.h"
#include "tests/game/state/StateFixture.h"
#include "tests/support/DataFiles.h"

namespace {

using statetest::FullRecord;

using testutil::CutShortWriter;
using testutil::WriteText;

// Writes two lowercase digits per byte, high half first, so 10 becomes "0a"; the leading zero has
// to stay because openssl reads the key and vector as digit pairs. The elements must be unsigned,
// as a negative one would index before the table.
std::string Hex(const engine::Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (auto c : b) {
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

// The characters of the key text are themselves the key bytes, so 32 characters give the 64 hex
// digits that openssl takes for a 256-bit key.
std::string KeyHex() {
    const std::string k = BuildSettings::kDefaultSaveKeyText;
    return Hex(engine::Bytes(k.begin(), k.end()));
}

/// Runs a shell command; its exit status.
int Shell(const std::string& command) {
    // This is the wait status as std::system returns it, not the bare exit code: a command that
    // exits with 1 gives 256 on Linux. Callers either compare it with 0 or take it apart with
    // WIFEXITED and WEXITSTATUS.
    return std::system(command.c_str());
}

using SaveFile = statetest::StateFolder;

TEST_F(SaveFile, AFirstStartReadsNothingAndTheFirstSaveCreatesTheVectorAndTheFile) {
    GameData g = FullRecord();
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::NoFile);
    // With no file the record passed in stays as it was; it is not set to defaults, as it is for
    // an unreadable file.
    EXPECT_EQ(SaveLoad::KayitJson(g), SaveLoad::KayitJson(FullRecord()));
    // A load that finds no file must not make a vector; the first save does that.
    EXPECT_FALSE(store->HasKey("gIVKey"));
    EXPECT_EQ(SaveLoad::gDataPath, SavePath());

    ASSERT_TRUE(SaveLoad::SaveGame(g));
    // A second store reads prefs.json from disk, which shows the vector was written out and not
    // only held in memory.
    const std::string iv = engine::KeyValueStore(tmp / "prefs.json").GetString("gIVKey");
    // Base64 turns each started group of 3 bytes into 4 characters, so 16 bytes make 6 groups and
    // 24 characters.
    EXPECT_EQ(iv.size(), 24u);
    ASSERT_TRUE(engine::Base64Decode(iv).ok());
    EXPECT_EQ(engine::Base64Decode(iv).value().size(), 16u);
    const std::string text = *engine::ReadWholeFile(SavePath());
    EXPECT_TRUE(engine::Base64Decode(text).ok()) << "one Base64 line, no trailing newline";
    EXPECT_FALSE(SaveLoad::jsonOkunakliKaydet);
}

TEST_F(SaveFile, TwoSavesOfOneRecordGiveTheSameText) {
    const GameData g = FullRecord();
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    const std::string first = *engine::ReadWholeFile(SavePath());
    // After the restart the vector can only come from disk. The texts match only if the key, the
    // vector and the order of the JSON members are all unchanged; a new vector for each save would
    // alter the whole text.
    Restart();
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    EXPECT_EQ(*engine::ReadWholeFile(SavePath()), first);
}

// Run by RoundTripInAFreshProcess only: loads the folder named by the environment and writes
// what it read back as JSON beside it.
TEST(SaveFileChild, DISABLED_LoadAndEcho) {
    // The folder comes through the environment because the command line carries only test flags.
    // Without it the test stops here, before it touches a file.
    const char* dir = std::getenv("YORUNGE_STATE_CHILD_DIR");
    ASSERT_NE(dir, nullptr);
    // This is a plain TEST without the fixture, so it sets up the store, the cipher and SaveLoad
    // itself, in that order, just as a new process has to.
    engine::KeyValueStore store(std::filesystem::path(dir) / "prefs.json");
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, store);
    SaveLoad::Configure({.dataFolder = dir, .store = &store});
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the child exits and the parent reads it. The second line goes through the accessors,
    // which the JSON alone would not test.
    std::ofstream(std::filesystem::path(dir) / "echo.json") << SaveLoad::KayitJson(g) << "\n"
                                                            << g.Altin() << " " << g.CoinAdedi();
}

TEST_F(SaveFile, RoundTripInAFreshProcessRestoresEveryStoredMember) {
    GameData g = FullRecord();
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    // The path names this test's own binary by the parent's process id; /proc/self would be
    // resolved by the process that opens it, which is the shell. The child's test is disabled, so
    // it runs only with the extra flag next to the filter.
    const std::string command = "YORUNGE_STATE_CHILD_DIR='" + tmp.path().string() + "' /proc/" +
                                std::to_string(getpid()) +
                                "/exe --gtest_also_run_disabled_tests "
                                "--gtest_filter=SaveFileChild.DISABLED_LoadAndEcho >/dev/null 2>&1";
    const int status = Shell(command);
    // WIFEXITED rules out a child ended by a signal, whose status has no exit code to compare.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string echo = *engine::ReadWholeFile(tmp / "echo.json");
    // After the JSON come the gold, 1200, and the coin multiplier, 3, as the child's accessors
    // gave them.
    EXPECT_EQ(echo, SaveLoad::KayitJson(g) + "\n1200 3");
}

TEST_F(SaveFile, TheCompactJsonKeepsTheTableOrderAndTheOpensslToolReadsIt) {
    GameData g;
    std::int32_t c = 7;
    // Adding 7 raises both _altin and artiTopAltinIstatistik in the expected text, while
    // eksiTopAltinIstatistik stays 0.
    g.CoinArtir(c);
    g.karakterDataList.alinanItemlerIDRef = {1, 2};
    g.countDownSOWrapperList = {{5, "t"}};
    // The two control words depend on the gold amount, so they are computed for 7 here; a change
    // to the gold above has to be made here too.
    const auto [k1, k2] = GameData::AltinKontrolKelimeleri(7);
    const std::string expected =
        "{\"vers\":1,\"_altin\":7,\"_alKont1\":" + std::to_string(k1) +
        ",\"_alKont2\":" + std::to_string(k2) +
        ",\"highscore\":0,\"level\":0,\"totalScore\":0,\"chestKeySayi\":0,"
        "\"karakterDataList\":{\"_secilenItemID\":0,\"alinanItemlerIDRef\":[1,2]},"
        "\"temaDataList\":{\"_secilenItemID\":0,\"alinanItemlerIDRef\":[]},\"_coinAdedi\":1,"
        "\"artiTopAltinIstatistik\":7,\"eksiTopAltinIstatistik\":0,\"harikaAtisSayiIstatistik\":0,"
        "\"maxYapilanKomboSayiIstatistik\":0,\"doubleAtisSayiIstatistik\":0,"
        "\"normalAtisSayiIstatistik\":0,"
        "\"tegetAtisSayiIstatistik\":0,\"deliksizAtisSayiIstatistik\":0,"
        "\"currentMissionDataSOWrapper\":{\"ID\":0,\"missionYapilanMiktar\":0,"
        "\"missionAktiflikDurumu\":3},"
        "\"countDownSOWrapperList\":[{\"Id\":5,\"endTimeString\":\"t\"}],"
        "\"sonGuvenilenZaman\":\"\",\"sonGuvenilenAcilis\":\"\",\"gunlukKosular\":[],"
        "\"inisSayisi\":0,\"kisaTurAciklamaSayisi\":0}";
    // The whole text is compared, so a member that is renamed, moved or added breaks the test, as
    // does any space. A record with no mission set still writes a mission object, with ID 0 and
    // state 3, and not null.
    EXPECT_EQ(SaveLoad::KayitJson(g), expected);

    ASSERT_TRUE(SaveLoad::SaveGame(g));
    // The vector is read only after the save, since the save is what creates it.
    const std::string ivHex = Hex(engine::Base64Decode(store->GetString("gIVKey")).value());
    const auto out = tmp / "plain.json";
    // With -K and -iv openssl uses the bytes as given, with no password derivation and no salt
    // header, and -A makes it accept Base64 on one long line. It also strips the standard block
    // padding, so a different padding in the game would fail here.
    ASSERT_EQ(Shell("openssl enc -d -aes-256-cbc -K " + KeyHex() + " -iv " + ivHex +
                    " -base64 -A -in '" + SavePath().string() + "' -out '" + out.string() + "'"),
              0);
    EXPECT_EQ(*engine::ReadWholeFile(out), expected);
}

TEST_F(SaveFile, AFileTheOpensslToolEnciphersLoadsInTheGame) {
    // This Base64 text and the -iv digits in the command below must stand for the same 16 bytes;
    // change one and the other has to follow.
    store->SetString("gIVKey", "AAECAwQFBgcICQoLDA0ODw==");
    // The vector has to be on disk before the restart, or the new start would not find it and the
    // file made below could not be deciphered.
    ASSERT_TRUE(store->Save());
    Restart();
    GameData source = FullRecord();
    WriteText(tmp / "plain.json", SaveLoad::KayitJson(source));
    ASSERT_EQ(Shell("openssl enc -e -aes-256-cbc -K " + KeyHex() +
                    " -iv 000102030405060708090a0b0c0d0e0f -base64 -A -in '" +
                    (tmp / "plain.json").string() + "' -out '" + SavePath().string() + "'"),
              0);
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(SaveLoad::KayitJson(g), SaveLoad::KayitJson(source));
    EXPECT_EQ(g.Altin(), 1200);
}

TEST_F(SaveFile, AChangedCharacterInTheLastBlockFailsIntoDefaultsWithTheFileKeptAside) {
    GameData saved = FullRecord();
    // One save leaves no backup, so the damaged file ends as Unreadable; with a good backup the
    // result would be Restored.
    ASSERT_TRUE(SaveLoad::SaveGame(saved));
    const std::string good = *engine::ReadWholeFile(SavePath());
    // The last block is the last 16 bytes: about the last 22 Base64 characters before padding.
    const std::size_t padding = good.size() - good.find_last_not_of('=') - 1;
    // Counting back starts two characters before the last one that carries data, because that one
    // can hold spare bits that belong to no byte. Steps of 3 up to 17 places back give six
    // positions, all within the last block.
    for (std::size_t back = padding + 2; back < padding + 20; back += 3) {
        std::string bad = good;
        char& ch = bad[bad.size() - 1 - back];
        // The new character always differs from the old one and is still valid Base64, so the text
        // decodes and the damage is met only when it is deciphered or parsed.
        ch = ch == 'A' ? 'B' : 'A';
        WriteText(SavePath(), bad);
        // The copy from the last pass has to go, or this pass's file would be kept under the next
        // number and the comparison below would read the old one.
        std::filesystem::remove(tmp / "gData.txt.unreadable");
        GameData g = FullRecord();
        engine::LogCapture log;
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable) << back;
        // The record went in full, with 1200 gold, so a zero here shows that the failed load reset
        // it and did not just return early.
        EXPECT_EQ(g.Altin(), 0);
        EXPECT_EQ(g.highscore, 0);
        EXPECT_EQ(g.chestKeySayi, 2) << "DefaultGameData keeps the chest keys";
        // The damaged file is moved, not copied, which leaves the name free for the next save.
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable"), bad);
        EXPECT_TRUE(log.Contains("gData.txt.unreadable"));
        // The log names the kept file but must give away neither the key nor the vector.
        EXPECT_FALSE(log.Contains(BuildSettings::kDefaultSaveKeyText));
        EXPECT_FALSE(log.Contains(store->GetString("gIVKey")));
    }
    // The next save writes a new file and leaves the kept copy alone.
    GameData g;
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    EXPECT_TRUE(std::filesystem::exists(tmp / "gData.txt.unreadable"));
}

TEST_F(SaveFile, EveryKindOfUnreadableFileStartsFromDefaultsAndIsKept) {
    struct Case {
        const char* what;
        std::string plain;  // enciphered with the real cipher unless raw is set
        std::string raw;
    };
    // The first two fail before deciphering: one is not Base64, the other decodes to 4 bytes where
    // a block needs 16. The rest are enciphered properly, so the JSON reading has to refuse them.
    // 2147483648 is one above the largest 32-bit value and -2147483649 one below the smallest.
    const std::vector<Case> cases = {
        {"bad base64", "", "not*base64!"},
        {"not whole blocks", "", "QUJDRA=="},
        {"bad json", "{\"vers\":1,", ""},
        {"not an object", "[1,2,3]", ""},
        {"number above 32 bits", "{\"highscore\":2147483648}", ""},
        {"number below 32 bits", "{\"highscore\":-2147483649}", ""},
        {"huge number", "{\"level\":123456789012345678901234567890}", ""},
        {"float", "{\"level\":1.5}", ""},
        {"string number", "{\"highscore\":\"12\"}", ""},
        {"bool", "{\"_altin\":true}", ""},
        {"list with a string", "{\"karakterDataList\":{\"alinanItemlerIDRef\":[1,\"2\"]}}", ""},
        {"list not an array", "{\"temaDataList\":{\"alinanItemlerIDRef\":7}}", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.raw;
        // An empty raw text means the case is about its contents, so those are enciphered with the
        // key and vector the load will use.
        if (text.empty()) text = AESsifreleme::AESEncryption(c.plain).value();
        WriteText(SavePath(), text);
        std::filesystem::remove(tmp / "gData.txt.unreadable");
        GameData g = FullRecord();
        EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable) << c.what;
        EXPECT_EQ(g.highscore, 0) << c.what;
        EXPECT_EQ(g.level, 0) << c.what;
        // The three items are the ones FullRecord put there, as the defaults keep the lists. The
        // case with [1,"2"] has a good entry before the bad one, so a loader that stored values
        // while reading would leave a list of one.
        EXPECT_EQ(g.karakterDataList.alinanItemlerIDRef.size(), 3u)
            << c.what << ": nothing half-applied";
        EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable"), text) << c.what;
    }
}

// The current mission, the countdowns and the key count are the parts a clock trick or an
// editor most often breaks; a broken one costs only itself, with a line that says so.
TEST_F(SaveFile, ABrokenMissionCountdownOrKeyCountLosesOnlyItself) {
    struct Case {
        const char* what;
        std::string members;
        // Empty means that the record has no current mission after the load.
        std::optional<CurrentMissionDataSOWrapper> mission;
        std::vector<CountDownSOWrapper> countdowns;
        // The file gives 2 keys in each case; only the case with an unreadable count ends at 0.
        std::int32_t keys;
        // Null means that no log line is checked for, as in the cases where the member is well
        // formed.
        const char* line;
        std::string trusted = "";
    };
    // The valid entry that has to survive next to a broken one in the same list.
    const CountDownSOWrapper good{7, "2030-01-02T03:04:05"};
    const std::vector<Case> cases = {
        {"mission state out of range",
         R"("currentMissionDataSOWrapper":{"ID":3,"missionAktiflikDurumu":4})",
         std::nullopt,
         {},
         2,
         "current mission is not readable"},
        {"mission not an object",
         R"("currentMissionDataSOWrapper":"x")",
         std::nullopt,
         {},
         2,
         "current mission is not readable"},
        {"mission progress a string",
         R"("currentMissionDataSOWrapper":{"ID":3,"missionYapilanMiktar":"9"})",
         std::nullopt,
         {},
         2,
         "current mission is not readable"},
        {"countdown text not a string",
         R"("countDownSOWrapperList":[{"Id":1,"endTimeString":5},{"Id":7,"endTimeString":"2030-01-02T03:04:05"}])",
         std::nullopt,
         {good},
         2,
         "countdown entry is not readable"},
        {"countdown without id",
         R"("countDownSOWrapperList":[{"endTimeString":"x"}])",
         std::nullopt,
         {},
         2,
         "countdown entry is not readable"},
        {"countdowns not an array",
         R"("countDownSOWrapperList":{})",
         std::nullopt,
         {},
         2,
         "countdown list is not a list"},
        {"key count a string",
         R"("chestKeySayi":"three")",
         std::nullopt,
         {},
         0,
         "chest key count is not a number"},
        {"last trusted time not a text",
         R"("sonGuvenilenZaman":1234567890)",
         std::nullopt,
         {},
         2,
         "last trusted time is not a text"},
        {"the last trusted time",
         R"("sonGuvenilenZaman":"2031-06-07T05:09:10Z")",
         std::nullopt,
         {},
         2,
         nullptr,
         "2031-06-07T05:09:10Z"},
        {"the old null mission",
         R"("currentMissionDataSOWrapper":null)",
         std::nullopt,
         {},
         2,
         nullptr},
        {"the object mission",
         R"("currentMissionDataSOWrapper":{"ID":3,"missionYapilanMiktar":4,"missionAktiflikDurumu":2})",
         CurrentMissionDataSOWrapper{3, 4, MissionAktiflikDurumu::MissionComplete},
         {},
         2,
         nullptr},
    };
    for (const Case& c : cases) {
        // The key count stands before the case's members, so the case about the key count has that
        // name twice in its JSON. The later one is the one that counts, which is why 0 is expected
        // there and not 2.
        const std::string plain = "{\"highscore\":87,\"chestKeySayi\":2," + c.members + "}";
        WriteText(SavePath(), AESsifreleme::AESEncryption(plain).value());
        // The record starts from its defaults, so a score of 87 can only have come from the file.
        GameData g;
        engine::LogCapture log;
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded) << c.what;
        EXPECT_EQ(g.highscore, 87) << c.what;
        EXPECT_EQ(g.currentMissionDataSOWrapper, c.mission) << c.what;
        EXPECT_EQ(g.countDownSOWrapperList, c.countdowns) << c.what;
        EXPECT_EQ(g.chestKeySayi, c.keys) << c.what;
        EXPECT_EQ(g.sonGuvenilenZaman, c.trusted) << c.what;
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.what << ": " << log.Text();
        }
        // A file with one broken part still counts as loaded. Setting it aside would also cost the
        // score and the rest that was readable.
        EXPECT_FALSE(std::filesystem::exists(tmp / "gData.txt.unreadable")) << c.what;
    }
}

TEST_F(SaveFile, AWrongKeyOrVectorIsUnreadableNotGarbage) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string good = *engine::ReadWholeFile(SavePath());

    // Deciphering with another key gives noise, which must be refused and not loaded as a record.
    AESsifreleme::Configure("0000000000000000000000000000000X", *store);
    GameData g = FullRecord();
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);

    // The first load moved the file away, so it is written again, and its kept copy is removed so
    // that the next one gets the unnumbered name checked below.
    WriteText(SavePath(), good);
    std::filesystem::remove(tmp / "gData.txt.unreadable");
    // In this cipher mode a wrong vector garbles only the first 16 bytes of the plain text. The
    // padding at the end stays correct, so it is the broken start of the JSON that has to give the
    // file away.
    store->SetString("gIVKey", "AAECAwQFBgcICQoLDA0ODw==");
    // This puts the right key back, so the vector is the only thing wrong. A well-formed vector in
    // the store is used even though the side copy holds another.
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, *store);
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);
    EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable"), good);
}

TEST_F(SaveFile, AnEarlierKeptCopyIsNeverOverwritten) {
    WriteText(tmp / "gData.txt.unreadable", "first");
    WriteText(SavePath(), "second");
    GameData g;
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);
    EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable"), "first");
    EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable.2"), "second");
}

TEST_F(SaveFile, MissingMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    const std::string json =
        "{\"vers\":1,\"highscore\":55,\"futureMember\":{\"x\":[1,2]},\"alsoNew\":\"yes\","
        "\"karakterDataList\":{\"_secilenItemID\":9}}";
    WriteText(SavePath(), AESsifreleme::AESEncryption(json).value());
    GameData g = FullRecord();
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(g.highscore, 55);
    EXPECT_EQ(g.CoinAdedi(), 3) << "no _coinAdedi member: the value stays";
    EXPECT_EQ(g.Altin(), 1200);
    // Nested objects are merged member by member too: the chosen item changes to 9 while the list
    // beside it, absent from the file, keeps its three entries.
    EXPECT_EQ(g.karakterDataList._secilenItemID, 9);
    EXPECT_EQ(g.karakterDataList.alinanItemlerIDRef, (std::vector<std::int32_t>{1001, 1002, -5}));
    EXPECT_EQ(g.countDownSOWrapperList.size(), 2u);
}

// The first runs' counts came later than the rest of the file: a file without them loads with
// the teaching still to come, and a count that is not one starts it over and loses nothing else.
TEST_F(SaveFile, TheFirstRunCountsLoadFromOlderFilesAndABadCountLosesOnlyItself) {
    // Each text begins with a comma because it is appended after the highscore; the empty one is a
    // file from before the counts.
    const struct {
        const char* members;
        std::int32_t landings, explained;
    } cases[] = {
        {"", 0, 0},
        {R"(,"inisSayisi":12,"kisaTurAciklamaSayisi":1)", 12, 1},
        {R"(,"inisSayisi":"many","kisaTurAciklamaSayisi":-4)", 0, 0},
        {R"(,"inisSayisi":1.5,"kisaTurAciklamaSayisi":null)", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        const std::string json = std::string("{\"vers\":1,\"highscore\":55") + c.members + "}";
        WriteText(SavePath(), AESsifreleme::AESEncryption(json).value());
        GameData g;
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
        EXPECT_EQ(g.highscore, 55);
        // Text, a negative number, a fraction and null all give 0 here and the file still loads,
        // whereas a fraction in "level" makes the whole file unreadable.
        EXPECT_EQ(g.inisSayisi, c.landings);
        EXPECT_EQ(g.kisaTurAciklamaSayisi, c.explained);
    }
}

TEST_F(SaveFile, LoadingKeepsTheShopListObjectsTheCataloguesShare) {
    GameData g;
    ShopManagerSOList* shared = &g.karakterDataList;
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(shared, &g.karakterDataList);
    // The pointer was taken before the load, so the three items seen through it show that the load
    // filled the list in place.
    EXPECT_EQ(shared->alinanItemlerIDRef.size(), 3u);
    // A purchase through the shared object is in the next save with no copy step.
    shared->alinanItemlerIDRef.push_back(1003);
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    GameData again;
    ASSERT_EQ(SaveLoad::LoadGame(again), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(again.karakterDataList.alinanItemlerIDRef.back(), 1003);
}

// A multiplier out of range is corrected to the upper limit, 5, and the file still loads; a number
// that does not fit 32 bits is refused with the whole file.
TEST_F(SaveFile, ACoinMultiplierOutOfRangeInTheFileIsClamped) {
    WriteText(SavePath(), AESsifreleme::AESEncryption("{\"_coinAdedi\":9}").value());
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(g.CoinAdedi(), 5);
}

TEST_F(SaveFile, LosingTheStoreNeverLosesTheProgress) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string iv = store->GetString("gIVKey");
    ASSERT_EQ(engine::ReadWholeFile(tmp / "gIVKey.txt"), iv) << "the side copy is on disk";
    // Deleted, damaged beyond parsing, or with a damaged vector member: the side copy serves.
    for (const std::string& prefs : {std::string(), std::string("{\"soundsBool\": 0,"),
                                     std::string("{\"gIVKey\": \"short\"}")}) {
        // The empty text stands for a deleted prefs.json, not for an empty one.
        if (prefs.empty())
            std::filesystem::remove(tmp / "prefs.json");
        else
            WriteText(tmp / "prefs.json", prefs);
        // The store has to be read again from the damaged file; the one in memory still holds the
        // vector and would hide the loss.
        Restart();
        GameData g;
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded) << prefs;
        EXPECT_EQ(SaveLoad::KayitJson(g), SaveLoad::KayitJson(FullRecord())) << prefs;
        EXPECT_EQ(store->GetString("gIVKey"), iv) << prefs << ": the store has it back";
        // Reading the file afresh shows that the vector was also written back to disk, so the next
        // start no longer depends on the side copy.
        EXPECT_EQ(engine::KeyValueStore(tmp / "prefs.json").GetString("gIVKey"), iv) << prefs;
    }
    // Only with both copies gone is the file unreadable; a new vector then serves new saves.
    std::filesystem::remove(tmp / "prefs.json");
    // The loop put the vector back in prefs.json, so both places have to be cleared before the
    // restart.
    std::filesystem::remove(tmp / "gIVKey.txt");
    Restart();
    GameData g = FullRecord();
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);
    // A new vector exists once this load is over, unlike a start with no save file, which makes
    // none. It must reach the side copy as well, or the saves made with it would lack that
    // protection.
    EXPECT_TRUE(store->HasKey("gIVKey"));
    EXPECT_NE(store->GetString("gIVKey"), iv);
    EXPECT_EQ(engine::ReadWholeFile(tmp / "gIVKey.txt"), store->GetString("gIVKey"));
}

TEST_F(SaveFile, LoadingFallsBackToTheBackupThenToTheNewestKeptCopyThatOpens) {
    GameData first = FullRecord();
    first.highscore = 100;
    GameData second = FullRecord();
    second.highscore = 200;
    ASSERT_TRUE(SaveLoad::SaveGame(first));
    EXPECT_FALSE(std::filesystem::exists(tmp / "gData.txt.backup")) << "no earlier save yet";
    // The second save turns the first into the backup. From here a score of 100 means the backup
    // was loaded and 200 the main file or a copy of it.
    ASSERT_TRUE(SaveLoad::SaveGame(second));
    const std::string firstText = *engine::ReadWholeFile(tmp / "gData.txt.backup");
    const std::string secondText = *engine::ReadWholeFile(SavePath());
    // A good save padded past the cap: too large at every start, so it is a damaged file.
    const auto overTheCap = [](const std::string& text) {
        // The spaces alone fill the cap, so the result is over it whatever the length of the text.
        return text + std::string(engine::kDataFileLimits.maxBytes, ' ');
    };

    struct Case {
        const char* what;
        std::string main, backup;  // empty: no such file
        SaveLoad::LoadResult result;
        int highscore;
        SaveLoad::Notice notice;
    };
    // A score of 0 means that the defaults were applied; 87 is FullRecord's own score, left alone
    // because there was no file at all.
    const Case cases[] = {
        {"both good", secondText, firstText, SaveLoad::LoadResult::Loaded, 200,
         SaveLoad::Notice::None},
        {"main damaged", "garbage", firstText, SaveLoad::LoadResult::Restored, 100,
         SaveLoad::Notice::Restored},
        {"main missing", "", firstText, SaveLoad::LoadResult::Restored, 100,
         SaveLoad::Notice::Restored},
        {"both damaged", "garbage", "junk", SaveLoad::LoadResult::Restored, 200,
         SaveLoad::Notice::Restored},
        {"nothing opens", "garbage", "junk", SaveLoad::LoadResult::Unreadable, 0,
         SaveLoad::Notice::Reset},
        {"main over the cap", overTheCap(secondText), firstText, SaveLoad::LoadResult::Restored,
         100, SaveLoad::Notice::Restored},
        {"backup over the cap too", "garbage", overTheCap(firstText),
         SaveLoad::LoadResult::Unreadable, 0, SaveLoad::Notice::Reset},
        {"nothing there", "", "", SaveLoad::LoadResult::NoFile, 87, SaveLoad::Notice::None},
    };
    for (const Case& c : cases) {
        // Kept copies of both files are cleared, because a good one left by an earlier case would
        // be restored where a case expects nothing to open.
        for (const auto& p : engine::KeptCopies(SavePath())) std::filesystem::remove(p);
        for (const auto& p : engine::KeptCopies(tmp / "gData.txt.backup"))
            std::filesystem::remove(p);
        // The "both damaged" case finds the good save among the kept copies: an older damaged
        // copy, then the good one, then a newer damaged one that is tried first.
        if (c.result == SaveLoad::LoadResult::Restored && c.highscore == 200) {
            WriteText(tmp / "gData.txt.unreadable", "old junk");
            WriteText(tmp / "gData.txt.unreadable.2", secondText);
            WriteText(tmp / "gData.txt.unreadable.3", "newer junk");
        }
        std::filesystem::remove(SavePath());
        std::filesystem::remove(tmp / "gData.txt.backup");
        if (!c.main.empty()) WriteText(SavePath(), c.main);
        if (!c.backup.empty()) WriteText(tmp / "gData.txt.backup", c.backup);
        // The restart comes after the files are in place and clears the notice that the case
        // before may have left.
        Restart();
        GameData g = FullRecord();
        engine::LogCapture log;
        EXPECT_EQ(SaveLoad::LoadGame(g), c.result) << c.what;
        EXPECT_EQ(g.highscore, c.highscore) << c.what;
        EXPECT_EQ(SaveLoad::Bildirim(), c.notice) << c.what;
        // These are the cases where gData.txt itself is damaged. KeptCopies lists the newest last,
        // so the text just set aside is at the back, even behind the three copies placed by "both
        // damaged".
        if (c.main == "garbage" || c.main.size() > engine::kDataFileLimits.maxBytes) {
            const auto kept = engine::KeptCopies(SavePath());
            ASSERT_FALSE(kept.empty()) << c.what;
            EXPECT_EQ(engine::ReadWholeFile(kept.back()), c.main) << c.what;
        }
        // The next save starts a fresh gData.txt from what was loaded.
        ASSERT_TRUE(SaveLoad::SaveGame(g)) << c.what;
        Restart();
        GameData again;
        // The result is Loaded and not Restored: after one save the main file is whole again and
        // no fallback is needed.
        EXPECT_EQ(SaveLoad::LoadGame(again), SaveLoad::LoadResult::Loaded) << c.what;
        EXPECT_EQ(again.highscore, c.highscore) << c.what;
    }
}

TEST_F(SaveFile, AFileThatCannotBeReadNowIsLeftAsItIsAndSavingStopsUntilTheNextStart) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string good = *engine::ReadWholeFile(SavePath());
    for (const char* name : {"gData.txt", "gData.txt.backup"}) {
        for (const char* kind : {"directory", "fifo", "device link"}) {
            const std::string what = std::string(name) + " as a " + kind;
            // The path can be a directory from the pass before, and remove_all takes that as well
            // as a file, a fifo or a link; for a link it removes the link and not its target.
            std::filesystem::remove_all(SavePath());
            std::filesystem::remove_all(tmp / "gData.txt.backup");
            // With the backup hostile, gData.txt must be damaged for the backup to be read.
            if (std::string(name) != "gData.txt") WriteText(SavePath(), "garbage");
            const auto path = tmp / name;
            if (std::string(kind) == "directory") {
                std::filesystem::create_directory(path);
            } else if (std::string(kind) == "fifo") {
                // Opening a fifo for reading normally waits until someone writes to it, so a
                // loader that just opened the path would hang here.
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            } else {
                // Reading from /dev/zero never reaches an end, so a loader that reads until the
                // end of the file would not return.
                std::filesystem::create_symlink("/dev/zero", path);
            }
            for (const auto& p : engine::KeptCopies(SavePath())) std::filesystem::remove(p);
            Restart();
            GameData g = FullRecord();
            engine::LogCapture log;
            // CannotRead is kept apart from Unreadable because the file may be sound. Setting it
            // aside, or saving defaults over it, could lose progress that the next start can still
            // load.
            EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::CannotRead) << what;
            EXPECT_TRUE(log.Contains("cannot be read now")) << what;
            EXPECT_EQ(SaveLoad::Bildirim(), SaveLoad::Notice::SavingOff) << what;
            EXPECT_TRUE(SaveLoad::KaydetmeKapali()) << what;
            // Each way of changing the files is tried: a direct save, a background save and a
            // reset, and then the wait for background work. None may touch the path.
            EXPECT_FALSE(SaveLoad::SaveGame(g)) << what;
            EXPECT_FALSE(SaveLoad::SaveGameArkaPlanda(g)) << what;
            SaveLoad::ResetGame();
            SaveLoad::KayitlariBitir();
            // symlink_status looks at the link itself; a check that followed it would report on
            // /dev/zero and miss a link that had been replaced.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << what;
            EXPECT_EQ(std::filesystem::symlink_status(path).type(),
                      std::string(kind) == "directory" ? std::filesystem::file_type::directory
                      : std::string(kind) == "fifo"    ? std::filesystem::file_type::fifo
                                                       : std::filesystem::file_type::symlink)
                << what;
        }
    }
    // The next start with the file readable again loads it.
    std::filesystem::remove_all(SavePath());
    std::filesystem::remove_all(tmp / "gData.txt.backup");
    WriteText(SavePath(), good);
    Restart();
    GameData g;
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    // The new start, which could read the file, turned saving on again.
    EXPECT_FALSE(SaveLoad::KaydetmeKapali());
}

TEST_F(SaveFile, BackgroundSavesKeepTheLatestAndAResetIsNotUndoneByOne) {
    GameData g = FullRecord();
    for (int i = 1; i <= 50; ++i) {
        g.highscore = i;
        ASSERT_TRUE(SaveLoad::SaveGameArkaPlanda(g));
    }
    // Waits until the background saves are done; without it the restart could find an earlier
    // score than 50 on disk.
    SaveLoad::KayitlariBitir();
    Restart();
    GameData loaded;
    ASSERT_EQ(SaveLoad::LoadGame(loaded), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(loaded.highscore, 50);
    EXPECT_TRUE(testutil::TemporaryFiles(tmp.path()).empty());

    g.highscore = 51;
    ASSERT_TRUE(SaveLoad::SaveGameArkaPlanda(g));
    // The save of 51 may still be waiting or being written when the reset comes. If it finished
    // afterwards it would bring the deleted file back, so the files are checked only once the
    // background work is over.
    SaveLoad::ResetGame();
    SaveLoad::KayitlariBitir();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(tmp / "gData.txt.backup"));
}

TEST_F(SaveFile, ANewConfigurationForgetsWhatTheLastOneLearnt) {
    WriteText(SavePath(), "garbage");
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);
    // Turning saving off does not replace the Reset notice, so the old configuration leaves both a
    // notice and a stopped save for the new one to clear.
    SaveLoad::KaydetmeyiKapat("a test");
    ASSERT_EQ(SaveLoad::Bildirim(), SaveLoad::Notice::Reset);
    testutil::TempFolder other;
    engine::KeyValueStore otherStore(other / "prefs.json");
    // The cipher is pointed at the new store too, since the vector for the other folder must come
    // from there.
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, otherStore);
    SaveLoad::Configure({.dataFolder = other.path(), .store = &otherStore});
    EXPECT_EQ(SaveLoad::Bildirim(), SaveLoad::Notice::None);
    EXPECT_FALSE(SaveLoad::KaydetmeKapali());
    EXPECT_EQ(SaveLoad::gDataPath, other / "gData.txt");
    // This is the first save in the new folder, so there is nothing yet that could become its
    // backup.
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    EXPECT_FALSE(std::filesystem::exists(other / "gData.txt.backup"))
        << "the last configuration's good save is not this folder's backup";
}

TEST_F(SaveFile, ResetKeepsTheVectorAndClearsEverythingElse) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string iv = store->GetString("gIVKey");
    store->SetInt("soundsBool", 0);
    store->SetInt("darkModeBool", 1);
    store->SetString("selectedLocale", "en");
    // The settings are written out first, so their absence from the reopened file shows that the
    // reset cleared the disk as well as the memory.
    ASSERT_TRUE(store->Save());
    SaveLoad::ResetGame();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    engine::KeyValueStore reopened(tmp / "prefs.json");
    EXPECT_EQ(reopened.GetString("gIVKey"), iv);
    EXPECT_FALSE(reopened.HasKey("soundsBool"));
    EXPECT_FALSE(reopened.HasKey("darkModeBool"));
    EXPECT_FALSE(reopened.HasKey("selectedLocale"));
    SaveLoad::ResetGame();  // no file: no error
}

TEST_F(SaveFile, ASaveCutShortAtAnyByteLeavesTheLastSaveLoadable) {
    GameData before = FullRecord();
    ASSERT_TRUE(SaveLoad::SaveGame(before));
    // This size bounds the cuts below. The new score, 999, has one digit more than 87, so the new
    // text is at least as long as this one and each cut really falls short.
    const std::size_t size = engine::ReadWholeFile(SavePath())->size();
    GameData after = FullRecord();
    after.highscore = 999;
    // Every cut short of the whole file (a cut at its full size would be a complete write).
    for (std::size_t cut = 0; cut < size; cut += 7) {
        CutShortWriter writer(cut);
        SaveLoad::Configure({.dataFolder = tmp.path(), .store = store.get(), .writer = &writer});
        EXPECT_FALSE(SaveLoad::SaveGame(after)) << cut;
        // Configuring without a writer brings back the ordinary one and drops what the failed
        // attempt left in memory, so the load depends on the disk alone.
        SaveLoad::Configure({.dataFolder = tmp.path(), .store = store.get()});
        GameData g;
        // Loaded and not Restored: gData.txt itself must be untouched, not merely recoverable from
        // a backup.
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded) << cut;
        EXPECT_EQ(g.highscore, 87) << cut;
    }
    // A temporary file left behind by a real kill is ignored and replaced by the next save.
    WriteText(tmp / "gData.txt.tmp.Ab12Cd", "half a fi");
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    ASSERT_TRUE(SaveLoad::SaveGame(after));
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(g.highscore, 999);
}

TEST_F(SaveFile, NoFileIsWrittenWithAVectorThatCouldNotBeStored) {
    // With a limit of 0 the writer fails at the first byte, so the store can make a vector but not
    // keep it.
    CutShortWriter failing(0);
    engine::KeyValueStore unwritable(tmp / "prefs.json", failing);
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, unwritable);
    // The vector has to be stored before the save file is written. A file enciphered with a vector
    // that is then lost could not be opened at the next start.
    EXPECT_FALSE(SaveLoad::SaveGame(FullRecord()));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// The keys are empty, one character short and one too long. They are refused with a log line, not
// padded or cut to fit, and no file appears.
TEST_F(SaveFile, AKeyTextThatIsNot32BytesSavesNothing) {
    for (const char* key :
         {"", "3D9C1B7E2F8A4C6D0E5B9F1A7C3E8D2", "3D9C1B7E2F8A4C6D0E5B9F1A7C3E8D2BX"}) {
        AESsifreleme::Configure(key, *store);
        engine::LogCapture log;
        EXPECT_FALSE(SaveLoad::SaveGame(FullRecord())) << key;
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        EXPECT_TRUE(log.Contains("32 bytes"));
    }
}

TEST_F(SaveFile, TheReadableDevelopmentFormRoundTripsWithoutTheCipher) {
    SaveLoad::jsonOkunakliKaydet = true;
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string text = *engine::ReadWholeFile(SavePath());
    // The readable form is indented by four spaces and has a space after the colon, unlike the
    // compact text that is enciphered.
    EXPECT_NE(text.find("\n    \"highscore\": 87"), std::string::npos);
    GameData g;
    // The flag is still on here, so the load takes the plain JSON as well, with no deciphering
    // step.
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(SaveLoad::KayitJson(g), SaveLoad::KayitJson(FullRecord()));
}

}  // namespace
