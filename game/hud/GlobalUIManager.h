// The coin counter on the menu's top bar. It follows the record's coin events
// (KayitOlaylari::coin): rewards and spending count from the shown number to the new balance, a
// single landing coin moves it at once, coins shown as stars are held back until each lands, and
// the panel pulses with each new number.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/GameEvent.h"
#include "game/state/CoinGostergeleri.h"
#include "game/state/KayitOlaylari.h"

class CanvasBackStackBase;
class StarCoinManagerUI;
namespace Kivra::Countdown {
class CountDownComponent;
}

class GlobalUIManager : public engine::Component,
                        public ICoinSayaci,
                        public Kivra::IGameEventListenerOf<CoinHareketi> {
  public:
    /// The live counter, or nullptr (between scenes, or in a scene without a menu).
    static GlobalUIManager* instance() { return instance_.Get(); }

    /// The coin button on the top bar; where coin flights end.
    engine::Node* ustPanelCoinButonTransform = nullptr;
    /// The panel that pulses.
    engine::Node* coinPanel = nullptr;
    /// The number.
    engine::Label* coinTextTMP = nullptr;
    /// The coin pop-up (coins for a rewarded advertisement: CoinPopupCanvasUI, one of the
    /// advertisement screens, which are built on the HUD).
    CanvasBackStackBase* coinPopupCanvasUI = nullptr;
    /// The star layer; other parts start coin flights through it.
    StarCoinManagerUI* starCoinManagerUI = nullptr;
    /// The coin multiplier's countdown on the coin panel; the multiply-gold button finds it
    /// here.
    Kivra::Countdown::CountDownComponent* carpiCoinPanelCountDown = nullptr;

    /// Opens (true) or closes (false) the coin pop-up: the coin counter's tap, and the shop
    /// when coins are short. Opening an open pop-up does nothing.
    void CoinPopupCanvasAcErisimBtn(bool acilsinMi);
    /// The pop-up's advertisement reward: the game-over flow's advertisement coins.
    void ReklamIzleAltinKazan_Popup();

    /// After a balance change: counts to the balance when `animasyonluMu`, retargets a running
    /// count, or shows the balance at once.
    void CoinTextUpdateErisim(bool& animasyonluMu);
    /// Shows `yeniSimdikiMiktar` at once and pulses the panel.
    void CoinTextUpdate(int& yeniSimdikiMiktar);

    /// Coins already in the balance but still flying to the counter as stars: the counter
    /// shows the balance without them and moves by one as each lands (YildizIndi).
    void YildizYolaCikti(int adet) override { havadakiCoin_ += adet; }
    void YildizIndi() override;
    /// Flights ended without landing (their layer went away): show the whole balance.
    void YildizlarIptal();

    /// A move of the balance: its stars set off (as many as the star layer can show), then
    /// the number moves.
    void OnEventRaised(CoinHareketi hareket) override;

    /// The number currently shown.
    int coinTextSimdikiMiktar() const { return coinTextSimdikiMiktar_; }
    /// Whether the count towards the balance is running.
    bool SayiyorMu() const { return CoinTextTween.IsPlaying(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void SayimiHazirla();
    int GosterilecekBakiye() const;

    static inline engine::Handle<GlobalUIManager> instance_;
    std::string coinTextSrb;
    engine::Tween coinPanelScaleTween;
    engine::Tween CoinTextTween;
    bool sayimVar_ = false;
    bool nabizVar_ = false;
    int coinTextSimdikiMiktar_ = 0;
    int havadakiCoin_ = 0;
    // The count's own value: the last number it produced. A number shown directly in between
    // does not move it, so a restarted count begins where the count itself last stood.
    int sayimDegeri_ = 0;
};
