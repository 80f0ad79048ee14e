// The gift: the menu button that pulses while its timer is idle and opens the gift screen when
// a new waiting period begins, and that screen, on which five taps crack the gift and pay its
// 17 coins.
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/PerApp.h"
#include "game/rewards/CountDownComponent.h"
#include "game/rewards/HediyeCoin.h"
#include "game/screens/CanvasBackStackBase.h"

/// On the menu's gift button.
class HediyeCoinButonKod : public engine::Component {
  public:
    engine::Image* giftCoinIcon = nullptr;
    Kivra::Countdown::CountDownComponent* countDownSayac = nullptr;
    float startFadeValue = 0.5f;
    float endValue = 1;
    float duration = 0.5f;
    engine::Ease ease = engine::Ease::InOutSine;
    engine::LoopType loopType = engine::LoopType::Yoyo;

    /// The button's click: starts the next period and, when one began, opens the gift.
    void HediyeCoinButonKontrol();
    void GiftCoinIconTweenStart();
    void GiftCoinIconTweenKill();

  protected:
    void OnDestroy() override;

  private:
    engine::Tween giftIconFlashTween_;
};

/// The gift screen; the back key cannot close it until the gift has burst.
class HediyeCoinManager : public CanvasBackStackBase {
  public:
    engine::Label* coinStarHediyeMiktarText = nullptr;
    void OFFbackButonTiklamaEngelle() { SetBackButonTiklamaEngelle(false); }

  protected:
    void CanvasAC() override;
    void CanvasKAPAT() override;
};

/// The gift on the screen: one tap per click, five in all.
class HediyeCoinUI : public engine::Component {
  public:
    float flashDuration = 0.25f;
    float maxFlashAlfa = 0.7f;
    engine::Image* hediyeDaireClickImage = nullptr;
    engine::Image* hediyeDaireFlashImage = nullptr;
    engine::Image* dropHalkaImage = nullptr;
    engine::Image* crackImage = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    HediyeCoinManager* hediyeCoinManager = nullptr;
    /// A full-screen flash and a burst at the tap; either may be empty.
    std::function<void()> flashGroundKodUI;
    std::function<void()> giftClickBurstEfekt;

    Kivra::HediyeCoinTiklamalari kurallar;

    void HediyeCoinClick();

    /// Credits the whole gift the moment its period begins, in the same state as the started
    /// timer, so that quitting (or a kill) before the fifth tap loses no coin: the counter
    /// holds the 17 back and the taps only show them arriving. The next gift taken takes it.
    static void HediyeyiOde();
    /// Whether this gift's coins were credited when it opened.
    bool onOdendi() const { return onOdendi_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Sequence hediyeCoinSeq_;
    engine::Sequence patlamaSeq_;
    bool onOdendi_ = false;
    /// Gifts paid as they opened whose screen has not woken yet, in this game.
    struct OdenmisHediyeler {
        int adet = 0;
    };
    static int& odenmisHediye() { return Kivra::PerApp<OdenmisHediyeler>().adet; }
};
