/*
 * Keeps the shown coin number in line with the balance minus the coins still in flight. A coin
 * event first adds its stars to the held-back count, then CoinTextUpdateErisim picks between
 * counting, retargeting and showing at once; each way ends in CoinTextUpdate, which writes the
 * text and pulses the panel. The count and the pulse are each built on first need and reused, so
 * both tweens are kept alive after they finish.
 */
#include "game/hud/GlobalUIManager.h"

#include <charconv>

#include "engine/tween/TweenManager.h"
#include "game/hud/StarCoinManagerUI.h"
#include "game/screens/CanvasBackStackBase.h"
#include "game/state/GameData.h"
#include "game/state/GameManager.h"
#include "game/state/KayitOlaylari.h"

namespace {

constexpr float kSayimSuresi = 0.5f;
constexpr float kNabizSuresi = 0.2f;
constexpr float kNabizOlcegi = 1.2f;

}  // namespace

int GlobalUIManager::GosterilecekBakiye() const {
    // With 120 coins in the record and 3 in flight this gives 117; without a game manager it gives
    // 0.
    GameManager* gm = GameManager::instance();
    return gm ? gm->gData.Altin() - havadakiCoin_ : 0;
}

void GlobalUIManager::YildizIndi() {
    // A landing after YildizlarIptal finds zero here; going below it would show more coins than
    // the balance holds.
    if (havadakiCoin_ > 0) --havadakiCoin_;
    bool tekCoin = false;
    CoinTextUpdateErisim(tekCoin);
}

void GlobalUIManager::YildizlarIptal() {
    // With nothing in flight the number is already right, and an update would only pulse the panel
    // for no change.
    if (havadakiCoin_ == 0) return;
    havadakiCoin_ = 0;
    bool tekCoin = false;
    CoinTextUpdateErisim(tekCoin);
}

void GlobalUIManager::Awake() {
    instance_ = this;
    ICoinSayaci::Kaydet(this);
    coinTextSrb.reserve(16);
    KayitOlaylari::Get().coin.RegisterListener(this);
}

void GlobalUIManager::Start() {
    int bakiye = GosterilecekBakiye();
    CoinTextUpdate(bakiye);
}

void GlobalUIManager::OnDestroy() {
    // The count's callbacks use this object and the tween has no link to a node, so it must be
    // killed here.
    CoinTextTween.Kill();
    coinPanelScaleTween.Kill();
    // Cleared only if it still points here, so a counter that has since taken its place stays
    // registered.
    if (instance_.Get() == this) instance_ = nullptr;
    ICoinSayaci::KaydiSil(this);
    KayitOlaylari::Get().coin.UnRegisterListener(this);
}

void GlobalUIManager::OnEventRaised(CoinHareketi hareket) {
    // The stars are held back before the number is updated; in the other order it would jump to
    // the full balance and then drop.
    if (hareket.gosterim.tur == CoinGosterim::Tur::Yildizlar && starCoinManagerUI)
        YildizYolaCikti(starCoinManagerUI->YildizlariSirala(hareket.gosterim, hareket.miktar));
    else if (hareket.gosterim.tur == CoinGosterim::Tur::Sonra)
        YildizYolaCikti(hareket.miktar);
    CoinTextUpdateErisim(hareket.animasyonlu);
}

void GlobalUIManager::SayimiHazirla() {
    if (sayimVar_) return;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    sayimDegeri_ = coinTextSimdikiMiktar_;
    CoinTextTween = tweens
                        ->To([this] { return sayimDegeri_; },
                             [this](int v) {
                                 sayimDegeri_ = v;
                                 CoinTextUpdate(v);
                             },
                             GosterilecekBakiye(), kSayimSuresi)
                        .SetEase(engine::Ease::OutSine)
                        .SetUpdate(engine::UpdateGroup::Unscaled)
                        .SetAutoKill(false)
                        .Pause();
    // Stays false when there was no tween manager, so the next update tries again and meanwhile
    // numbers are shown directly.
    sayimVar_ = true;
}

void GlobalUIManager::CoinTextUpdateErisim(bool& animasyonluMu) {
    SayimiHazirla();
    const int bakiye = GosterilecekBakiye();
    if (sayimVar_ && animasyonluMu) {
        CoinTextTween.ChangeEndValue(bakiye, true).Play();
    } else if (sayimVar_ && CoinTextTween.IsPlaying()) {
        CoinTextTween.ChangeEndValue(bakiye, true);
        CoinTextTween.Play();
    } else {
        int b = bakiye;
        CoinTextUpdate(b);
    }
}

void GlobalUIManager::CoinTextUpdate(int& yeniSimdikiMiktar) {
    coinTextSimdikiMiktar_ = yeniSimdikiMiktar;
    if (!nabizVar_) {
        engine::TweenManager* tweens = engine::TweenManager::Current();
        if (coinPanel && tweens) {
            engine::Node* panel = coinPanel;
            panel->SetLocalScale({kNabizOlcegi, kNabizOlcegi, 1});
            coinPanelScaleTween = tweens
                                      ->To([panel] { return panel->localScale(); },
                                           [panel](engine::Vec3 s) { panel->SetLocalScale(s); },
                                           engine::Vec3{1, 1, 1}, kNabizSuresi)
                                      .SetLoops(1, engine::LoopType::Yoyo)
                                      .SetAutoKill(false)
                                      .SetLink(panel->id());
            nabizVar_ = true;
        }
    } else if (!coinPanelScaleTween.IsPlaying()) {
        coinPanelScaleTween.Restart();
    }
    if (coinTextTMP) {
        // An int needs at most 11 characters with its sign, so the conversion always fits.
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, yeniSimdikiMiktar);
        coinTextSrb.assign(buf, r.ptr);
        coinTextTMP->SetText(coinTextSrb);
    }
}

void GlobalUIManager::CoinPopupCanvasAcErisimBtn(bool acilsinMi) {
    if (!coinPopupCanvasUI) return;
    if (acilsinMi && !coinPopupCanvasUI->node().activeSelf())
        coinPopupCanvasUI->node().SetActive(true);
    coinPopupCanvasUI->CanvasAC_KAPAT(acilsinMi);
}

void GlobalUIManager::ReklamIzleAltinKazan_Popup() {
    if (GameManager* gm = GameManager::instance()) gm->CoinArtir(kReklamAltinOdulu, CoinSebebi::Ad);
}
