/*
 * Runs the global game objects in a headless App on a temporary folder and checks how the game
 * manager ties saving, coins, scores, sounds, settings and scene changes together. The fixture
 * sets links, listeners and services before the global scene is built; Start() then runs frames
 * until the manager exists, and the tests drive it and read what the recorders caught. Nothing is
 * saved in the Loading state, so a test that expects a save first leaves it, mostly through
 * AnaMenuStartOnlyFirst. The final test needs no App and checks how build settings are read and
 * overridden.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/VibrationRecorder.h"
#include "engine/platform/WebPage.h"
#include "game/state/AudioController.h"
#include "game/state/GameManager.h"
#include "game/state/GameSettingsKod.h"
#include "game/state/GlobalStateObjects.h"
#include "game/state/SaveLoad.h"
#include "game/state/Settings.h"
#include "game/state/StateServices.h"
#include "tests/game/state/StateFixture.h"

namespace {

using engine::App;
using engine::AppOptions;

/// The chest's key count as the chest data would hold it.
struct ChestKeys : ISOChestData {
    std::int32_t keys = 0;
    void SETChestKeySayi(std::int32_t sayi) override { keys = sayi; }
    std::int32_t ChestKeySayi() const override { return keys; }
};

AppOptions Headless(const std::filesystem::path& dir) {
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.targetFrameRate = 0;
    return o;
}

/// A headless App with the state services on a temp folder and the global objects built as
/// the global scene does: dispatcher, data-asset copier, game manager.
class GlobalScene : public ::testing::Test {
  protected:
    // Members are destroyed in reverse order, so without this reset the chest, the record and the
    // counters, which are declared after the App, would be gone while the App was still shutting
    // down.
    void TearDown() override { app.reset(); }
    // Can run more than once in a test: WriteSave followed by Start() makes two Apps in turn.
    // Links and listeners are set again for the second one, while the temp folder stays the same,
    // so a save written by the first is found by the second.
    void MakeApp() {
        app = std::make_unique<App>(Headless(tmp.path()));
        // The links belong to this App; the layout sets them before the global scene is built.
        GameManager::links().sendHighScore = [this](int s) { submitted.push_back(s); };
        KayitOlaylari::Get().coin.RegisterListener(&record);
        KayitOlaylari::Get().skor.RegisterListener(&record);
        KayitOlaylari::Get().level.RegisterListener(&record);
        GameManager::links().androidGeriButonaTiklandi = [this] { ++backKeys; };
        GameManager::links().gameServicesSignIn = [this] { ++signIns; };
        StateServicesDef def;
        auto vib = std::make_unique<engine::VibrationRecorder>();
        // Ownership moves into the services with def. The raw pointer is taken before the move so
        // that tests can read the recorder, and it must not be used once this App is gone.
        vibration = vib.get();
        def.vibration = std::move(vib);
        auto web = std::make_unique<engine::WebPageRecorder>();
        webPage = web.get();
        def.webPage = std::move(web);
        services = &RegisterStateServices(*app, std::move(def));
        input = &app->AddSystem(std::make_unique<engine::Input>(*app));
        // Builds the same objects as the "global" scene under a second name. The fixture itself
        // loads just "global".
        app->scenes().Register(
            "preload", {.prepare = nullptr, .build = [this](engine::Scene& s) { BuildGlobal(s); }});
    }
    void BuildGlobal(engine::Scene& scene) {
        scene.CreateNode("UpdateManager").AddComponent<Kivra::UpdateManager>();
        // The chest data is set before the objects wake, as the layout does with the real one.
        GameManager& gm = BuildGlobalStateObjects(scene);
        if (SOManager* so = gm.soManager.Get()) so->chestData = &chest;
    }
    GameManager& Start() {
        MakeApp();
        // A real scene build: the objects wake after the whole build is wired.
        app->scenes().Register(
            "global", {.prepare = nullptr, .build = [this](engine::Scene& s) { BuildGlobal(s); }});
        // The load is asynchronous and the manager is dereferenced below without a check, so
        // frames have to run in between.
        app->scenes().LoadSceneAsync("global", engine::LoadMode::Additive);
        app->RunFrame();
        app->RunFrame();
        return *GameManager::instance();
    }
    // Saving needs the registered services, so a short-lived App is made just to write the file.
    // It is dropped again so that Start() begins with a new App that has to load the record from
    // disk.
    void WriteSave(const GameData& g) {
        MakeApp();
        ASSERT_TRUE(SaveLoad::SaveGame(g));
        app.reset();
    }
    bool SaveExists() const { return std::filesystem::exists(tmp / "gData.txt"); }

    testutil::TempFolder tmp;
    std::unique_ptr<App> app;
    StateServices* services = nullptr;
    engine::VibrationRecorder* vibration = nullptr;
    engine::WebPageRecorder* webPage = nullptr;
    engine::Input* input = nullptr;
    ChestKeys chest;
    std::vector<int> submitted;
    // What the record's events said, in order.
    struct Record : Kivra::IGameEventListenerOf<CoinHareketi>,
                    Kivra::IGameEventListenerOf<SkorHareketi>,
                    Kivra::IGameEventListenerOf<LevelHareketi> {
        std::vector<CoinHareketi> coins;
        std::vector<SkorHareketi> scores;
        std::vector<int> levels;
        void OnEventRaised(CoinHareketi h) override { coins.push_back(h); }
        void OnEventRaised(SkorHareketi h) override { scores.push_back(h); }
        void OnEventRaised(LevelHareketi h) override { levels.push_back(h.level); }
    } record;
    int backKeys = 0, signIns = 0;
};

TEST_F(GlobalScene, CreationLoadsTheRecordCopiesItIntoTheAssetsAndWaitsInLoading) {
    WriteSave(statetest::FullRecord());
    GameManager& gm = Start();
    EXPECT_EQ(gm.menuState, MenuState::Loading);
    EXPECT_EQ(gm.gData.highscore, 87);
    EXPECT_EQ(gm.gData.Altin(), 1200);
    EXPECT_EQ(gm.lastLevelXpScore, gm.gData.totalScore);
    // The fixture's key count starts at 0, so 2 shows that the loaded record was copied into the
    // data assets.
    EXPECT_EQ(chest.keys, 2);
    EXPECT_EQ(app->options().targetFrameRate, engine::AppOptions::kFollowDisplay);
    gm.AnaMenuStartOnlyFirst();
    EXPECT_EQ(gm.menuState, MenuState::MainMenu);
    EXPECT_EQ(signIns, 1);
}

TEST_F(GlobalScene, PausingDuringLoadingWritesNothing) {
    Start();
    // Pause, resume and quit are the three moments that save, and here they all come while the
    // state is still Loading. The frame after Quit() lets the quit be carried out before the file
    // is looked for.
    app->SetApplicationPaused(true);
    app->SetApplicationPaused(false);
    app->Quit();
    app->RunFrame();
    EXPECT_FALSE(SaveExists());
}

TEST_F(GlobalScene, PauseAndResumeEachWriteTheRecordWithTheAssetsCopiedBackFirst) {
    GameManager& gm = Start();
    gm.AnaMenuStartOnlyFirst();
    gm.CoinArtir(40, CoinSebebi::Chest);
    // The keys change in the asset and not in gData. Reading 3 back from the file therefore shows
    // that the asset was copied into the record before the write.
    chest.keys = 3;
    app->SetApplicationPaused(true);
    ASSERT_TRUE(SaveExists());
    // Without this removal the file left by the pause would satisfy the next check even if
    // resuming saved nothing.
    std::filesystem::remove(tmp / "gData.txt");
    app->SetApplicationPaused(false);
    ASSERT_TRUE(SaveExists()) << "resuming saves again";
    GameData back;
    ASSERT_EQ(SaveLoad::LoadGame(back), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(back.Altin(), 40);
    EXPECT_EQ(back.chestKeySayi, 3);
}

TEST_F(GlobalScene, QuittingSavesLikeAPause) {
    GameManager& gm = Start();
    // No scene has this name; the call is here for the state it sets. Leaving Loading is what
    // allows the quit to save.
    gm.SahneyiYukle("nowhere", MenuState::Game);
    gm.TotalScoreArtir(15);
    app->Quit();
    app->RunFrame();
    // The second App shares nothing with the first but the folder, so the 15 read below must come
    // from the file.
    app.reset();
    GameManager& again = Start();
    EXPECT_EQ(again.gData.totalScore, 15);
}

TEST_F(GlobalScene, TheButtonClickPlaysThroughTheGameManagersSoundManager) {
    GameManager& gm = Start();
    auto& audio = app->AddSystem(
        std::make_unique<engine::AudioSystem>(engine::AudioSystemDef{.device = false}));
    // 441 samples at 44100 per second make 10 ms of sound. There is no audio device, so the clip's
    // play count is what shows that it was played.
    engine::AudioClip& clip = audio.AddClip("buttonClick", std::vector<float>(441, 0.5f), 44100);
    gm.soundManager->sfx_buttonClick->node().GetComponent<engine::AudioSource>()->SetClip(&clip);
    gm.soundManager->PlaySfx_buttonClick();
    EXPECT_EQ(clip.playCount(), 1);
}

TEST_F(GlobalScene, HighScoresAreStoredAndSubmittedOnlyWhenHigher) {
    GameManager& gm = Start();
    // Only a strictly higher score counts: with 30 stored, 30 and 12 are refused and must not
    // reach the sendHighScore link, while 31 is both stored and submitted.
    gm.gData.highscore = 30;
    EXPECT_FALSE(gm.SetNewHighScoreCheck(30));
    EXPECT_FALSE(gm.SetNewHighScoreCheck(12));
    EXPECT_TRUE(submitted.empty());
    EXPECT_TRUE(gm.SetNewHighScoreCheck(31));
    EXPECT_EQ(gm.gData.highscore, 31);
    EXPECT_EQ(submitted, std::vector<int>{31});
}

TEST_F(GlobalScene, EveryMoveOfTheRecordIsOneEventAfterTheChangeWithItsReason) {
    GameManager& gm = Start();
    struct Case {
        int amount;
        CoinSebebi reason;
        int balance;
        bool animated;  // the counter counts to the balance; a single coin moves it at once
    };
    // The balances run on from case to case: 0 + 1 = 1, + 25 = 26, + 11 = 37, - 30 = 7, + 0 = 7. A
    // zero amount still raises its event. The totals at the end follow from the same rows: 1 + 25
    // + 11 = 37 gained and 30 spent.
    const Case cases[] = {{1, CoinSebebi::StarCoin, 1, false},
                          {25, CoinSebebi::Ad, 26, true},
                          {11, CoinSebebi::Mission, 37, true},
                          {-30, CoinSebebi::Purchase, 7, true},
                          {0, CoinSebebi::Chest, 7, true}};
    for (const Case& c : cases) gm.CoinArtir(c.amount, c.reason);
    ASSERT_EQ(record.coins.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(record.coins[i].miktar, cases[i].amount) << i;
        EXPECT_EQ(record.coins[i].sebep, cases[i].reason) << i;
        EXPECT_EQ(record.coins[i].bakiye, cases[i].balance) << i;
        EXPECT_EQ(record.coins[i].animasyonlu, cases[i].animated) << i;
        // The calls above name no way of display, and the events then carry Sayac.
        EXPECT_EQ(record.coins[i].gosterim.tur, CoinGosterim::Tur::Sayac) << i;
    }
    EXPECT_EQ(gm.gData.Altin(), 7);
    EXPECT_EQ(gm.gData.artiTopAltinIstatistik, 37);
    EXPECT_EQ(gm.gData.eksiTopAltinIstatistik, 30);

    gm.TotalScoreArtir(7);
    gm.TotalScoreArtir(3);
    ASSERT_EQ(record.scores.size(), 2u);
    // The event holds both the part just added, 3, and the sum after it, 7 + 3 = 10.
    EXPECT_EQ(record.scores[1].eklenen, 3);
    EXPECT_EQ(record.scores[1].toplam, 10);
    EXPECT_EQ(gm.gData.totalScore, 10);
    gm.LevelAyarla(2);
    EXPECT_EQ(record.levels, std::vector<int>{2});
    EXPECT_EQ(gm.gData.level, 2);
}

TEST_F(GlobalScene, TheBackKeyIsForwardedEachFrameExceptInLoading) {
    GameManager& gm = Start();
    // A full press during Loading must be dropped and not kept for later: the count at the end is
    // 1, from the second press alone.
    input->BackKeyDown();
    input->BackKeyUp();
    app->RunFrame();
    EXPECT_EQ(backKeys, 0);
    gm.AnaMenuStartOnlyFirst();
    input->BackKeyDown();
    app->RunFrame();
    EXPECT_EQ(backKeys, 0) << "held, not released";
    input->BackKeyUp();
    app->RunFrame();
    // The extra frame shows that one release is forwarded once and not again in the frame that
    // follows.
    app->RunFrame();
    EXPECT_EQ(backKeys, 1);
}

TEST_F(GlobalScene, SceneChangesSetTheStateFirst) {
    GameManager& gm = Start();
    // Starts at a state this test does not ask for, so Game can be seen only if the link was
    // called, and called after the state was set.
    MenuState seen = MenuState::PauseMenu;
    GameManager::links().fadeOut = [&](const std::string& name) {
        EXPECT_EQ(name, "anaSahne");
        seen = gm.menuState;
    };
    gm.SahneyiYukle("anaSahne", MenuState::Game);
    EXPECT_EQ(seen, MenuState::Game);
}

TEST_F(GlobalScene, ResetDeletesProgressKeepsTheVectorAndStartsOverWithANewGameManager) {
    WriteSave(statetest::FullRecord());
    GameManager& gm = Start();
    gm.AnaMenuStartOnlyFirst();
    const std::string iv = services->store().GetString("gIVKey");
    ASSERT_FALSE(iv.empty());
    // Copied now because gm refers to the old manager, which does not survive the reset.
    const engine::ObjectId oldId = gm.id();
    gm.ResetGameErisim();
    app->RunFrame();
    EXPECT_FALSE(SaveExists());
    GameManager* fresh = GameManager::instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->id(), oldId) << "the old one is gone and a new one was built";
    EXPECT_EQ(fresh->menuState, MenuState::Loading);
    EXPECT_EQ(fresh->gData.highscore, 0);
    EXPECT_EQ(fresh->gData.Altin(), 0);
    // A second store opened on the same file reads what is on disk, not what the running store
    // holds in memory, so this also shows that the reset was written out.
    engine::KeyValueStore onDisk(tmp / "prefs.json");
    EXPECT_EQ(onDisk.GetString("gIVKey"), iv);
    EXPECT_FALSE(onDisk.HasKey("soundsBool"));
    // The new manager works: it saves once the menu is up, with the kept vector.
    fresh->AnaMenuStartOnlyFirst();
    fresh->CoinArtir(5, CoinSebebi::Gift);
    app->SetApplicationPaused(true);
    GameData back;
    ASSERT_EQ(SaveLoad::LoadGame(back), SaveLoad::LoadResult::Loaded);
    EXPECT_EQ(back.Altin(), 5);
}

TEST_F(GlobalScene, AMutedSoundPlaysNothingAndReleasesItsClipUntilSoundReturns) {
    Start();
    auto& audio = app->AddSystem(
        std::make_unique<engine::AudioSystem>(engine::AudioSystemDef{.device = false}));
    engine::AudioClip& clip = audio.AddClip("click", std::vector<float>(441, 0.5f), 44100);
    engine::Node& node = app->scenes().CreateScene("main").CreateNode("sfx");
    node.AddComponent<engine::AudioSource>().SetClip(&clip);
    AudioController& sound = node.AddComponent<AudioController>();
    Settings::SoundsAyar(false);
    app->RunFrame();  // first frame: the setting is applied
    EXPECT_FALSE(node.GetComponent<engine::AudioSource>()->enabled());
    sound.Play();
    EXPECT_EQ(clip.playCount(), 0);
    EXPECT_FALSE(clip.loaded());
    Settings::SoundsAyar(true);
    // No frame runs between the change of the setting and this call, so Play() itself has to take
    // up the new setting and bring the released clip back. The same holds for the muted call
    // further down, which releases the clip again.
    sound.Play();
    EXPECT_EQ(clip.playCount(), 1);
    EXPECT_TRUE(clip.loaded());
    Settings::SoundsAyar(false);
    sound.Play();
    EXPECT_EQ(clip.playCount(), 1);
    EXPECT_FALSE(clip.loaded());
}

/// Behaves as a UI toggle does: a change of value raises the event.
struct Toggle : ISettingsToggle {
    bool isOn = false;
    engine::Event<bool> changed;
    void SetIsOn(bool on) override {
        // Setting the value it already has raises nothing. The toggle starts at false, so a screen
        // that shows a setting as on does raise the event.
        if (on == isOn) return;
        isOn = on;
        changed.Invoke(on);
    }
    engine::Event<bool>& onValueChanged() override { return changed; }
};
struct Button : ISettingsButton {
    engine::Event<> click;
    engine::Event<>& onClick() override { return click; }
};

TEST_F(GlobalScene, TheSettingsScreenShowsTheSettingsWithoutChangingThemAndThenActsOnThem) {
    Start();
    // With dark mode off, the toggle would already match and nothing would be raised. With it on,
    // the screen has to move the toggle from false to true, and that change must not be taken for
    // a tap that switches the mode.
    Settings::DarkModeAyarSWITCH();  // dark mode on before the screen opens
    vibration->played.clear();
    Toggle sounds, titresim, dark;
    Button language, privacy;
    engine::Node& node = app->scenes().CreateScene("screen").CreateNode("GameSettings");
    GameSettingsKod& screen = node.AddComponent<GameSettingsKod>();
    screen.soundsAyarToggle = &sounds;
    screen.titresimAyarToggle = &titresim;
    screen.darkModeAyarToggle = &dark;
    screen.selectLanguageBtn = &language;
    screen.privacyPolicyButton = &privacy;
    app->RunFrame();
    EXPECT_TRUE(sounds.isOn);
    EXPECT_TRUE(titresim.isOn);
    EXPECT_TRUE(dark.isOn);
    EXPECT_TRUE(Settings::DarkModeBool()) << "opening the screen does not flip dark mode";
    EXPECT_TRUE(vibration->played.empty()) << "nor vibrate";

    dark.SetIsOn(false);
    EXPECT_FALSE(Settings::DarkModeBool());
    titresim.SetIsOn(false);
    titresim.SetIsOn(true);
    // Switching off and on again are two changes but give one vibration in total.
    EXPECT_EQ(vibration->played.size(), 1u);
    sounds.SetIsOn(false);
    EXPECT_FALSE(Settings::SoundsBool());
    const std::string before = services->localization().selected()->code;
    language.click.Invoke();
    EXPECT_NE(services->localization().selected()->code, before);
    privacy.click.Invoke();
    EXPECT_TRUE(webPage->opened.empty()) << "no page is set, so none opens";

    // The toggles and buttons outlive the screen here, so it has to take its handlers off them
    // when destroyed; one left behind would call into a component that is gone. The frame lets the
    // destruction finish.
    node.Destroy();
    app->RunFrame();
    EXPECT_TRUE(dark.changed.Empty() && sounds.changed.Empty() && titresim.changed.Empty() &&
                language.click.Empty());
}

TEST(BuildSettings, TheFileGivesTheDefaultsAndTheEnvironmentOverridesThem) {
    const BuildSettings shipped = BuildSettings::Load();
    EXPECT_EQ(shipped.saveKeyText(), "3D9C1B7E2F8A4C6D0E5B9F1A7C3E8D2B");
    EXPECT_EQ(shipped.privacyPolicyUrl(), "") << "the privacy page has no default address";
    // The variable's name is the setting's name in capitals, with an underscore before each former
    // capital and the prefix in front.
    EXPECT_EQ(BuildSettings::EnvironmentName("privacyPolicyUrl"), "YORUNGE_PRIVACY_POLICY_URL");
    setenv("YORUNGE_PRIVACY_POLICY_URL", "https://example.net/p", 1);
    setenv("YORUNGE_TARGET_FRAME_RATE", "30", 1);
    const BuildSettings overridden = BuildSettings::Load();
    // The environment belongs to the whole process, so the variables are removed at once to keep
    // them from later tests. The loaded settings already hold their values.
    unsetenv("YORUNGE_PRIVACY_POLICY_URL");
    unsetenv("YORUNGE_TARGET_FRAME_RATE");
    EXPECT_EQ(overridden.privacyPolicyUrl(), "https://example.net/p");
    // The 60 is the fallback for a missing value, so 30 shows that the variable was read.
    EXPECT_EQ(overridden.Int(BuildSettings::kTargetFrameRate, 60), 30);
    testutil::TempFolder tmp;
    // The temporary stream closes at the end of this statement, so the broken text is in the file
    // before Load reads it. A file that cannot be parsed gives the built-in default instead of an
    // error.
    std::ofstream(tmp / "settings.json") << "{broken";
    EXPECT_EQ(BuildSettings::Load(tmp / "settings.json").saveKeyText(),
              BuildSettings::kDefaultSaveKeyText);
}

}  // namespace
