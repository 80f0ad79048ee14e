#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/platform/FileUtil.h"
#include "tests/game/state/StateFixture.h"

namespace {

using statetest::FullRecord;

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Hex(const engine::Bytes& b) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (auto c : b) {
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

std::string KeyHex() {
    const std::string k = BuildSettings::kDefaultSaveKeyText;
    return Hex(engine::Bytes(k.begin(), k.end()));
}

/// Runs a shell command; its exit status.
int Shell(const std::string& command) {
    return std::system(command.c_str());
}

/// Writes only `budget` bytes of the file and then fails, as a process killed midway would.
class CutShortWriter : public engine::FileWriter {
  public:
    explicit CutShortWriter(std::size_t budget) : budget_(budget) {}

  protected:
    long WriteSome(int fd, const char* data, std::size_t size) override {
        if (budget_ == 0) return -1;
        const std::size_t n = std::min(size, budget_);
        budget_ -= n;
        return FileWriter::WriteSome(fd, data, n);
    }

  private:
    std::size_t budget_;
};

using SaveFile = statetest::StateFolder;

TEST_F(SaveFile, AFirstStartReadsNothingAndTheFirstSaveCreatesTheVectorAndTheFile) {
    GameData g = FullRecord();
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::NoFile);
    EXPECT_EQ(SaveLoad::KayitJson(g), SaveLoad::KayitJson(FullRecord()));
    EXPECT_FALSE(store->HasKey("gIVKey"));
    EXPECT_EQ(SaveLoad::gDataPath, SavePath());

    ASSERT_TRUE(SaveLoad::SaveGame(g));
    const std::string iv = engine::KeyValueStore(tmp / "prefs.json").GetString("gIVKey");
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
    Restart();
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    EXPECT_EQ(*engine::ReadWholeFile(SavePath()), first);
}

// Run by RoundTripInAFreshProcess only: loads the folder named by the environment and writes
// what it read back as JSON beside it.
TEST(SaveFileChild, DISABLED_LoadAndEcho) {
    const char* dir = std::getenv("YORUNGE_STATE_CHILD_DIR");
    ASSERT_NE(dir, nullptr);
    engine::KeyValueStore store(std::filesystem::path(dir) / "prefs.json");
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, store);
    SaveLoad::Configure({.dataFolder = dir, .store = &store});
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    std::ofstream(std::filesystem::path(dir) / "echo.json") << SaveLoad::KayitJson(g) << "\n"
                                                            << g.Altin() << " " << g.CoinAdedi();
}

TEST_F(SaveFile, RoundTripInAFreshProcessRestoresEveryStoredMember) {
    GameData g = FullRecord();
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    const std::string command = "YORUNGE_STATE_CHILD_DIR='" + tmp.path().string() + "' /proc/" +
                                std::to_string(getpid()) +
                                "/exe --gtest_also_run_disabled_tests "
                                "--gtest_filter=SaveFileChild.DISABLED_LoadAndEcho >/dev/null 2>&1";
    const int status = Shell(command);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string echo = *engine::ReadWholeFile(tmp / "echo.json");
    EXPECT_EQ(echo, SaveLoad::KayitJson(g) + "\n1200 3");
}

TEST_F(SaveFile, TheCompactJsonKeepsTheTableOrderAndTheOpensslToolReadsIt) {
    GameData g;
    std::int32_t c = 7;
    g.CoinArtir(c);
    g.karakterDataList.alinanItemlerIDRef = {1, 2};
    g.countDownSOWrapperList = {{5, "t"}};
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
        "\"currentMissionDataSOWrapper\":null,"
        "\"countDownSOWrapperList\":[{\"Id\":5,\"endTimeString\":\"t\"}]}";
    EXPECT_EQ(SaveLoad::KayitJson(g), expected);

    ASSERT_TRUE(SaveLoad::SaveGame(g));
    const std::string ivHex = Hex(engine::Base64Decode(store->GetString("gIVKey")).value());
    const auto out = tmp / "plain.json";
    ASSERT_EQ(Shell("openssl enc -d -aes-256-cbc -K " + KeyHex() + " -iv " + ivHex +
                    " -base64 -A -in '" + SavePath().string() + "' -out '" + out.string() + "'"),
              0);
    EXPECT_EQ(*engine::ReadWholeFile(out), expected);
}

TEST_F(SaveFile, AFileTheOpensslToolEnciphersLoadsInTheGame) {
    store->SetString("gIVKey", "AAECAwQFBgcICQoLDA0ODw==");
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
    ASSERT_TRUE(SaveLoad::SaveGame(saved));
    const std::string good = *engine::ReadWholeFile(SavePath());
    // The last block is the last 16 bytes: about the last 22 Base64 characters before padding.
    const std::size_t padding = good.size() - good.find_last_not_of('=') - 1;
    for (std::size_t back = padding + 2; back < padding + 20; back += 3) {
        std::string bad = good;
        char& ch = bad[bad.size() - 1 - back];
        ch = ch == 'A' ? 'B' : 'A';
        WriteText(SavePath(), bad);
        std::filesystem::remove(tmp / "gData.txt.unreadable");
        GameData g = FullRecord();
        engine::LogCapture log;
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable) << back;
        EXPECT_EQ(g.Altin(), 0);
        EXPECT_EQ(g.highscore, 0);
        EXPECT_EQ(g.chestKeySayi, 2) << "DefaultGameData keeps the chest keys";
        EXPECT_FALSE(std::filesystem::exists(SavePath()));
        EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable"), bad);
        EXPECT_TRUE(log.Contains("gData.txt.unreadable"));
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
        {"mission state out of range",
         "{\"currentMissionDataSOWrapper\":{\"missionAktiflikDurumu\":4}}", ""},
        {"countdown text not a string",
         "{\"countDownSOWrapperList\":[{\"Id\":1,\"endTimeString\":5}]}", ""},
        {"countdowns not an array", "{\"countDownSOWrapperList\":{}}", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.raw;
        if (text.empty()) text = AESsifreleme::AESEncryption(c.plain).value();
        WriteText(SavePath(), text);
        std::filesystem::remove(tmp / "gData.txt.unreadable");
        GameData g = FullRecord();
        EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable) << c.what;
        EXPECT_EQ(g.highscore, 0) << c.what;
        EXPECT_EQ(g.level, 0) << c.what;
        EXPECT_EQ(g.karakterDataList.alinanItemlerIDRef.size(), 3u)
            << c.what << ": nothing half-applied";
        EXPECT_EQ(engine::ReadWholeFile(tmp / "gData.txt.unreadable"), text) << c.what;
    }
}

TEST_F(SaveFile, AWrongKeyOrVectorIsUnreadableNotGarbage) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string good = *engine::ReadWholeFile(SavePath());

    AESsifreleme::Configure("0000000000000000000000000000000X", *store);
    GameData g = FullRecord();
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);

    WriteText(SavePath(), good);
    std::filesystem::remove(tmp / "gData.txt.unreadable");
    store->SetString("gIVKey", "AAECAwQFBgcICQoLDA0ODw==");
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
    EXPECT_EQ(g.karakterDataList._secilenItemID, 9);
    EXPECT_EQ(g.karakterDataList.alinanItemlerIDRef, (std::vector<std::int32_t>{1001, 1002, -5}));
    EXPECT_EQ(g.countDownSOWrapperList.size(), 2u);
}

TEST_F(SaveFile, LoadingKeepsTheShopListObjectsTheCataloguesShare) {
    GameData g;
    ShopManagerSOList* shared = &g.karakterDataList;
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(shared, &g.karakterDataList);
    EXPECT_EQ(shared->alinanItemlerIDRef.size(), 3u);
    // A purchase through the shared object is in the next save with no copy step.
    shared->alinanItemlerIDRef.push_back(1003);
    ASSERT_TRUE(SaveLoad::SaveGame(g));
    GameData again;
    ASSERT_EQ(SaveLoad::LoadGame(again), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(again.karakterDataList.alinanItemlerIDRef.back(), 1003);
}

TEST_F(SaveFile, ACoinMultiplierOutOfRangeInTheFileIsClamped) {
    WriteText(SavePath(), AESsifreleme::AESEncryption("{\"_coinAdedi\":9}").value());
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(g.CoinAdedi(), 5);
}

TEST_F(SaveFile, AStoreWithoutTheVectorCannotReadAnOlderFile) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    store->DeleteKey("gIVKey");
    ASSERT_TRUE(store->Save());
    Restart();
    GameData g = FullRecord();
    EXPECT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Unreadable);
    EXPECT_TRUE(store->HasKey("gIVKey")) << "a new vector was made";
}

TEST_F(SaveFile, ResetKeepsTheVectorAndClearsEverythingElse) {
    ASSERT_TRUE(SaveLoad::SaveGame(FullRecord()));
    const std::string iv = store->GetString("gIVKey");
    store->SetInt("soundsBool", 0);
    store->SetInt("darkModeBool", 1);
    store->SetString("selectedLocale", "en");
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
    const std::size_t size = engine::ReadWholeFile(SavePath())->size();
    GameData after = FullRecord();
    after.highscore = 999;
    for (std::size_t cut = 0; cut <= size; cut += 7) {
        CutShortWriter writer(cut);
        SaveLoad::Configure({.dataFolder = tmp.path(), .store = store.get(), .writer = &writer});
        EXPECT_FALSE(SaveLoad::SaveGame(after)) << cut;
        SaveLoad::Configure({.dataFolder = tmp.path(), .store = store.get()});
        GameData g;
        ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded) << cut;
        EXPECT_EQ(g.highscore, 87) << cut;
    }
    // A temporary file left behind by a real kill is ignored and replaced by the next save.
    WriteText(engine::FileWriter::TempPathFor(SavePath()), "half a fi");
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    ASSERT_TRUE(SaveLoad::SaveGame(after));
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(g.highscore, 999);
}

TEST_F(SaveFile, NoFileIsWrittenWithAVectorThatCouldNotBeStored) {
    CutShortWriter failing(0);
    engine::KeyValueStore unwritable(tmp / "prefs.json", failing);
    AESsifreleme::Configure(BuildSettings::kDefaultSaveKeyText, unwritable);
    EXPECT_FALSE(SaveLoad::SaveGame(FullRecord()));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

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
    EXPECT_NE(text.find("\n    \"highscore\": 87"), std::string::npos);
    GameData g;
    ASSERT_EQ(SaveLoad::LoadGame(g), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(SaveLoad::KayitJson(g), SaveLoad::KayitJson(FullRecord()));
}

}  // namespace
