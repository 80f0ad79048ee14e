/*
 * Runs the storage code against real files in temporary folders, from choosing the data folder
 * through atomic writes and guarded reads up to the key-value store built on them. Failures are
 * provoked with writers that stop early, damaged text and paths that are not regular files, and
 * the checks look at both what is left on disk and what was logged. The common rule is that a
 * player's earlier data survives: it is replaced whole, moved to a kept copy or left untouched.
 * Web address filtering and vibration without a device are tested at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "engine/app/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/VibrationDesktop.h"
#include "engine/platform/WebPage.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/DataFiles.h"

namespace engine {
namespace {

using testutil::CutShortWriter;
using testutil::TemporaryFiles;
using testutil::WriteText;

// Sets or unsets an environment variable for one scope. The environment belongs to the whole
// process, so without the restore one test's folders would leak into the next.
class EnvOverride {
  public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // Copied at once, because the pointer from getenv may go stale when setenv changes the
        // variable.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that was absent before is removed again, not left as an empty string, which
    // getenv would report as set.
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// The order is the given folder, then XDG_DATA_HOME, then HOME. A given folder is used as it is,
// while the other two get the application's own subfolder.
TEST(DataFolder, UsesTheGivenFolderOrXdgOrHomeAndCreatesIt) {
    testutil::TempFolder tmp;
    // None of the three levels exists yet, so parents have to be created too.
    const auto given = ResolveDataFolder(tmp / "a/b/given");
    ASSERT_TRUE(given);
    EXPECT_TRUE(std::filesystem::is_directory(*given));
    {
        EnvOverride xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
        EXPECT_EQ(ResolveDataFolder(std::nullopt), tmp / "xdg" / "yorunge");
        EXPECT_TRUE(std::filesystem::is_directory(tmp / "xdg" / "yorunge"));
    }
    {
        // A relative XDG_DATA_HOME would depend on the working directory, so it is passed over and
        // HOME decides.
        EnvOverride xdg("XDG_DATA_HOME", "relative/is/ignored");
        EnvOverride home("HOME", (tmp / "home").c_str());
        EXPECT_EQ(ResolveDataFolder(std::nullopt), tmp / "home" / ".local" / "share" / "yorunge");
    }
    // A regular file cannot have a folder below it, so creation fails and the result is empty.
    WriteText(tmp / "file", "x");
    EXPECT_FALSE(ResolveDataFolder(tmp / "file" / "below"));
}

TEST(FileWriter, ReplacesWholeAndLeavesNoTemporaryFile) {
    testutil::TempFolder tmp;
    const auto target = tmp / "data.txt";
    ASSERT_TRUE(DefaultFileWriter().WriteAtomically(target, "first"));
    // The second text is longer than the first, and the read must give exactly that text, with
    // nothing appended to or left from the old one.
    ASSERT_TRUE(DefaultFileWriter().WriteAtomically(target, "second, longer"));
    EXPECT_EQ(ReadWholeFile(target), "second, longer");
    EXPECT_TRUE(TemporaryFiles(tmp.path()).empty());
    EXPECT_FALSE(ReadWholeFile(tmp / "missing.txt"));
}

TEST(FileWriter, AWriteCutShortAtAnyByteKeepsThePreviousContent) {
    testutil::TempFolder tmp;
    const auto target = tmp / "data.txt";
    const std::string old = "the previous, complete content";
    const std::string next = "a new content that never finishes being written";
    ASSERT_TRUE(DefaultFileWriter().WriteAtomically(target, old));
    // Tries every prefix length from 0 up to one byte short of the whole text. Neither the target
    // nor the folder may show a trace of the attempt.
    for (std::size_t cut = 0; cut < next.size(); ++cut) {
        CutShortWriter writer(cut);
        EXPECT_FALSE(writer.WriteAtomically(target, next)) << cut;
        EXPECT_EQ(ReadWholeFile(target), old) << cut;
        EXPECT_TRUE(TemporaryFiles(tmp.path()).empty()) << cut;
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
        // An absent key gives the caller's fallback, here 1, so the 0 read back later can only
        // come from the file.
        EXPECT_EQ(store.GetInt("soundsBool", 1), 1);
        store.SetInt("soundsBool", 0);
        // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
        // before the minus sign is applied.
        store.SetInt("big", -2147483647 - 1);
        store.SetFloat("volume", 0.75f);
        store.SetString("gIVKey", "AAECAwQFBgcICQoLDA0ODw==");
        // Non-ASCII letters and quotes have to survive JSON escaping in both directions.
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
    // The stored integer 0 converts to 0.0; getting 9.0 would mean it was treated as a wrong type.
    EXPECT_FLOAT_EQ(again.GetFloat("soundsBool", 9.0f), 0.0f);
}

// Setting and deleting work in memory only. Each temporary store opened on the same path shows
// what a fresh start would read at that moment.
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

// Two kinds of damage are told apart. If the text parses but one member has a type or range the
// store cannot hold, that member is skipped and logged and the file stays in place. If the text
// does not parse, the members before the break are recovered and the original goes to a kept copy.
TEST(KeyValueStore, ADamagedFileKeepsEveryReadableMemberAndTheVector) {
    struct Case {
        const char* name;
        std::string text;
        /// The file does not parse whole, so it is moved to a kept copy.
        bool keptAside;
        /// The member the log names as skipped, if any.
        const char* skipped;
    };
    // Left open on purpose: each case adds its bad member and its own ending. Cut to 32 bits,
    // 18446744073709551615 would turn into -1, and -2147483649 is one below the lowest int, so
    // both must be refused rather than wrapped.
    const std::string head = R"({"gIVKey": "AAECAwQFBgcICQoLDA0ODw==", "soundsBool": 0, )";
    const Case cases[] = {
        {"bool", head + R"("a": true})", false, "\"a\""},
        {"null", head + R"("a": null})", false, "\"a\""},
        {"object", head + R"("a": {"b": 1}})", false, "\"a\""},
        {"array", head + R"("a": [1, 2]})", false, "\"a\""},
        {"2^40", head + R"("a": 1099511627776})", false, "\"a\""},
        {"2^64-1 is not -1", head + R"("a": 18446744073709551615})", false, "\"a\""},
        {"below 32 bits", head + R"("a": -2147483649})", false, "\"a\""},
        {"1e39 is no float", head + R"("a": 1e39})", false, "\"a\""},
        {"-1e39", head + R"("a": -1e39})", false, "\"a\""},
        {"trailing comma", head + R"("a": 1,})", true, nullptr},
        {"cut off", head + R"("a": 1, "darkMo)", true, nullptr},
        // 300 KB, under the size cap: nesting, not size, is what is refused.
        {"150,000 arrays deep",
         head + R"("a": )" + std::string(150000, '[') + std::string(150000, ']') + "}", true,
         nullptr},
        {"bad member first",
         R"({"a": false, "gIVKey": "AAECAwQFBgcICQoLDA0ODw==", "soundsBool": 0})", false, "\"a\""},
    };
    for (const Case& c : cases) {
        testutil::TempFolder tmp;
        WriteText(tmp / "prefs.json", c.text);
        // Capturing starts before the store is built, since loading happens in the constructor and
        // that is where skipped members are logged.
        LogCapture log;
        KeyValueStore store(tmp / "prefs.json");
        EXPECT_EQ(store.GetString("gIVKey"), "AAECAwQFBgcICQoLDA0ODw==") << c.name;
        EXPECT_EQ(store.GetInt("soundsBool", 1), 0) << c.name;
        EXPECT_TRUE(store.writable()) << c.name;
        if (c.skipped) {
            EXPECT_FALSE(store.HasKey("a")) << c.name;
            EXPECT_TRUE(log.Contains(c.skipped)) << c.name;
        }
        // An empty optional stands for no kept copy, so this checks both that one exists with the
        // exact original text and that none is made needlessly.
        EXPECT_EQ(ReadWholeFile(tmp / "prefs.json.unreadable"),
                  c.keptAside ? std::optional(c.text) : std::nullopt)
            << c.name;
        // Recovered members must also reach the next file, so the store is changed, saved and
        // opened again.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save()) << c.name;
        const KeyValueStore reopened(tmp / "prefs.json");
        EXPECT_EQ(reopened.GetString("gIVKey"), "AAECAwQFBgcICQoLDA0ODw==") << c.name;
        EXPECT_EQ(reopened.GetInt("fresh"), 1) << c.name;
        if (c.keptAside) {
            EXPECT_EQ(ReadWholeFile(tmp / "prefs.json.unreadable"), c.text)
                << c.name << ": the kept copy survives a save";
        }
    }
    // Nothing can be recovered here: an array at the top level is valid JSON but has no members.
    // Even the empty file is kept aside, and its copy reads as an empty string, not as missing.
    for (const char* text : {"[1, 2]", "not json", ""}) {
        testutil::TempFolder tmp;
        WriteText(tmp / "prefs.json", text);
        KeyValueStore store(tmp / "prefs.json");
        EXPECT_FALSE(store.HasKey("gIVKey")) << text;
        EXPECT_EQ(ReadWholeFile(tmp / "prefs.json.unreadable"), text);
    }
}

// JSON has no infinity or NaN, and the JSON library writes them as null, which would be skipped on
// the next load. Refusing them keeps the last good value, here 0.5.
TEST(KeyValueStore, NonFiniteFloatsAreRefusedSoTheFileNeverHoldsNull) {
    testutil::TempFolder tmp;
    KeyValueStore store(tmp / "prefs.json");
    EXPECT_TRUE(store.SetFloat("volume", 0.5f));
    for (const float bad :
         {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()})
        EXPECT_FALSE(store.SetFloat("volume", bad));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadWholeFile(tmp / "prefs.json")->find("null"), std::string::npos);
    EXPECT_FLOAT_EQ(KeyValueStore(tmp / "prefs.json").GetFloat("volume"), 0.5f);
}

// Something other than a readable regular file where a data file belongs.
enum class Hostile { Directory, Fifo, DeviceLink, Oversized };

// Puts the chosen kind of obstacle at a path that must not exist yet. A failed assertion in here
// only leaves this helper, not the calling test.
void MakeHostile(const std::filesystem::path& path, Hostile kind) {
    switch (kind) {
        case Hostile::Directory:
            std::filesystem::create_directory(path);
            // With an entry inside, a plain remove of the folder fails as well.
            std::filesystem::create_directory(path / "inside");
            break;
        case Hostile::Fifo:
            // Opening a FIFO for reading normally waits until a writer appears, so a careless read
            // would hang the test.
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Hostile::DeviceLink:
            // This device never reaches its end, so reading until end of file would not stop.
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case Hostile::Oversized:
            // Sparse: the size is there without the disk space.
            WriteText(path, "{");
            // 64 shifted left by 20 is 67,108,864 bytes.
            std::filesystem::resize_file(path, std::uintmax_t{64} << 20);
            break;
    }
}

// What cannot be read now: it may read at the next start, so nothing may replace it.
const std::pair<Hostile, const char*> kHostiles[] = {{Hostile::Directory, "a directory"},
                                                     {Hostile::Fifo, "a FIFO"},
                                                     {Hostile::DeviceLink, "a link to /dev/zero"}};

TEST(ReadFile, ReadsRegularFilesAndRefusesEverythingElseWithoutBlocking) {
    testutil::TempFolder tmp;
    WriteText(tmp / "plain", "text");
    EXPECT_EQ(ReadFile(tmp / "plain").data, "text");
    EXPECT_EQ(ReadFile(tmp / "missing").status, ReadStatus::Missing);
    for (const auto& [kind, name] : kHostiles) {
        // The kind's number gives each obstacle its own path within the one folder.
        const auto path = tmp / ("hostile" + std::to_string(static_cast<int>(kind)));
        MakeHostile(path, kind);
        const FileRead r = ReadFile(path, kDataFileLimits);
        EXPECT_EQ(r.status, ReadStatus::CannotRead) << name;
        EXPECT_FALSE(r.reason.empty()) << name;
        EXPECT_FALSE(ReadWholeFile(path)) << name;
    }
    // A regular file over the cap is told apart: it will be too large at every start.
    MakeHostile(tmp / "oversized", Hostile::Oversized);
    // Too large is a lasting state, unlike CannotRead, and the store acts on the difference: it
    // moves the file aside instead of refusing to save.
    EXPECT_EQ(ReadFile(tmp / "oversized", kDataFileLimits).status, ReadStatus::TooLarge);
    EXPECT_FALSE(ReadWholeFile(tmp / "oversized"));
    // The cap is inclusive: a file of exactly maxBytes is read whole.
    WriteText(tmp / "at the cap", std::string(kDataFileLimits.maxBytes, 'x'));
    EXPECT_EQ(ReadFile(tmp / "at the cap", kDataFileLimits).data.size(), kDataFileLimits.maxBytes);
    // Asset files may be links to regular files; the data folder's may not.
    std::filesystem::create_symlink(tmp / "plain", tmp / "link");
    // The default limits follow a link, while kDataFileLimits refuses the same one.
    EXPECT_EQ(ReadFile(tmp / "link").data, "text");
    EXPECT_EQ(ReadFile(tmp / "link", kDataFileLimits).status, ReadStatus::CannotRead);
}

TEST(KeyValueStore, AFileThatCannotBeReadNowIsLeftAloneAndNeverOverwritten) {
    for (const auto& [kind, name] : kHostiles) {
        testutil::TempFolder tmp;
        MakeHostile(tmp / "prefs.json", kind);
        // symlink_status looks at the link itself; status would follow it and report the device.
        const auto before = std::filesystem::symlink_status(tmp / "prefs.json").type();
        LogCapture log;
        KeyValueStore store(tmp / "prefs.json");
        EXPECT_FALSE(store.writable()) << name;
        EXPECT_TRUE(log.Contains("cannot be read now")) << name;
        store.SetInt("soundsBool", 0);
        // The change stays in memory. Saving twice shows that the refusal lasts and leads into the
        // log check below.
        EXPECT_FALSE(store.Save()) << name;
        EXPECT_FALSE(store.Save()) << name;
        EXPECT_EQ(std::filesystem::symlink_status(tmp / "prefs.json").type(), before) << name;
        EXPECT_TRUE(KeptCopies(tmp / "prefs.json").empty()) << name;
        // The first and the last position of the message coincide when it is not repeated.
        EXPECT_EQ(log.Text().find("is not saved"), log.Text().rfind("is not saved"))
            << name << ": said once";
    }
}

// Too large differs from unreadable for now: the file would be refused at every start, so it is
// moved aside whole and the store begins empty but writable.
TEST(KeyValueStore, AFileOverTheCapIsKeptAsideAndSavingGoesOn) {
    testutil::TempFolder tmp;
    // Valid JSON, only too large: a member that is read would still make it a damaged file.
    const std::string big =
        R"({"soundsBool": 0, "pad": ")" + std::string(kDataFileLimits.maxBytes, 'x') + R"("})";
    WriteText(tmp / "prefs.json", big);
    {
        LogCapture log;
        KeyValueStore store(tmp / "prefs.json");
        EXPECT_TRUE(store.writable());
        EXPECT_FALSE(store.HasKey("soundsBool"));
        EXPECT_TRUE(log.Contains("prefs.json is larger than")) << log.Text();
        // The copy is byte for byte the original, although the store itself refused to load it.
        EXPECT_EQ(ReadWholeFile(tmp / "prefs.json.unreadable"), big);
        store.SetInt("soundsBool", 1);
        ASSERT_TRUE(store.Save());
    }
    // The next start reads what this one saved, and keeps no second copy.
    const KeyValueStore again(tmp / "prefs.json");
    EXPECT_TRUE(again.writable());
    EXPECT_EQ(again.GetInt("soundsBool"), 1);
    EXPECT_EQ(KeptCopies(tmp / "prefs.json").size(), 1u);
}

// Guards an output path against landing on the data folder's own files. Comparing path text is not
// enough, since "..", folder links, file links and hard links all reach the same file under other
// names. The answer is the own file's name, or an empty string when the path is free to use.
TEST(DataFolder, AnOutputPathIsOneOfItsOwnFilesByWhateverNameItIsReached) {
    testutil::TempFolder tmp;
    const auto data = tmp / "data";
    std::filesystem::create_directories(data / "sub");
    std::filesystem::create_directory(tmp / "elsewhere");
    WriteText(data / "gData.txt", "save");
    WriteText(data / "prefs.json", "{}");
    WriteText(data / "dump.json", "{}");
    std::filesystem::create_directory_symlink(data, tmp / "data-link");
    std::filesystem::create_symlink(data / "gData.txt", tmp / "elsewhere" / "save-link");
    // A hard link has no target path to resolve; only the identity of the file shows that both
    // names are one.
    std::filesystem::create_hard_link(data / "prefs.json", tmp / "elsewhere" / "prefs-hard");
    // The target does not exist, yet writing through the link would create it inside the data
    // folder.
    std::filesystem::create_symlink(data / "boards.db-wal", tmp / "elsewhere" / "dangling");
    // Kept copies are not listed, but count as own when the suffix is .unreadable, alone or
    // followed by a number.
    const std::vector<std::string> own{"gData.txt", "prefs.json", "boards.db", "boards.db-wal"};
    const struct {
        std::filesystem::path path;
        const char* is;  // "": not an own file
    } cases[] = {
        {data / "gData.txt", "gData.txt"},
        {data / "sub" / ".." / "gData.txt", "gData.txt"},
        {tmp / "data-link" / "prefs.json", "prefs.json"},
        {tmp / "elsewhere" / "save-link", "gData.txt"},
        {tmp / "elsewhere" / "prefs-hard", "prefs.json"},
        // Not there yet: written, they would be.
        {data / "boards.db", "boards.db"},
        {tmp / "data-link" / "boards.db-wal", "boards.db-wal"},
        {tmp / "elsewhere" / "dangling", "boards.db-wal"},
        {data / "gData.txt.unreadable", "gData.txt.unreadable"},
        {data / "prefs.json.unreadable.12", "prefs.json.unreadable.12"},
        // The folder's other files, and the same names in other folders, are anyone's.
        {data / "dump.json", ""},
        {data / "gData.txt.unreadable.x", ""},
        {data / "gData.txt.old", ""},
        {data / "sub" / "gData.txt", ""},
        {tmp / "elsewhere" / "gData.txt", ""},
        {tmp / "elsewhere" / "new.json", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OwnFileAt(c.path, data, own), c.is) << c.path;
}

// Numbers keep rising even after old copies are dropped, so a new copy takes a fresh name.
TEST(KeepAside, NeverOverwritesAKeptCopyAndKeepsOnlyTheNewest) {
    testutil::TempFolder tmp;
    const auto file = tmp / "gData.txt";
    std::vector<std::string> names;
    // Three more rounds than may be kept, so copies 1 to 3 are dropped and the oldest one left is
    // copy 4.
    for (int i = 1; i <= kKeptCopies + 3; ++i) {
        // Written anew each round, because KeepAside moves the file away.
        WriteText(file, "copy " + std::to_string(i));
        const auto aside = KeepAside(file);
        ASSERT_TRUE(aside) << i;
        names.push_back(aside->filename().string());
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(names[0], "gData.txt.unreadable");
    EXPECT_EQ(names[1], "gData.txt.unreadable.2");
    const auto kept = KeptCopies(file);
    // Stops the test on a wrong count, as the loop below indexes up to kKeptCopies.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKeptCopies));
    // The oldest went; the rest still hold what they were given, oldest first.
    for (int i = 0; i < kKeptCopies; ++i)
        EXPECT_EQ(ReadWholeFile(kept[i]), "copy " + std::to_string(i + 4)) << i;
    // A failed move is reported as one, not as a kept copy.
    std::string error;
    EXPECT_FALSE(KeepAside(tmp / "never-there", kKeptCopies, &error));
    EXPECT_FALSE(error.empty());
}

TEST(KeyValueStore, AFailedSaveKeepsThePreviousFile) {
    testutil::TempFolder tmp;
    {
        KeyValueStore store(tmp / "prefs.json");
        store.SetString("gIVKey", "keep me");
        ASSERT_TRUE(store.Save());
    }
    // Stops after 5 bytes, fewer than the new JSON needs, so the save breaks in the middle.
    CutShortWriter writer(5);
    KeyValueStore store(tmp / "prefs.json", writer);
    store.DeleteAll();
    store.SetInt("other", 3);
    EXPECT_FALSE(store.Save());
    // Read through a fresh store, because the failed one already holds the emptied state in
    // memory.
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
    // The recorder applies the same filter, so a refused address returns false and does not appear
    // in its list.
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
    // The second pattern's length must not appear, which shows that the later call stayed silent.
    EXPECT_FALSE(log.Contains("0.3"));
}

}  // namespace
}  // namespace engine
