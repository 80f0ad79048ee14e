#include "game/ads/YandinPanelKod.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/ReklamliYandinCanvasKod.h"
#include "game/ads/ReklamsizYandinCanvasKod.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/Tags.h"
#include "game/hud/DokunIpucuKod.h"
#include "game/hud/FlashGroundKodUI.h"
#include "game/hud/inGameCanvasManagerKod.h"
#include "game/state/GameManager.h"
#include "game/state/ReducedMotion.h"
#include "game/state/RunStats.h"

void YandinPanelKod::Awake() {
    Kivra::SingletonComponent<YandinPanelKod>::Awake();
    if (instance() != this) return;
    if (engine::Scene* scene = node().scene())
        if (engine::Node* m = scene->FindWithTag(Tags::managerTag))
            manager = m->GetComponent<Manager>();
    HighScorePanel->SetActive(false);
}

void YandinPanelKod::OnDestroy() {
    StopRoutine(routine_);
    rozetTween_.Kill();
}

void YandinPanelKod::YandinFonksiyon() {
    StopRoutine(routine_);
    routine_ = StartRoutine(YandinFonksiyonRoutine());
}

engine::Routine YandinPanelKod::YandinFonksiyonRoutine() {
    // No pause over a death: the button goes with the run until a continue brings it back.
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->PauseButtonAc_Kapat(false);
    // The flash is the one sudden full-screen change of the game; reduced motion leaves it out.
    if (!ReducedMotion::On()) YandinFlashGroundVinyet->FlashGroundCalistir();
    co_await engine::RealSeconds(0.6f);
    if (!manager || manager->oyuniciScore < kEkransizSkor) {
        // Straight into the next run; the first few times it says why.
        DokunIpucuKod::KisaTuruAcikla();
        YandinYenidenBaslaBtnErisim();
        co_return;
    }
    YandinPanelAc();
    HighscoreTextYazdir();
    HighScorePanel->SetActive(true);
}

bool YandinPanelKod::TeklifYapilirMi() const {
    const inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim;
    if (hud && hud->ReklamIzleDevamKULLANILDI) return false;
    if (!manager || manager->oyuniciScore <= kTeklifSkoru) return false;
    const AdMobManager* ads = AdMobManager::instance();
    return ads && ads->_devamEtRewardedAdReklamVarMi();
}

void YandinPanelKod::YandinPanelAc() {
    if (!node().activeSelf()) node().SetActive(true);
    YandinBgSiyahSpriteAc();
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->PauseButtonAc_Kapat(false);
    if (TeklifYapilirMi())
        reklamliYandinCanvasKod->CanvasAC_KAPAT(true);
    else
        ReklamsizYandinPanelPanelAcErisim();
}

void YandinPanelKod::HighscoreTextYazdir() {
    const GameManager* gm = GameManager::instance();
    highscoreTextTMP->SetNumber(gm ? gm->gData.highscore : 0);
    // What the run earned, under the best score: the reason to play the next one.
    if (turCoinText) turCoinText->SetText("+" + std::to_string(manager ? manager->turCoin : 0));
    const bool yeni = manager && manager->YeniHighScore;
    yeniHighSkorImg->SetActive(yeni);
    // A beaten record is worth a moment: the badge pops onto the panel just after it shows.
    rozetTween_.Kill();
    if (engine::RectTransform* rt = engine::RectOf(*yeniHighSkorImg); yeni && rt) {
        yeniHighSkorImg->SetLocalScale({0, 0, 1});
        rozetTween_ =
            engine::ScaleTo(*rt, {1, 1}, 0.35f).SetEase(engine::Ease::OutBack).SetDelay(0.25f);
    }
}

bool YandinPanelKod::backdropAcik() const {
    return YandinBgSiyahSprite->enabled();
}

void YandinPanelKod::YandinBgSiyahSpriteAc() {
    if (backdropAcik()) return;
    previousPuanText3DsortingOrder = puanText3D->sortingOrder();
    puanText3D->SetSortingOrder(kPuanTextBackdropOrder);
    YandinBgSiyahSprite->SetEnabled(true);
}

void YandinPanelKod::YandinBgSiyahSpriteKapat() {
    if (!backdropAcik()) return;
    puanText3D->SetSortingOrder(previousPuanText3DsortingOrder);
    YandinBgSiyahSprite->SetEnabled(false);
}

void YandinPanelKod::ReklamsizYandinPanelPanelAcErisim() {
    reklamsizYandinCanvasKod->CanvasAC_KAPAT(true);
}

void YandinPanelKod::YandinPanelKapat() {
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->PauseButtonAc_Kapat(true);
    reklamliYandinCanvasKod->CanvasAC_KAPAT(false);
    HighScorePanel->SetActive(false);
}

void YandinPanelKod::YandinPanelDevamEt_ReklamIzlendi() {
    inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim;
    // A reward can arrive late (the advertisement's own thread, a slow close): it continues only
    // the run it was watched for, and only once.
    if (!hud || !manager || !manager->isDead || hud->ReklamIzleDevamKULLANILDI || ayriliyor_)
        return;
    StopRoutine(routine_);
    hud->ReklamIzleDevamKULLANILDI = true;
    reklamliYandinCanvasKod->OFF_BackButonTiklamaEngelle();
    YandinBgSiyahSpriteKapat();
    YandinPanelKapat();
    manager->KaldiginYerdenDevamEt();
    // The plain screen is up when the offer had timed out before the reward came.
    reklamsizYandinCanvasKod->Kaldir();
    ++RunStats::Get().continues;
}

void YandinPanelKod::ReklamIzleAltinKazan_YandinPanel() {
    if (GameManager* gm = GameManager::instance())
        gm->CoinArtir(reklamAltinOdulMiktari, CoinSebebi::Ad);
}

void YandinPanelKod::YandinYenidenBaslaBtnErisim() {
    ayriliyor_ = true;
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->yandinYenidenBasla();
    else if (GameManager* gm = GameManager::instance())
        gm->SahneyiYukle("anaSahne", MenuState::Game);
}

void YandinPanelKod::YandinPanelHomeBtnErisim() {
    ayriliyor_ = true;
    if (inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim)
        hud->anaMenu();
    else if (GameManager* gm = GameManager::instance())
        gm->SahneyiYukle("anaSahne", MenuState::MainMenu);
}

void YandinPanelKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(HighScorePanel, "YandinPanelKod.HighScorePanel");
    check.Require(reklamsizYandinCanvasKod, "YandinPanelKod.reklamsizYandinCanvasKod");
    check.Require(reklamliYandinCanvasKod, "YandinPanelKod.reklamliYandinCanvasKod");
    check.Require(highscoreTextTMP, "YandinPanelKod.highscoreTextTMP");
    check.Require(yeniHighSkorImg, "YandinPanelKod.yeniHighSkorImg");
    check.Require(YandinFlashGroundVinyet, "YandinPanelKod.YandinFlashGroundVinyet");
    check.Require(YandinBgSiyahSprite, "YandinPanelKod.YandinBgSiyahSprite");
    check.Require(puanText3D, "YandinPanelKod.puanText3D");
}
