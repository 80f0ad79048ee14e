#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/app/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/VibrationDesktop.h"
#include "engine/platform/WebPage.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// Writes only the first `budget` bytes and then fails, like a process killed midway.
class CutShortWriter : public FileWriter {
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

class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, UsesTheGivenFolderOrXdgOrHomeAndCreatesIt) {
    testutil::TempFolder tmp;
    const auto given = ResolveDataFolder(tmp / "a/b/given");
    ASSERT_TRUE(given);
    EXPECT_TRUE(std::filesystem::is_directory(*given));
    {
        EnvOverride xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
        EXPECT_EQ(ResolveDataFolder(std::nullopt), tmp / "xdg" / "yorunge");
        EXPECT_TRUE(std::filesystem::is_directory(tmp / "xdg" / "yorunge"));
    }
    {
        EnvOverride xdg("XDG_DATA_HOME", "relative/is/ignored");
        EnvOverride home("HOME", (tmp / "home").c_str());
        EXPECT_EQ(ResolveDataFolder(std::nullopt), tmp / "home" / ".local" / "share" / "yorunge");
    }
    WriteText(tmp / "file", "x");
    EXPECT_FALSE(ResolveDataFolder(tmp / "file" / "below"));
}

TEST(FileWriter, ReplacesWholeAndLeavesNoTemporaryFile) {
    testutil::TempFolder tmp;
    const auto target = tmp / "data.txt";
    ASSERT_TRUE(DefaultFileWriter().WriteAtomically(target, "first"));
    ASSERT_TRUE(DefaultFileWriter().WriteAtomically(target, "second, longer"));
    EXPECT_EQ(ReadWholeFile(target), "second, longer");
    EXPECT_FALSE(std::filesystem::exists(FileWriter::TempPathFor(target)));
    EXPECT_FALSE(ReadWholeFile(tmp / "missing.txt"));
}

TEST(FileWriter, AWriteCutShortAtAnyByteKeepsThePreviousContent) {
    testutil::TempFolder tmp;
    const auto target = tmp / "data.txt";
    const std::string old = "the previous, complete content";
    const std::string next = "a new content that never finishes being written";
    ASSERT_TRUE(DefaultFileWriter().WriteAtomically(target, old));
    for (std::size_t cut = 0; cut < next.size(); ++cut) {
        CutShortWriter writer(cut);
        EXPECT_FALSE(writer.WriteAtomically(target, next)) << cut;
        EXPECT_EQ(ReadWholeFile(target), old) << cut;
        EXPECT_FALSE(std::filesystem::exists(FileWriter::TempPathFor(target)));
    }
}

TEST(FileWriter, FailsCleanlyWhenTheFolderIsGone) {
    testutil::TempFolder tmp;
    LogCapture log;
    EXPECT_FALSE(DefaultFileWriter().WriteAtomically(tmp / "no-such-folder" / "x.txt", "data"));
    EXPECT_TRUE(log.Contains("cannot create"));
}

TEST(KeyValueStore, KeepsTypedValuesAcrossASaveAndAFreshLoad) {
    testutil::TempFolder tmp;
    {
        KeyValueStore store(tmp / "prefs.json");
        EXPECT_FALSE(store.HasKey("soundsBool"));
        EXPECT_EQ(store.GetInt("soundsBool", 1), 1);
        store.SetInt("soundsBool", 0);
        store.SetInt("big", -2147483647 - 1);
        store.SetFloat("volume", 0.75f);
        store.SetString("gIVKey", "AAECAwQFBgcICQoLDA0ODw==");
        store.SetString("name", "Yörünge \"quoted\"");
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore again(tmp / "prefs.json");
    EXPECT_TRUE(again.HasKey("soundsBool"));
    EXPECT_EQ(again.GetInt("soundsBool", 1), 0);
    EXPECT_EQ(again.GetInt("big"), -2147483647 - 1);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.75f);
    EXPECT_EQ(again.GetString("gIVKey"), "AAECAwQFBgcICQoLDA0ODw==");
    EXPECT_EQ(again.GetString("name"), "Yörünge \"quoted\"");
    // A value of another type reads as the fallback; an integer reads as a float too.
    EXPECT_EQ(again.GetInt("gIVKey", 7), 7);
    EXPECT_EQ(again.GetString("soundsBool", "none"), "none");
    EXPECT_FLOAT_EQ(again.GetFloat("soundsBool", 9.0f), 0.0f);
}

TEST(KeyValueStore, ChangesAreOnlyOnDiskAfterSave) {
    testutil::TempFolder tmp;
    KeyValueStore store(tmp / "prefs.json");
    store.SetInt("a", 1);
    EXPECT_FALSE(KeyValueStore(tmp / "prefs.json").HasKey("a"));
    ASSERT_TRUE(store.Save());
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(KeyValueStore(tmp / "prefs.json").HasKey("a"));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(KeyValueStore(tmp / "prefs.json").HasKey("a"));
}

TEST(KeyValueStore, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const char* broken[] = {"{\"soundsBool\": 1,", "[1, 2]",
                            "{\"a\": true}",       "{\"a\": {\"b\": 1}}",
                            "{\"a\": 4294967296}", "not json"};
    for (const char* text : broken) {
        testutil::TempFolder tmp;
        WriteText(tmp / "prefs.json", text);
        LogCapture log;
        KeyValueStore store(tmp / "prefs.json");
        EXPECT_FALSE(store.HasKey("soundsBool")) << text;
        EXPECT_FALSE(store.HasKey("a")) << text;
        EXPECT_TRUE(log.Contains("prefs.json.unreadable")) << text;
        EXPECT_EQ(ReadWholeFile(tmp / "prefs.json.unreadable"), text);
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadWholeFile(tmp / "prefs.json.unreadable"), text)
            << "the kept copy survives a save";
    }
}

TEST(KeyValueStore, AFailedSaveKeepsThePreviousFile) {
    testutil::TempFolder tmp;
    {
        KeyValueStore store(tmp / "prefs.json");
        store.SetString("gIVKey", "keep me");
        ASSERT_TRUE(store.Save());
    }
    CutShortWriter writer(5);
    KeyValueStore store(tmp / "prefs.json", writer);
    store.DeleteAll();
    store.SetInt("other", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(KeyValueStore(tmp / "prefs.json").GetString("gIVKey"), "keep me");
}

TEST(WebPage, OnlyPlainWebAddressesPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {{"https://example.org/privacy", true},
                          {"http://example.org", true},
                          {"https://example.org/a?b=c&d=%20", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"example.org", false},
                          {"https://", false},
                          {"https:///path", false},
                          {"https://example.org/a b", false},
                          {"https://example.org/\"; rm -rf ~", false},
                          {"https://example.org/\n", false},
                          {"", false}};
    for (const Case& c : cases) EXPECT_EQ(IsOpenableWebAddress(c.url), c.ok) << c.url;
    WebPageRecorder recorder;
    EXPECT_FALSE(recorder.Open("file:///etc/passwd"));
    EXPECT_TRUE(recorder.Open("https://example.org/privacy"));
    EXPECT_EQ(recorder.opened, std::vector<std::string>{"https://example.org/privacy"});
}

TEST(VibrationDesktop, WithoutAHapticDeviceItLogsOnceNotEveryBuzz) {
    // The dummy video driver has no haptic devices, so every call takes the log path.
    EnvOverride driver("SDL_HAPTIC_DRIVER", "dummy");
    VibrationDesktop vibration;
    LogCapture log;
    vibration.Play(VibrationPattern{.durationSeconds = 0.2f});
    vibration.Play(VibrationPattern{.durationSeconds = 0.3f});
    EXPECT_FALSE(vibration.hasDevice());
    EXPECT_TRUE(log.Contains("first 0.2 s"));
    EXPECT_FALSE(log.Contains("0.3"));
}

}  // namespace
}  // namespace engine
