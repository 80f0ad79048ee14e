// The settings screen in the real game, headless: the main menu's settings button opens it,
// its switches store the settings in prefs.json, the language button cycles the languages,
// the privacy button opens the configured page, the close button and the back key close it.
// With YORUNGE_SHOT_DIR set, the screen is also written there as PNG at two phone sizes and a
// landscape screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/VibrationRecorder.h"
#include "engine/platform/WebPage.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Label.h"
#include "game/layout/GameScenes.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/AyarlarCanvasKod.h"
#include "game/screens/ExitPanelCanvasUI.h"
#include "game/screens/UIManager.h"
#include "game/state/GameManager.h"
#include "game/state/Settings.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/GameRun.h"

namespace {

using namespace engine;

struct GameDef {
    int width = 360;
    int height = 640;
    /// Written as prefs.json before the game starts.
    nlohmann::json prefs = nlohmann::json::object();
    /// Non-empty: draw with the software renderer so that screenshots can be taken.
    std::string screenshot;
    /// The privacy page the build sets (the shipped settings set none, and hide the button).
    std::string privacyPage = "https://example.net/privacy";
};

runtest::GameRunDef RunDef(const GameDef& def, VibrationRecorder** vibration,
                           WebPageRecorder** web) {
    const nlohmann::json prefs = def.prefs;
    return {.width = def.width,
            .height = def.height,
            .pictures = !def.screenshot.empty(),
            .darkMode = std::nullopt,
            .reducedMotion = std::nullopt,
            .settings = [page = def.privacyPage](
                            BuildSettings& s) { s.Set(BuildSettings::kPrivacyPolicyUrl, page); },
            .services =
                [vibration, web](StateServicesDef& services) {
                    auto v = std::make_unique<VibrationRecorder>();
                    auto w = std::make_unique<WebPageRecorder>();
                    *vibration = v.get();
                    *web = w.get();
                    services.vibration = std::move(v);
                    services.webPage = std::move(w);
                },
            .prepareData =
                [prefs](const std::filesystem::path& dir) {
                    if (!prefs.empty()) std::ofstream(dir / "prefs.json") << prefs.dump();
                }};
}

/// What the game was handed in place of the vibration motor and the page opener. A base of
/// SettingsGame ahead of GameRun, so that it exists when the game is installed.
struct Recorders {
    VibrationRecorder* vibration_ = nullptr;
    WebPageRecorder* web_ = nullptr;
};

/// The game at its main menu, with recorders in place of the vibration motor and the page
/// opener.
class SettingsGame : public Recorders, public runtest::GameRun {
  public:
    explicit SettingsGame(GameDef def = {}) : GameRun(RunDef(def, &vibration_, &web_)) {
        ReachMenu();
        Frames(2);
    }

    static bool InMainMenu() { return UIManager::instance() && InMenu(); }
    /// Taps the menu's settings button and lets the fade finish.
    void OpenSettings() {
        Tap(ui().ayarlarAcButon->node());
        Frames(20);
    }

    UIManager& ui() { return *UIManager::instance(); }
    /// The settings screen, built by the first opening.
    AyarlarCanvasKod& screen() {
        return *static_cast<AyarlarCanvasKod*>(AdressableKontrol::erisim()->ayarlarCanvasKod.Get());
    }
    Node& play() { return *ui().node().Find("PlayButton"); }
    bool menuShown() { return ui().anaPanelCanvas->enabled(); }
    nlohmann::json Prefs() const {
        std::ifstream in(dataDir() / "prefs.json");
        return nlohmann::json::parse(in);
    }
};

TEST(AyarlarCanvasKod, OpensFromTheMenuShowingTheStoredSettingsWithoutChangingAny) {
    // Every switch shows the opposite of its default, so a reset would be seen.
    const nlohmann::json stored = {
        {"soundsBool", 0}, {"titresimBool", 0}, {"darkModeBool", 1}, {"reducedMotionBool", 1}};
    GameDef def;
    def.prefs = stored;
    SettingsGame game(def);
    ASSERT_TRUE(SettingsGame::InMainMenu()) << "the main menu never came up";
    EXPECT_FALSE(AdressableKontrol::erisim()->ayarlarCanvasKod) << "built before it was asked for";
    const nlohmann::json before = game.Prefs();

    game.OpenSettings();
    AyarlarCanvasKod& s = game.screen();
    ASSERT_TRUE(s.acik());
    EXPECT_FALSE(s.isBackButonTweenBekle()) << "the opening fade never ended";
    EXPECT_FALSE(s.sesAnahtari.toggle->isOn());
    EXPECT_FALSE(s.titresimAnahtari.toggle->isOn());
    EXPECT_TRUE(s.karanlikAnahtari.toggle->isOn());
    EXPECT_TRUE(s.azHareketAnahtari.toggle->isOn());
    EXPECT_EQ(game.Prefs(), before);
    EXPECT_FALSE(Settings::SoundsBool());
    EXPECT_TRUE(Settings::DarkModeBool()) << "opening the screen flipped dark mode";
    EXPECT_TRUE(game.vibration_->played.empty());
    EXPECT_NEAR(s.icerik()->alpha(), 1, 1e-4);
    EXPECT_FALSE(game.menuShown()) << "the main panel stays visible under the screen";

    // The screen takes the touches: the play button under it does not start a run.
    game.Tap(game.play());
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
}

TEST(AyarlarCanvasKod, EachSwitchStoresItsSettingAndFlipsBack) {
    SettingsGame game;
    ASSERT_TRUE(SettingsGame::InMainMenu());
    game.OpenSettings();
    AyarlarCanvasKod& s = game.screen();
    const struct {
        const char* key;
        AyarAnahtari& anahtar;
        int fresh;
    } cases[] = {{"soundsBool", s.sesAnahtari, 1},
                 {"titresimBool", s.titresimAnahtari, 1},
                 {"darkModeBool", s.karanlikAnahtari, 0},
                 {"reducedMotionBool", s.azHareketAnahtari, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(c.anahtar.toggle->isOn(), c.fresh == 1);
        game.Tap(c.anahtar.toggle->node());
        EXPECT_EQ(c.anahtar.toggle->isOn(), c.fresh == 0);
        EXPECT_EQ(game.Prefs().value(c.key, -1), 1 - c.fresh);
        game.Tap(c.anahtar.toggle->node());
        EXPECT_EQ(game.Prefs().value(c.key, -1), c.fresh);
    }
    EXPECT_TRUE(Settings::SoundsBool());
    EXPECT_FALSE(Settings::DarkModeBool());
    // Vibration went off (nothing) and on again (the 0.2 s confirmation).
    ASSERT_EQ(game.vibration_->played.size(), 1u);
    EXPECT_TRUE(s.acik()) << "a switch closed the screen";
}

TEST(AyarlarCanvasKod, LanguageButtonCyclesTheLanguagesAndTheTextsFollow) {
    SettingsGame game;
    ASSERT_TRUE(SettingsGame::InMainMenu());
    game.OpenSettings();
    AyarlarCanvasKod& s = game.screen();
    Localization* loc = Localization::Current();
    ASSERT_NE(loc, nullptr);
    ASSERT_EQ(loc->languages().size(), 10u);
    const Label* dil = s.dilButton->node().GetComponentInChildren<Label>();
    const Label* ses = s.sesAnahtari.toggle->node().GetComponentInChildren<Label>();
    ASSERT_NE(dil, nullptr);
    ASSERT_NE(ses, nullptr);
    ASSERT_EQ(loc->selected()->code, "tr");
    EXPECT_EQ(dil->text(), "Dil: Türkçe");
    EXPECT_EQ(ses->text(), "Ses");

    // Every language in turn, each button naming its language in that language, then back.
    const struct {
        const char* code;
        const char* button;
        const char* sound;
    } steps[] = {{"en", "Language: English", "Sound"},  {"es", "Idioma: Español", "Sonido"},
                 {"pt-BR", "Idioma: Português", "Som"}, {"ru", "Язык: Русский", "Звук"},
                 {"de", "Sprache: Deutsch", "Ton"},     {"fr", "Langue\u00a0: Français", "Son"},
                 {"ja", "言語：日本語", "サウンド"},    {"zh-Hans", "语言：简体中文", "声音"},
                 {"ar", "اللغة: العربية", "الصوت"},     {"tr", "Dil: Türkçe", "Ses"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.code);
        game.Tap(s.dilButton->node());
        EXPECT_EQ(loc->selected()->code, step.code);
        EXPECT_EQ(game.Prefs().value(Localization::kSelectedKey, ""), step.code);
        EXPECT_EQ(dil->text(), step.button);
        EXPECT_EQ(ses->text(), step.sound);
    }
}

// Every label of the main menu, the settings screen and the exit panel follows a language
// change at once, the best score's included; only the title and the coin amount are not words.
TEST(AyarlarCanvasKod, EveryVisibleTextFollowsALanguageChangeAtOnce) {
    SettingsGame game;
    ASSERT_TRUE(SettingsGame::InMainMenu());
    // A stored best score shows its label; the menu is built again as after a run.
    GameManager::instance()->gData.highscore = 12;
    GameManager::instance()->SahneyiYukle("anaSahne", MenuState::MainMenu);
    game.Frames(60);
    ASSERT_TRUE(SettingsGame::InMainMenu());
    game.OpenSettings();
    std::vector<Label*> labels;
    auto collect = [&labels](Node& root) {
        std::vector<Label*> found;
        root.GetComponentsInChildren<Label>(found, true);
        labels.insert(labels.end(), found.begin(), found.end());
    };
    collect(game.ui().node());
    collect(game.screen().node());
    collect(game.ui()._ExitPanelCanvas->node());
    const auto texts = [&labels] {
        std::vector<std::string> out;
        for (Label* l : labels) out.push_back(l->text());
        return out;
    };
    const std::vector<std::string> turkish = texts();
    const Label* best = game.ui().node().Find("EnIyi")->GetComponent<Label>();
    EXPECT_EQ(best->text(), "EN İYİ  12");

    game.Tap(game.screen().dilButton->node());
    ASSERT_EQ(Localization::Current()->selected()->code, "en");
    const std::vector<std::string> english = texts();
    EXPECT_EQ(best->text(), "BEST  12");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string& name = labels[i]->node().name();
        SCOPED_TRACE(name + ": " + turkish[i]);
        // The title, the numbers of the coin counter and the level bar, the counter's "+" and
        // the multiplier's "x2" read the same.
        if (name == "Baslik" || name == "miktar" || name == "seviyeNo" || name == "toplamSkor" ||
            name == "arti" || name == "carpan" || turkish[i].empty())
            continue;
        EXPECT_NE(english[i], turkish[i]) << "still in the old language";
        EXPECT_FALSE(english[i].empty());
    }
    // Round the other languages and back: the Turkish texts are those of the start.
    for (int i = 0; i < 10 && Localization::Current()->selected()->code != "tr"; ++i)
        game.Tap(game.screen().dilButton->node());
    EXPECT_EQ(texts(), turkish);
}

// The privacy page is a setting without a default: set, the button opens it; unset, there is
// no button.
TEST(AyarlarCanvasKod, PrivacyButtonOpensTheConfiguredPageAndIsHiddenWithoutOne) {
    for (const char* page : {"https://example.net/privacy", ""}) {
        SCOPED_TRACE(page);
        GameDef def;
        def.privacyPage = page;
        SettingsGame game(def);
        ASSERT_TRUE(SettingsGame::InMainMenu());
        game.OpenSettings();
        Node& button = game.screen().gizlilikButton->node();
        EXPECT_EQ(button.activeInHierarchy(), *page != 0);
        game.Tap(button);
        EXPECT_EQ(game.web_->opened,
                  *page ? std::vector<std::string>{page} : std::vector<std::string>{});
    }
}

TEST(AyarlarCanvasKod, CloseButtonAndBackKeyCloseWithAFadeAndTheMenuReturns) {
    SettingsGame game;
    ASSERT_TRUE(SettingsGame::InMainMenu());
    game.OpenSettings();
    AyarlarCanvasKod& s = game.screen();
    const std::function<void()> closers[] = {[&] { game.Tap(s.kapatButton->node()); },
                                             [&] { game.PressBack(); }};
    for (const auto& close : closers) {
        game.OpenSettings();
        ASSERT_TRUE(s.acik());
        close();
        EXPECT_TRUE(s.acik()) << "the screen vanished without fading";
        EXPECT_TRUE(s.isBackButonTweenBekle());
        game.Frames(20);
        EXPECT_FALSE(s.acik());
        EXPECT_TRUE(game.menuShown());
        EXPECT_EQ(GameManager::instance()->menuState, MenuState::MainMenu);
        EXPECT_EQ(&game.screen(), &s) << "the kept settings screen was built again";
        game.Frames(15);  // taps made just as a screen goes are still its own
    }
    // A back press during the opening fade closes the screen as well.
    game.Tap(game.ui().ayarlarAcButon->node());
    ASSERT_TRUE(s.isBackButonTweenBekle());
    game.PressBack();
    game.Frames(20);
    EXPECT_FALSE(s.acik());
    EXPECT_TRUE(game.menuShown());
    // Reopened after closing, it still works, and the play button works again once closed.
    game.OpenSettings();
    game.Tap(s.sesAnahtari.toggle->node());
    EXPECT_FALSE(Settings::SoundsBool());
    game.PressBack();
    game.Frames(35);
    game.Tap(game.play());
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
}

// The click comes from the global scene's sound manager, which must outlive that scene.
TEST(AyarlarCanvasKod, EveryButtonPressPlaysTheClick) {
    SettingsGame game;
    ASSERT_TRUE(SettingsGame::InMainMenu());
    AudioClip* click = AudioSystem::Current()->FindClip("click");
    ASSERT_NE(click, nullptr);
    const struct {
        const char* name;
        std::function<const Node&()> button;
        int frames;  // to let a fade end
    } presses[] = {
        {"settings", [&]() -> const Node& { return game.ui().ayarlarAcButon->node(); }, 20},
        {"language", [&]() -> const Node& { return game.screen().dilButton->node(); }, 2},
        {"close", [&]() -> const Node& { return game.screen().kapatButton->node(); }, 35},
        {"play", [&]() -> const Node& { return game.play(); }, 2},
    };
    int plays = click->playCount();
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        game.Tap(p.button());
        game.Frames(p.frames);
        EXPECT_EQ(click->playCount(), ++plays);
    }
    EXPECT_EQ(GameManager::instance()->menuState, MenuState::Game);
}

TEST(AyarlarCanvasKod, FadesOnTheRealClockWhileTheGameIsPaused) {
    SettingsGame game;
    ASSERT_TRUE(SettingsGame::InMainMenu());
    game.app().SetTimeScale(0);
    game.OpenSettings();
    EXPECT_TRUE(game.screen().acik());
    EXPECT_FALSE(game.screen().isBackButonTweenBekle());
    EXPECT_NEAR(game.screen().icerik()->alpha(), 1, 1e-4);
    game.app().SetTimeScale(1);
}

// The screen at a small and a tall phone, and on a landscape screen (where the game is shown in
// a portrait column): the panel and every control stay in the view, the play button keeps the
// middle of the view and stays clear of the title.
TEST(AyarlarCanvasKod, FitsSmallTallAndLandscapeScreens) {
    const char* dir = std::getenv("YORUNGE_SHOT_DIR");
    const struct { int w, h; } sizes[] = {{360, 640}, {1080, 2400}, {1920, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        testutil::TempFolder shots;
        const std::string name =
            "ayarlar_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png";
        const std::string path = (dir ? std::filesystem::path(dir) : shots.path()) / name;
        SettingsGame game({.width = size.w, .height = size.h, .screenshot = path});
        ASSERT_TRUE(SettingsGame::InMainMenu());
        const PixelSize view = game.app().GetSystem<RenderSystem>()->screenSize();
        EXPECT_LE(view.width * 4, view.height * 3) << "the view is portrait or at most 3:4";
        const Rect play = RectOf(game.play())->ScreenBounds();
        EXPECT_NEAR(play.x + play.width / 2, view.width / 2.0f, 1);
        EXPECT_NEAR(play.y + play.height / 2, view.height / 2.0f, view.height * 0.01f);
        const Rect title = RectOf(*game.ui().node().Find("Baslik"))->ScreenBounds();
        EXPECT_GE(title.y, play.y + play.height) << "the title stays above the play button";
        if (dir) {
            ASSERT_TRUE(game.app().GetSystem<RenderSystem>()->SaveScreenshot(
                std::filesystem::path(dir) / ("menu_" + name)));
        }
        game.OpenSettings();
        AyarlarCanvasKod& s = game.screen();
        const Rect screen{0, 0, static_cast<float>(view.width), static_cast<float>(view.height)};
        const Rect panel = RectOf(*s.sesAnahtari.toggle->node().parent())->ScreenBounds();
        auto inside = [](const Rect& outer, const Rect& r) {
            return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
                   r.x + r.width <= outer.x + outer.width + 0.5f &&
                   r.y + r.height <= outer.y + outer.height + 0.5f;
        };
        EXPECT_TRUE(inside(screen, panel));
        const Node* controls[] = {&s.sesAnahtari.toggle->node(),
                                  &s.titresimAnahtari.toggle->node(),
                                  &s.karanlikAnahtari.toggle->node(),
                                  &s.azHareketAnahtari.toggle->node(),
                                  &s.dilButton->node(),
                                  &s.gizlilikButton->node(),
                                  &s.kapatButton->node()};
        for (const Node* c : controls) {
            SCOPED_TRACE(c->name());
            const Rect r = RectOf(*c)->ScreenBounds();
            EXPECT_TRUE(inside(panel, r));
            // A finger needs about 7 mm: 40 px on a 360-wide phone. A view wider than a
            // phone's (a tablet's, a column of a landscape screen) is measured by its height.
            EXPECT_GE(r.height, std::min(view.width, view.height * 9 / 16) / 9.0f);
        }
        // Both languages' texts fit their rectangles.
        for (const char* code : {"tr", "en"}) {
            SCOPED_TRACE(code);
            ASSERT_EQ(Localization::Current()->selected()->code, code);
            std::vector<Label*> labels;
            s.node().GetComponentsInChildren<Label>(labels);
            for (Label* l : labels) {
                SCOPED_TRACE(l->text());
                EXPECT_FALSE(l->text().empty());
                EXPECT_LE(l->textSize().x, RectOf(l->node())->size().x + 1);
            }
            const std::string shot = std::string(code) == "tr" ? path : path + ".en.png";
            ASSERT_TRUE(game.app().GetSystem<RenderSystem>()->SaveScreenshot(shot));
            EXPECT_TRUE(std::filesystem::exists(shot));
            game.Tap(s.dilButton->node());
        }
    }
}

}  // namespace
