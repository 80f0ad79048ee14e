// The one persistent top-level object of the game: the menu state, the player's record, saving
// on pause, resume and quit, the back key, scene changes and the score and coin operations.
#pragma once

#include <functional>
#include <string>

#include "game/core/PerApp.h"
#include "game/core/Singletons.h"
#include "game/core/UpdateManager.h"
#include "game/state/GameData.h"
#include "game/state/KayitOlaylari.h"
#include "game/state/MenuState.h"
#include "game/state/SOManager.h"
#include "game/state/SoundManager.h"

/// Calls into subsystems that are built later. Each may be empty; the defaults say what then
/// happens. Set by the layout (or the subsystem) before the global scene is built.
struct GameManagerLinks {
    /// The game-services sign-in; empty: GooglePlayServiceManager's.
    std::function<void()> gameServicesSignIn;
    /// Submits a new high score; empty: to GooglePlayServiceManager's best-score board.
    std::function<void(int)> sendHighScore;
    /// The back-button stack's handler; empty: the back key does nothing.
    std::function<void()> androidGeriButonaTiklandi;
    /// The fader's scene change; empty: a plain single load of the scene.
    std::function<void(const std::string&)> fadeOut;
    /// Starts the network-time query as a routine owned by the game manager; empty: none.
    std::function<void(engine::Component& owner)> networkTimeBaslat;
    /// Releases assets nothing references any more; empty: nothing to release.
    std::function<void()> releaseUnusedAssets;
    /// The scene a progress reset starts over from.
    std::string preloadSceneName = "preload";
};

/// Created with the global scene (state Loading) and never replaced; destroyed only by
/// ResetGameErisim. Reach it through GameManager::instance(). Main thread only.
class GameManager : public Kivra::SingletonComponentDontDestroy<GameManager>,
                    public Kivra::IUpdateManager {
  public:
    /// The current App's links: a new App starts with none.
    static GameManagerLinks& links() { return Kivra::PerApp<GameManagerLinks>(); }

    /// Once per start, when the preload scene goes away: MainMenu, sign-in, asset release.
    void AnaMenuStartOnlyFirst();
    /// Sets the state first, then changes the scene (through the fader once it exists).
    void SahneyiYukle(const std::string& SahneName, MenuState menuState);
    /// Adds to the total score, then raises KayitOlaylari::skor.
    void TotalScoreArtir(int eklenecek);
    /// The one way the balance moves: a credit (positive) or a debit (negative) for `sebep`,
    /// then KayitOlaylari::coin, which the counter shows as `gosterim` says. A spender checks
    /// the balance first.
    void CoinArtir(int eklenecek, CoinSebebi sebep, CoinGosterim gosterim = {});
    /// Records a level reached, then raises KayitOlaylari::level.
    void LevelAyarla(int level);
    /// True (stored, submitted once) only for a score above the stored high score.
    bool SetNewHighScoreCheck(int oyuniciScore);
    /// Deletes all progress and starts over from the preload scene with a new game manager.
    void ResetGameErisim();
    /// Saves now without making the frame wait for the disk (a run ended, a new best): the
    /// write and its flush run on the save thread, the latest state winning.
    void SaveGameArkaPlanda();

    /// The "StringLangTable" key of what the player is told on the first menu about this
    /// start's progress ("KAYIT_GERI_YUKLENDI" restored from a backup, "KAYIT_SIFIRLANDI" reset,
    /// "KAYIT_KAPALI" not saving), or nullptr when there is nothing to tell or it was shown.
    const char* KayitBildirimAnahtari() const;
    /// The menu showed the notice; later menus of this start do not repeat it.
    void KayitBildirimiGosterildi() { kayitBildirimiGosterildi_ = true; }

    void OnUpdate(float dt) override;

    MenuState menuState = MenuState::Loading;
    GameData gData;
    int lastLevelXpScore = 0;
    /// Set by the layout; when unset the live instances are used.
    engine::Handle<SOManager> soManager;
    engine::Handle<Kivra::UpdateManager> updateManager;
    engine::Handle<SoundManager> soundManager;

  protected:
    void Awake() override;
    /// Subscribes here when the dispatcher woke after this object.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void OyunYeniAcildi();
    void LoadGameRun();
    void SaveGameRun();

    bool subscribed_ = false;
    bool kayitBildirimiGosterildi_ = false;
};
