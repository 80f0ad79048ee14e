/*
 * These tests drive the static Settings class against a real key-value store in a temp folder,
 * with a recorder standing in for the device's vibration. Settings is handed plain pointers, so
 * the fixture owns the store and the recorder and each run goes from Init to Shutdown. State
 * passes from one start to the next through prefs.json, which the tests also write beforehand or
 * open through a second store to see what really reached the disk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/i18n/Localization.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/VibrationRecorder.h"
#include "game/state/Settings.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

class SettingsStore : public ::testing::Test {
  protected:
    // Runs before the fixture's members are destroyed, so Settings lets go while the store and the
    // recorder still exist.
    void TearDown() override { Settings::Shutdown(); }
    void Start() {
        store = std::make_unique<engine::KeyValueStore>(tmp / "prefs.json");
        Settings::Init({.store = store.get(), .vibration = &vibration});
    }
    testutil::TempFolder tmp;
    std::unique_ptr<engine::KeyValueStore> store;
    engine::VibrationRecorder vibration;
};

TEST_F(SettingsStore, AFreshInstallHasSoundAndVibrationOnDarkModeOffAndAllThreeKeysWritten) {
    Start();
    EXPECT_TRUE(Settings::SoundsBool());
    EXPECT_TRUE(Settings::TitresimBool());
    EXPECT_FALSE(Settings::DarkModeBool());
    // A second store sees just what was saved to the file. The default of -1 tells a missing key
    // from a stored 0, which matters for dark mode.
    engine::KeyValueStore onDisk(tmp / "prefs.json");
    EXPECT_EQ(onDisk.GetInt("soundsBool", -1), 1);
    EXPECT_EQ(onDisk.GetInt("titresimBool", -1), 1);
    EXPECT_EQ(onDisk.GetInt("darkModeBool", -1), 0);
}

TEST_F(SettingsStore, OnlyAStoredOneCountsAsOn) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        {
            engine::KeyValueStore s(tmp / "prefs.json");
            s.SetInt("soundsBool", stored);
            s.SetInt("darkModeBool", stored);
            s.SetString("titresimBool", "1");  // a string is not the integer 1
            // Saved to disk and closed with this scope, because Start builds its own store from
            // the file.
            ASSERT_TRUE(s.Save());
        }
        Start();
        EXPECT_EQ(Settings::SoundsBool(), on) << stored;
        EXPECT_EQ(Settings::DarkModeBool(), on) << stored;
        EXPECT_TRUE(Settings::TitresimBool()) << "a key of the wrong type reads as missing";
        // For a stored 2 the switch reads as off and the file then holds 0, so the odd value does
        // not outlive the start.
        EXPECT_EQ(engine::KeyValueStore(tmp / "prefs.json").GetInt("soundsBool"), on ? 1 : 0)
            << "written back as 1/0";
    }
}

TEST_F(SettingsStore, ChangesAreStoredAtOnceAndSurviveARestart) {
    Start();
    Settings::SoundsAyar(false);
    // Takes no value but flips the current one: off on a fresh install, so one call here turns it
    // on.
    Settings::DarkModeAyarSWITCH();
    Settings::TitresimAyar(false);
    Settings::Shutdown();
    Start();
    EXPECT_FALSE(Settings::SoundsBool());
    EXPECT_TRUE(Settings::DarkModeBool());
    EXPECT_FALSE(Settings::TitresimBool());
    Settings::DarkModeAyarSWITCH();
    EXPECT_FALSE(Settings::DarkModeBool());
}

TEST_F(SettingsStore, SwitchingVibrationOnConfirmsWithOneVibrationAndOffGivesNone) {
    Start();
    Settings::TitresimAyar(false);
    EXPECT_TRUE(vibration.played.empty());
    Settings::RunVibrate(0.04f);
    EXPECT_TRUE(vibration.played.empty());
    Settings::TitresimAyar(true);
    ASSERT_EQ(vibration.played.size(), 1u);
    EXPECT_FLOAT_EQ(vibration.played[0].durationSeconds, 0.2f);
    EXPECT_FLOAT_EQ(vibration.played[0].amplitude, 0.2f);
    EXPECT_FLOAT_EQ(vibration.played[0].frequency, 0.2f);
    // A direct request passes its own duration through, where the confirmation above used 0.2.
    Settings::RunVibrate(0.01f);
    ASSERT_EQ(vibration.played.size(), 2u);
    EXPECT_FLOAT_EQ(vibration.played[1].durationSeconds, 0.01f);
}

TEST_F(SettingsStore, TheLanguageButtonCyclesAndTheChoiceIsRemembered) {
    std::ofstream(tmp / "languages.json") << R"({"languages": ["tr", "en", "de"]})";
    for (const char* code : {"tr", "en", "de"})
        std::ofstream(tmp / (std::string(code) + ".json")) << R"({"tables": {}})";
    store = std::make_unique<engine::KeyValueStore>(tmp / "prefs.json");
    // Nothing is stored yet, so the system language tr_TR.UTF-8 settles the first choice as "tr".
    auto loc = std::make_unique<engine::Localization>(engine::LocalizationDef{
        .folder = tmp.path(), .store = store.get(), .systemLanguages = {"tr_TR.UTF-8"}});
    Settings::Init({.store = store.get(), .localization = loc.get()});
    EXPECT_EQ(loc->selected()->code, "tr");
    Settings::LocaleSelected();
    Settings::LocaleSelected();
    EXPECT_EQ(loc->selected()->code, "de");
    Settings::LocaleSelected();
    EXPECT_EQ(loc->selected()->code, "tr") << "from the third of three to the first";
    // The fourth press moves from "tr" to "en", the code the reopened store must give back.
    Settings::LocaleSelected();
    // Called here rather than left to TearDown, since loc is a local and is gone by then.
    Settings::Shutdown();
    engine::KeyValueStore reopened(tmp / "prefs.json");
    engine::Localization again({.folder = tmp.path(), .store = &reopened});
    EXPECT_EQ(again.selected()->code, "en");
}

}  // namespace
