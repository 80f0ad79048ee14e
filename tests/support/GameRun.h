// The real game, headless, in a fresh data folder: boots through preload and global into the
// main scene with a chosen screen, colour mode and reduced-motion setting, optionally drawing
// with SDL's software renderer so that frames can be saved; starts a run with a tap, and steers
// flights by placing the circle to land on where the character is about to fly.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "engine/app/App.h"
#include "engine/app/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/AtisController.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/layout/GameScenes.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"
#include "game/state/ReducedMotion.h"
#include "game/state/RunStats.h"
#include "game/state/Settings.h"
#include "game/state/StateServices.h"
#include "tests/engine/platform/TempFolder.h"

namespace runtest {

/// The first node named `name` at or under `n`, depth first; nullptr when there is none.
inline engine::Node* FindDeep(engine::Node& n, std::string_view name) {
    if (n.name() == name) return &n;
    for (std::size_t i = 0; i < n.childCount(); ++i)
        if (engine::Node* f = FindDeep(n.child(i), name)) return f;
    return nullptr;
}

struct GameRunDef {
    std::uint64_t seed = 1;
    int width = 1080;
    int height = 1920;
    /// Draw with the software renderer so that Shot() can save frames.
    bool pictures = false;
    /// Set before the game starts; nothing: as prefs.json (or the default) has it.
    std::optional<bool> darkMode = false;
    std::optional<bool> reducedMotion = false;
    /// Lets the game services sign in. Off, the first menu does not ask for the player's
    /// name, so tests that tap the menu find it uncovered.
    bool signIn = false;
    /// Changes build settings before the game starts (the simulated ad network's, for one).
    std::function<void(BuildSettings&)> settings = {};
    /// Changes the game's services before they are installed (recorders in place of the
    /// vibration motor or the web page, for one).
    std::function<void(StateServicesDef&)> services = {};
    /// Puts files into the data folder (made already) before the game starts.
    std::function<void(const std::filesystem::path&)> prepareData = {};
    /// Runs on the boards' thread before each of its jobs (to make that thread slow).
    std::function<void()> boardsBeforeJob = {};
};

class GameRun {
  public:
    explicit GameRun(GameRunDef def = {}) {
        if (def.prepareData) {
            std::filesystem::create_directories(dataDir());
            def.prepareData(dataDir());
        }
        engine::AppOptions o;
        o.headless = true;
        o.seed = def.seed;
        o.seedGiven = true;
        o.width = def.width;
        o.height = def.height;
        o.sizeGiven = true;
        o.dataDir = dataDir().string();
        if (def.pictures) o.screenshot = (tmp_.path() / "last.png").string();
        app_ = std::make_unique<engine::App>(o);
        engine::InstallPlatform(*app_, app_->options());
        StateServicesDef services;
        services.buildSettings = BuildSettings::Load();
        services.buildSettings->Set(BuildSettings::kGameServicesSignIn, def.signIn ? "on" : "off");
        if (def.settings) def.settings(*services.buildSettings);
        services.boardsBeforeJob = def.boardsBeforeJob;
        if (def.services) def.services(services);
        yorunge::InstallGame(*app_, std::move(services));
        // Both settings go through the store the game reads them from at start-up.
        if (def.darkMode && Settings::DarkModeBool() != *def.darkMode)
            Settings::DarkModeAyarSWITCH();
        if (def.reducedMotion && ReducedMotion::On() != *def.reducedMotion)
            ReducedMotion::Set(*def.reducedMotion);
        app_->scenes().LoadSceneAsync("preload");
    }
    ~GameRun() { app_.reset(); }
    /// Quits as closing the window does (the game saves), and lets the App go; the data
    /// folder stays until the GameRun goes.
    void Quit() {
        app_->Quit(0);
        app_->RunFrame();
        app_.reset();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::App& app() { return *app_; }
    /// The game's data folder, inside folder().
    std::filesystem::path dataDir() const { return tmp_.path() / "data"; }
    /// A scratch folder removed with the run, for saved frames.
    const std::filesystem::path& folder() const { return tmp_.path(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->RunFrame();
    }
    /// Runs frames until `done` holds (checked before each frame); false after `max` frames.
    bool FramesUntil(const std::function<bool()>& done, int max) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            app_->RunFrame();
        }
        return done();
    }
    /// Runs frames until `done` holds, for work that ends on another thread (a theme's or the
    /// covers' atlas rastering): a millisecond of real time between frames, at most `seconds`
    /// of it. False if it never held.
    bool FramesUntilWorker(const std::function<bool()>& done, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(static_cast<long>(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app_->RunFrame();
        }
        return true;
    }
    /// Seconds of frames at the headless frame delta (rounded to whole frames).
    void Seconds(float s) {
        Frames(static_cast<int>(std::lround(s / app_->options().fixedFrameDelta)));
    }

    /// A touch that begins in the next frame and ends in the one after.
    void Tap(engine::Vec2 screen) {
        engine::Input::Current()->PointerDown(0, screen);
        app_->RunFrame();
        engine::Input::Current()->PointerUp(0, screen);
        app_->RunFrame();
    }
    /// A touch at the centre of the node's rectangle, down in one frame and up in the next.
    void Tap(const engine::Node& n) {
        const engine::Rect r = engine::RectOf(n)->ScreenBounds();
        Tap(engine::Vec2{r.x + r.width / 2, r.y + r.height / 2});
    }
    /// The back key pressed in one frame and released (where it acts) in the next.
    void PressBack() {
        engine::Input::Current()->BackKeyDown();
        app_->RunFrame();
        engine::Input::Current()->BackKeyUp();
        app_->RunFrame();
    }
    /// Nodes in every loaded scene, persistent ones included.
    std::size_t LiveNodes() const {
        std::size_t n = 0;
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            ++n;
            for (std::size_t i = 0; i < node.childCount(); ++i) walk(node.child(i));
        };
        engine::SceneManager& scenes = app_->scenes();
        for (std::size_t i = 0; i < scenes.loadedCount(); ++i)
            for (std::size_t r = 0; r < scenes.loaded(i).rootCount(); ++r)
                walk(scenes.loaded(i).root(r));
        for (std::size_t r = 0; r < scenes.PersistentScene().rootCount(); ++r)
            walk(scenes.PersistentScene().root(r));
        return n;
    }
    /// The middle of the view (it follows a resize).
    engine::Vec2 ScreenCentre() const {
        const engine::PixelSize s = app_->GetSystem<engine::RenderSystem>()->screenSize();
        return {static_cast<float>(s.width) * 0.5f, static_cast<float>(s.height) * 0.5f};
    }

    /// Runs frames until the main menu is up; false after `max` frames. Free of test
    /// assertions, so that benchmarks can boot the game the same way.
    bool ReachMenu(int max = 600) { return FramesUntil(InMenu, max); }
    /// The main scene is loaded and its menu is the game's state.
    static bool InMenu() {
        return Manager::instance && GameManager::instance() &&
               GameManager::instance()->menuState == MenuState::MainMenu;
    }
    /// Waits for the main menu and two frames more.
    void WaitMenu() {
        ASSERT_TRUE(ReachMenu()) << "the main menu never came up";
        Frames(2);
    }
    /// Waits for the main menu, presses play, and waits until the character turns on the
    /// first circle. Slides are switched off unless `slides`, so that placed circles stay put.
    void StartRun(bool slides = false) {
        WaitMenu();
        if (::testing::Test::HasFatalFailure()) return;
        Tap(ScreenCentre());
        ASSERT_EQ(GameManager::instance()->menuState, MenuState::Game);
        if (!slides) field().dotLineKactaKac = 1 << 30;
        ASSERT_TRUE(FramesUntil(
            [this] { return player().playerState == Hareket::PlayerState::Donuyor; }, 120))
            << "the character never settled on the first circle";
    }
    /// Switches to theme `id` through the catalogue, as the shop does, and runs frames until
    /// its atlas (rastered on a worker thread) is in place.
    void Theme(int id) {
        TemaData& tema = *TemaData::Current();
        ASSERT_TRUE(tema.TemaDegistir(id));
        ASSERT_TRUE(FramesUntilWorker([&tema] { return !tema.yukleniyor(); }))
            << "theme " << id << " never finished loading";
        ASSERT_EQ(tema.yukluTemaId(), id);
        Frames(1);
    }

    Manager& manager() { return *Manager::instance; }
    DaireController& field() { return *Manager::instance->daireController; }
    Hareket& player() { return *Manager::instance->player; }
    AtisController& atis() { return *Manager::instance->atisController; }
    CameraAspect& camera() { return *Manager::instance->cameraAspect; }
    GezegenKod& planet(int ring) { return *field().daireList[ring].gezegenKod; }
    int current() { return field().daireList.CurrentItemIndex(); }
    int next() { return field().daireList.NextCurrentItemIndex(); }
    engine::Vec2 planetPos(int ring) { return planet(ring).node().localPosition().xy(); }

    /// Moves a circle (its body and its node) and stops its obstacles turning.
    void PlacePlanet(int ring, engine::Vec2 p) {
        GezegenKod& g = planet(ring);
        g.node().SetLocalPosition({p.x, p.y, 0});
        if (g.body()) g.body()->SetPosition(p);
    }
    /// Hides every obstacle of every circle and stops them turning.
    void ClearObstacles() {
        for (int i = 0; i < DaireController::daireListSayisi; ++i) {
            GezegenKod& g = planet(i);
            g.engelHiz = 0;
            for (int k = 0; k < GezegenKod::maxTopEngelSayi; ++k)
                if (engine::Node* o = g.topEngel(k)) o->SetActive(false);
            for (int k = 0; k < GezegenKod::maxYayEngelSayi; ++k)
                if (engine::Node* o = g.yayEngel(k)) o->SetActive(false);
        }
    }

    /// Where the character will stand and face in the next frame, after one frame of turning.
    struct Launch {
        engine::Vec2 from;
        engine::Vec2 dir;
    };
    Launch NextLaunch() {
        Hareket& h = player();
        const float dt = app_->options().fixedFrameDelta * app_->time().timeScale;
        const float deg = static_cast<float>(h.PlayerDonusHizi * h.donusYonu) * dt;
        const float r = deg * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        auto rot = [c, s](engine::Vec2 v) {
            return engine::Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
        };
        const engine::Vec2 centre = h.colPosition();
        const engine::Vec2 pos = h.node().localPosition().xy();
        return {centre + rot(pos - centre), rot(h.node().up())};
    }

    /// What JumpTo does with the circles it does not land on.
    enum class Others { MoveAside, Keep };
    /// Waits until the character faces upward with the landing point on screen, puts circle
    /// `ring` at `distance` along the line of flight (shifted `side` units sideways: 0 flies
    /// through its great-shot zone) and taps; the tap's release is the next frame. `minUp` is
    /// how upward the facing must be (1 straight up), `maxX` how far off the middle the circle
    /// may go. Returns the line flown, or nothing when no aim came up.
    std::optional<Launch> JumpTo(int ring, float side = 0.0f, float distance = 3.6f,
                                 Others others = Others::MoveAside, float minUp = 0.8f,
                                 float maxX = 1.8f) {
        std::optional<Launch> aim;
        const bool found = FramesUntil(
            [&] {
                if (player().playerState != Hareket::PlayerState::Donuyor) return false;
                const Launch l = NextLaunch();
                const engine::Vec2 target = l.from + l.dir * distance;
                if (l.dir.y < minUp || std::fabs(target.x) > maxX) return false;
                aim = l;
                return true;
            },
            600);
        if (!found) return std::nullopt;
        const engine::Vec2 normal{-aim->dir.y, aim->dir.x};
        const engine::Vec2 target = aim->from + aim->dir * distance + normal * side;
        if (others == Others::MoveAside)
            for (int i = 0; i < DaireController::daireListSayisi; ++i)
                if (i != ring && i != current())
                    PlacePlanet(i,
                                {aim->from.x + 30.0f + 5.0f * static_cast<float>(i), aim->from.y});
        PlacePlanet(ring, target);
        engine::Input::Current()->PointerDown(0, ScreenCentre());
        app_->RunFrame();
        engine::Input::Current()->PointerUp(0, ScreenCentre());
        return aim;
    }
    /// Runs frames until the character turns on a circle again (or the run ends).
    bool WaitLanding(int max = 240) {
        return FramesUntil(
                   [this] {
                       return Manager::instance->isDead ||
                              player().playerState == Hareket::PlayerState::Donuyor;
                   },
                   max) &&
               !Manager::instance->isDead;
    }
    /// Runs frames until the recycling routine has finished.
    bool WaitRecycled(int max = 60) {
        app_->RunFrame();
        return FramesUntil([this] { return !field().recycling(); }, max);
    }

    /// Saves the current frame as PNG (needs `pictures`).
    bool Shot(const std::filesystem::path& path) {
        return app_->GetSystem<engine::RenderSystem>()->SaveScreenshot(path.string());
    }

  private:
    testutil::TempFolder tmp_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace runtest
