// The score card from the game-over screen: the share button writes a 1080 x 1350 PNG into the
// pictures folder XDG names (made when missing), never over an earlier card, and the screen
// says where; the card follows the language and the colour mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/ui/Label.h"
#include "game/layout/Kontroller.h"
#include "game/layout/SkorKarti.h"
#include "game/state/GameManager.h"
#include "game/state/Settings.h"
#include "tests/support/GameRun.h"

namespace {

namespace fs = std::filesystem;
using runtest::GameRun;

// Opened as binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which PngSize turns into {0, 0}.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A PNG's size from its header (IHDR's width and height, big-endian).
std::pair<int, int> PngSize(const std::string& png) {
    // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for width
    // and height. The letters PNG start at the second byte.
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
    // Each byte goes through unsigned char because a plain char may be signed, and a byte of 0x80
    // or more would then spill ones into the higher bits. The bytes 00 00 04 38 give 4 * 256 + 56
    // = 1080.
    auto be = [&png](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

/// HOME and XDG_CONFIG_HOME pointed at a folder of the test for its life.
class Home {
  public:
    // The old values are saved before they are overwritten. The environment belongs to the whole
    // process, so without the destructor later tests would run with this folder as their home.
    explicit Home(const fs::path& home) {
        Save("HOME", home_);
        Save("XDG_CONFIG_HOME", config_);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    }
    ~Home() {
        Restore("HOME", home_);
        Restore("XDG_CONFIG_HOME", config_);
    }

  private:
    // A variable that is not set leaves `to` empty, which is kept apart from one set to an empty
    // string.
    static void Save(const char* name, std::optional<std::string>& to) {
        if (const char* v = std::getenv(name)) to = v;
    }
    // A variable that was not set before is removed again instead of being left behind empty.
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> home_, config_;
};

// Taps the middle of the control: x 100 and width 40 give 120. A failed ASSERT leaves only this
// function, so the caller has to look at HasFatalFailure and return by itself.
void TapControl(GameRun& g, const std::string& path) {
    const std::optional<yorunge::Kontrol> k = yorunge::KontrolBul(g.app(), path);
    ASSERT_TRUE(k && k->interactable) << path << " is not shown";
    g.Tap(engine::Vec2{k->rect.x + k->rect.width / 2, k->rect.y + k->rect.height / 2});
}

TEST(SkorKarti, TheShareButtonWritesTheCardIntoThePicturesFolderAndSaysWhere) {
    GameRun g({.seed = 3, .settings = [](BuildSettings& s) {
                   s.Set(BuildSettings::kSimulatedAdFillRate, "0");
               }});
    const fs::path home = g.folder() / "home";
    fs::create_directories(home / ".config");
    // $HOME is written literally, so the game has to expand it to the folder set by `scope`.
    // Resimler is not created here, which makes the share button create it. The temporary stream
    // is closed at the end of the statement, before anything reads the file.
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Resimler\"\n";
    // Declared after the GameRun, so it is destroyed first and the old environment is back before
    // the game is taken down.
    Home scope(home);
    g.StartRun();
    // The score becomes part of the file name: 23 gives yorunge-run-23.png.
    g.manager().oyuniciScore = 23;
    g.manager().YANDIN();
    g.Seconds(1.6f);
    // The second tap finds that name taken and has to write yorunge-run-23-2.png.
    for (int i = 0; i < 2; ++i) {
        TapControl(g, "ReklamsizYandinCanvas/icerik/PaylasButtonHucre/PaylasButton");
        if (::testing::Test::HasFatalFailure()) return;
        g.Frames(2);
    }
    const fs::path first = home / "Resimler" / "yorunge-run-23.png";
    const fs::path second = home / "Resimler" / "yorunge-run-23-2.png";
    ASSERT_TRUE(fs::exists(first)) << "the folder is made and the card written";
    ASSERT_TRUE(fs::exists(second)) << "a second card does not replace the first";
    EXPECT_EQ(PngSize(ReadAll(first)), (std::pair<int, int>{1080, 1350}));
    engine::Node* line = g.app().scenes().loaded(0).Find("ReklamsizYandinCanvas/icerik/kartMesaji");
    // The game-over canvas may be in a scene other than the first, so the loaded ones are searched
    // until the line is found.
    for (std::size_t i = 0; !line && i < g.app().scenes().loadedCount(); ++i)
        line = g.app().scenes().loaded(i).Find("ReklamsizYandinCanvas/icerik/kartMesaji");
    ASSERT_TRUE(line);
    // The message is that of the latest card, so it has to hold the second path.
    EXPECT_NE(line->GetComponent<engine::Label>()->text().find(second.string()), std::string::npos)
        << line->GetComponent<engine::Label>()->text();
}

TEST(SkorKarti, TheCardFollowsTheLanguageAndTheColourMode) {
    GameRun g({.seed = 3});
    g.WaitMenu();
    yorunge::SkorKartiBilgisi b{.skor = 42,
                                .enIyi = 57,
                                .gunluk = true,
                                .gun = "2027-01-04",
                                .resmi = false,
                                .temaNo = 1,
                                .karakter = "karakter_0"};
    std::string error;
    const std::string light = engine::CardImagePng(yorunge::SkorKartiTanimi(b), &error);
    ASSERT_FALSE(light.empty()) << error;
    EXPECT_EQ(PngSize(light), (std::pair<int, int>{1080, 1350}));
    // Only the colour mode changes between the two pictures, so it alone accounts for different
    // bytes.
    b.karanlik = true;
    const std::string dark = engine::CardImagePng(yorunge::SkorKartiTanimi(b), &error);
    EXPECT_NE(dark, light);
    // The texts are the language's.
    const auto texts = [](const engine::CardImageDef& d) {
        // The texts of all layers are joined, so the checks do not depend on which layer holds
        // which words.
        std::string all;
        for (const engine::CardLayer& l : d.layers) all += l.text + "\n";
        return all;
    };
    // The language is chosen before SkorKartiTanimi is called, because the definition already
    // holds the finished texts.
    StateServices::Current()->localization().SelectCode("en");
    const std::string en = texts(yorunge::SkorKartiTanimi(b));
    StateServices::Current()->localization().SelectCode("tr");
    const std::string tr = texts(yorunge::SkorKartiTanimi(b));
    EXPECT_NE(en.find("Daily run 2027-01-04"), std::string::npos) << en;
    EXPECT_NE(en.find("unofficial"), std::string::npos) << en;
    EXPECT_NE(tr.find("Günlük koşu 2027-01-04"), std::string::npos) << tr;
    EXPECT_NE(tr.find("57"), std::string::npos) << tr;
}

}  // namespace
