#include "game/state/GameManager.h"

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/state/GooglePlayServiceManager.h"
#include "game/state/RunStats.h"
#include "game/state/SaveLoad.h"
#include "game/state/Settings.h"
#include "game/state/SoundManager.h"

void GameManager::Awake() {
    SingletonComponentDontDestroy<GameManager>::Awake();
    if (instance() != this) return;
    OyunYeniAcildi();
    if (!updateManager) updateManager = Kivra::UpdateManager::instance();
    if (Kivra::UpdateManager* um = updateManager.Get()) {
        um->AddUpdate(this);
        subscribed_ = true;
    }
}

void GameManager::Start() {
    if (subscribed_ || instance() != this) return;
    if (!updateManager) updateManager = Kivra::UpdateManager::instance();
    if (Kivra::UpdateManager* um = updateManager.Get()) {
        um->AddUpdate(this);
        subscribed_ = true;
    } else {
        engine::Log("GameManager: no UpdateManager; the back key is not watched");
    }
}

void GameManager::OnDestroy() {
    if (subscribed_)
        if (Kivra::UpdateManager* um = updateManager.Get()) um->RemoveUpdate(this);
    subscribed_ = false;
}

void GameManager::OyunYeniAcildi() {
    LoadGameRun();
    lastLevelXpScore = gData.totalScore;
    // The tweening library is the App's system and starts with its default settings.
}

void GameManager::LoadGameRun() {
    SaveLoad::LoadGame(gData);
    Settings::INITSettings();
    if (links().networkTimeBaslat) links().networkTimeBaslat(*this);
    if (!soManager) soManager = SOManager::instance();
    if (SOManager* so = soManager.Get()) so->LoadGameSOVerileriEsitle(gData);
}

void GameManager::SaveGameRun() {
    if (!soManager) soManager = SOManager::instance();
    if (SOManager* so = soManager.Get()) so->SaveGameSOVerileriEsitle(gData);
    SaveLoad::SaveGame(gData);
}

void GameManager::SaveGameArkaPlanda() {
    if (menuState == MenuState::Loading) return;
    if (!soManager) soManager = SOManager::instance();
    if (SOManager* so = soManager.Get()) so->SaveGameSOVerileriEsitle(gData);
    SaveLoad::SaveGameArkaPlanda(gData);
}

const char* GameManager::KayitBildirimAnahtari() const {
    if (kayitBildirimiGosterildi_) return nullptr;
    switch (SaveLoad::Bildirim()) {
        case SaveLoad::Notice::Restored:
            return "KAYIT_GERI_YUKLENDI";
        case SaveLoad::Notice::Reset:
            return "KAYIT_SIFIRLANDI";
        case SaveLoad::Notice::SavingOff:
            return "KAYIT_KAPALI";
        case SaveLoad::Notice::None:
            break;
    }
    return nullptr;
}

void GameManager::OnApplicationPause(bool) {
    // Both going to the background and coming back save; the flag is not consulted.
    if (menuState != MenuState::Loading) SaveGameRun();
}

void GameManager::OnApplicationQuit() {
    // On desktop closing the window is how a session ends; without this nothing would be saved.
    if (menuState != MenuState::Loading) SaveGameRun();
}

void GameManager::OnUpdate(float) {
    engine::Input* input = engine::Input::Current();
    if (!input || !input->backKeyReleased() || menuState == MenuState::Loading) return;
    if (links().androidGeriButonaTiklandi) links().androidGeriButonaTiklandi();
}

void GameManager::AnaMenuStartOnlyFirst() {
    menuState = MenuState::MainMenu;
    // Frame figures (--summary, benchmarks) count from the first menu frame, not the loading.
    if (auto* render = engine::App::Current().GetSystem<engine::RenderSystem>()) {
        render->ResetStats();
        RunStats::Get().framesBeforeMenu = render->framesDrawn();
    }
    if (links().gameServicesSignIn)
        links().gameServicesSignIn();
    else
        GooglePlayServiceManager::GooglePlayServiceSignIn();
    if (links().releaseUnusedAssets) links().releaseUnusedAssets();
}

void GameManager::SahneyiYukle(const std::string& SahneName, MenuState state) {
    menuState = state;
    if (links().fadeOut)
        links().fadeOut(SahneName);
    else
        engine::App::Current().scenes().LoadSceneAsync(SahneName, engine::LoadMode::Single);
}

void GameManager::TotalScoreArtir(int eklenecek) {
    gData.TotalScoreArtir(eklenecek);
    KayitOlaylari::Get().skor.Raise({.eklenen = eklenecek, .toplam = gData.totalScore});
}

void SoundManager::OdulSesiCal(OdulSesi ses) {
    if (GameManager* gm = GameManager::instance())
        if (SoundManager* sound = gm->soundManager.Get()) sound->PlayOdul(ses);
}

void GameManager::CoinArtir(int eklenecek, CoinSebebi sebep, CoinGosterim gosterim) {
    gData.CoinArtir(eklenecek);
    // Each way of earning or paying is heard as its own; a mission's claim and the gift play
    // theirs where they show (a key pays no coin; the gift's coins arrive with its taps).
    if (eklenecek != 0) switch (sebep) {
            case CoinSebebi::Chest:
                SoundManager::OdulSesiCal(OdulSesi::Sandik);
                break;
            case CoinSebebi::Ad:
                SoundManager::OdulSesiCal(OdulSesi::Reklam);
                break;
            case CoinSebebi::Purchase:
                SoundManager::OdulSesiCal(OdulSesi::SatinAlma);
                break;
            default:
                break;
        }
    KayitOlaylari::Get().coin.Raise({.miktar = eklenecek,
                                     .bakiye = gData.Altin(),
                                     .sebep = sebep,
                                     .gosterim = gosterim,
                                     .animasyonlu = eklenecek != 1});
}

void GameManager::LevelAyarla(int level) {
    gData.level = level;
    KayitOlaylari::Get().level.Raise({.level = level});
}

bool GameManager::SetNewHighScoreCheck(int oyuniciScore) {
    if (gData.highscore >= oyuniciScore) return false;
    gData.highscore = oyuniciScore;
    if (links().sendHighScore)
        links().sendHighScore(oyuniciScore);
    else
        GooglePlayServiceManager::SendHighScoreGoogle(oyuniciScore);
    // A new best must survive a crash right after it.
    SaveGameArkaPlanda();
    return true;
}

void GameManager::ResetGameErisim() {
    node().Destroy();
    SaveLoad::ResetGame();
    // The counter shows the balance the fresh start will have, not the deleted one.
    KayitOlaylari::Get().coin.Raise({.miktar = 0,
                                     .bakiye = 0,
                                     .sebep = CoinSebebi::Reset,
                                     .gosterim = {},
                                     .animasyonlu = false});
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->KillAll();
    // Nothing else would make a new game manager: start over from the preload scene, whose
    // global scene builds the persistent objects again (the surviving ones keep their place).
    engine::App::Current().scenes().LoadSceneAsync(links().preloadSceneName,
                                                   engine::LoadMode::Single);
}
