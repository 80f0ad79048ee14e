/*
 * Runs the gift from the menu button to the burst that closes its screen. A gift opened from the
 * button is paid in full beforehand by HediyeyiOde, and odenmisHediye counts such payments until a
 * HediyeCoinUI claims one in Awake. Its taps then only let the counter show coins already in the
 * balance, and OnDestroy shows those of taps never made. A gift that finds no payment waiting
 * credits its coins tap by tap instead.
 */
#include "game/rewards/HediyeCoinManager.h"

#include "engine/i18n/Localization.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/screens/AdressableKontrol.h"
#include "game/screens/UIManager.h"
#include "game/state/CoinGostergeleri.h"
#include "game/state/GameManager.h"
#include "game/state/Settings.h"
#include "game/state/SoundManager.h"

using namespace engine;

// --- menu button -----------------------------------------------------------------------------

void HediyeCoinButonKod::OnDestroy() {
    giftIconFlashTween_.Kill();
}

void HediyeCoinButonKod::HediyeCoinButonKontrol() {
    if (!countDownSayac || !countDownSayac->CountDownTiklanabilirMi()) return;
    countDownSayac->CountDownTimeStart([] {
        // Payment comes before the screen is requested, because the gift looks for it in Awake.
        // The other way round it could find none and credit the taps on top of the full payment.
        HediyeCoinUI::HediyeyiOde();
        if (AdressableKontrol* a = AdressableKontrol::erisim())
            a->HediyeCoinCanvasREF_OlusturSil(true);
    });
}

void HediyeCoinButonKod::GiftCoinIconTweenStart() {
    // Ends an earlier flash first, so repeated calls don't leave two tweens driving the same
    // alpha.
    giftIconFlashTween_.Kill();
    if (!giftCoinIcon) return;
    giftCoinIcon->SetAlpha(startFadeValue);
    giftIconFlashTween_ =
        FadeGraphic(*giftCoinIcon, endValue, duration, true).SetEase(ease).SetLoops(-1, loopType);
}

void HediyeCoinButonKod::GiftCoinIconTweenKill() {
    if (!giftIconFlashTween_.IsActive()) return;
    giftIconFlashTween_.Kill();
    // Killing the tween leaves the alpha wherever the flash had got to, so the icon is set to its
    // end value.
    if (giftCoinIcon) giftCoinIcon->SetAlpha(endValue);
}

// --- screen ----------------------------------------------------------------------------------

void HediyeCoinManager::CanvasAC() {
    CanvasBackStackBase::CanvasAC();
    // Back stays blocked until the burst's closing step lifts it.
    SetBackButonTiklamaEngelle(true);
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(false);
}

void HediyeCoinManager::CanvasKAPAT() {
    CanvasBackStackBase::CanvasKAPAT();
    if (UIManager* ui = UIManager::instance()) ui->AnaPanelCanvasAcKapat(true);
    // Comes last, so no step here runs after the canvas has been asked to go.
    if (AdressableKontrol* a = AdressableKontrol::erisim()) a->HediyeCoinCanvasREF_Sil();
}

// --- the gift --------------------------------------------------------------------------------

void HediyeCoinUI::HediyeyiOde() {
    GameManager* gm = GameManager::instance();
    // With no GameManager nothing is paid and no payment is counted, so the gift will credit its
    // taps itself.
    if (!gm) return;
    // The taps show the coins arriving (OnceOdenmisYildizlar); until then the counter holds
    // them back.
    gm->CoinArtir(Kivra::HediyeCoinTiklamalari::kToplamCoin, CoinSebebi::Gift,
                  CoinGosterim::Sonra());
    // A count and not a flag: two payments made before a screen wakes are claimed by two gifts.
    ++odenmisHediye();
}

void HediyeCoinUI::Awake() {
    if (odenmisHediye() > 0) {
        --odenmisHediye();
        onOdendi_ = true;
    }
}

void HediyeCoinUI::Start() {
    if (hediyeDaireFlashImage) hediyeDaireFlashImage->SetAlpha(0);
    if (dropHalkaImage) dropHalkaImage->SetAlpha(0);
}

void HediyeCoinUI::OnDestroy() {
    hediyeCoinSeq_.Kill();
    // Left after two taps, a paid gift still owes the counter 3 × 2 + 7 = 13 coins; after the
    // burst it owes none.
    patlamaSeq_.Kill();
    // Taps never made: their coins are in the balance already; the counter shows them.
    if (onOdendi_)
        if (ICoinSayaci* counter = ICoinSayaci::Current())
            for (int i = kurallar.KalanCoin(); i > 0; --i) counter->YildizIndi();
}

void HediyeCoinUI::HediyeCoinClick() {
    // Read before the tap is made, since the tap lowers tiklamaHakki.
    const bool son = kurallar.tiklamaHakki == 1;
    const Kivra::HediyeCoinTiklamalari::Tiklama t = kurallar.HediyeCoinClick();
    // Taps during the burst end here, so the burst and its payment cannot run twice.
    if (t.yildiz == 0) return;
    // Finishing the last tap's animation, not just stopping it, brings the gift back to its
    // resting scale. Otherwise quick taps would start from a half-grown one.
    hediyeCoinSeq_.Complete(true);
    TweenManager* tweens = TweenManager::Current();
    if (dropHalkaImage) {
        dropHalkaImage->node().SetLocalScale({1, 1, 1});
        dropHalkaImage->SetAlpha(1);
    }
    if (hediyeDaireFlashImage) hediyeDaireFlashImage->SetAlpha(0);
    if (tweens) {
        Sequence s = tweens->NewSequence();
        if (hediyeDaireClickImage)
            s.Append(TweenScale(*tweens, hediyeDaireClickImage->node(), 1.2f, 0.1f)
                         .SetLoops(2, LoopType::Yoyo));
        if (Image* flash = hediyeDaireFlashImage) {
            flash->SetAlpha(maxFlashAlfa);
            s.Join(FadeGraphic(*flash, 0, flashDuration, true));
        }
        if (Image* ring = dropHalkaImage) {
            s.Join(FadeGraphic(*ring, 0, 0.2f, true));
            s.Join(TweenScale(*tweens, ring->node(), 2.0f, 0.2f));
        }
        // Unscaled time keeps the animation running when game time is slowed or paused.
        s.SetUpdate(UpdateGroup::Unscaled).SetLink(id());
        hediyeCoinSeq_ = s;
    }
    if (giftClickBurstEfekt) giftClickBurstEfekt();
    // A gift paid when it opened only shows its coins arriving; one opened otherwise (a
    // screen opened directly) credits them now, shown flying from the gift to the counter.
    engine::Vec2 from{};
    if (hediyeDaireClickImage)
        if (engine::RectTransform* r = engine::RectOf(hediyeDaireClickImage->node()))
            from = r->screenPosition();
    ICoinYildizlari* stars = ICoinYildizlari::Current();
    // The coins take one path only. A paid gift sends stars, or steps the counter directly when
    // there are none to fly; crediting here as well would pay twice.
    if (onOdendi_) {
        if (stars)
            stars->OnceOdenmisYildizlar(from, t.yildiz);
        else if (ICoinSayaci* counter = ICoinSayaci::Current())
            for (int i = 0; i < t.yildiz; ++i) counter->YildizIndi();
    } else if (GameManager* gm = GameManager::instance()) {
        gm->CoinArtir(t.yildiz, CoinSebebi::Gift, CoinGosterim::Ekrandan(from));
    }
    if (flashGroundKodUI) flashGroundKodUI();
    // From an alpha of 0 the taps give 0.2, 0.4, 0.6 and 0.8; the fifth would reach 1, so it
    // leaves 0.8.
    if (crackImage) crackImage->SetAlpha(kurallar.crackAlfa);
    if (!son) {
        Settings::RunVibrate(0.02f);
        return;
    }
    Settings::RunVibrate(0.2f);
    SoundManager::OdulSesiCal(OdulSesi::Hediye);
    HediyeCoinManager* screen = hediyeCoinManager;
    // What it gave, over the burst: the whole gift, as the counter is about to show it.
    Label* miktar = screen ? screen->coinStarHediyeMiktarText : nullptr;
    if (miktar) {
        if (const Localization* texts = Localization::Current())
            miktar->SetText(
                texts->Text("StringLangTable", "HEDIYE_KAZANC",
                            {std::to_string(Kivra::HediyeCoinTiklamalari::kToplamCoin)}));
        miktar->SetAlpha(1);
    }
    // Holds the screen and not this gift. Back is unblocked before closing, undoing what CanvasAC
    // set.
    auto kapat = [screen] {
        if (!screen) return;
        screen->OFFbackButonTiklamaEngelle();
        screen->CanvasAC_KAPAT(false);
    };
    // With nothing to play the burst, the screen closes at once; it would otherwise stay open with
    // Back blocked.
    if (!tweens) {
        kapat();
        return;
    }
    Sequence s = tweens->NewSequence();
    if (hediyeDaireClickImage)
        s.Append(TweenScale(*tweens, hediyeDaireClickImage->node(), 3.0f, 0.1f));
    if (canvasGroup) s.Join(FadeGroup(*canvasGroup, 0, 0.1f, true));
    if (Image* flash = hediyeDaireFlashImage) s.Join(FadeGraphic(*flash, 0, flashDuration, true));
    if (miktar)
        if (RectTransform* r = RectOf(miktar->node())) {
            miktar->node().SetLocalScale({0.6f, 0.6f, 1});
            s.Join(ScaleTo(*r, {1, 1}, 0.3f).SetEase(Ease::OutBack));
        }
    // Long enough to read what it gave.
    s.AppendInterval(1.1f);
    // Closing is a step of the sequence, so it waits for the burst and the reading pause.
    s.AppendCallback(kapat);
    s.SetUpdate(UpdateGroup::Unscaled).SetLink(id());
    patlamaSeq_ = s;
}
