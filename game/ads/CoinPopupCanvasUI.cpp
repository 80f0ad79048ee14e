/*
 * Opens a panel that offers coins for a rewarded advertisement, and builds that panel. Opening
 * shrinks the panel to nothing and grows it to full size in 0.2 s, with the back button held until
 * the tween completes. The tween is made once and restarted on later openings. The builder ties a
 * request button to the coin pop-up's slot, and the reward listener pays without needing the
 * pop-up to be open.
 */
#include "game/ads/CoinPopupCanvasUI.h"

#include "engine/tween/TweenManager.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/ads/RewardedAdRequestButton.h"
#include "game/ads/YandinPanelKod.h"
#include "game/hud/GlobalUIManager.h"
#include "game/screens/EkranParcalari.h"
#include "game/screens/UiAtlas.h"
#include "game/state/GameManager.h"

void CoinPopupCanvasUI::Start() {
    if (node().childCount() > 0) coinPopupChild_ = &node().child(0);
}

void CoinPopupCanvasUI::OnDestroy() {
    // The tween's completion captures this, so the tween must not outlive the component.
    coinPopupAnim.Kill();
    CanvasBackStackBase::OnDestroy();
}

void CoinPopupCanvasUI::CanvasAC() {
    if (acik()) return;
    // Covers an opening that comes before Start has found the panel.
    if (!coinPopupChild_ && node().childCount() > 0) coinPopupChild_ = &node().child(0);
    SetBackButonTweenBekle(true);
    engine::Node* child = coinPopupChild_;
    // Shrunk before the canvas opens, so the panel does not flash at full size ahead of the pop.
    if (child) child->SetLocalScale({0, 0, 1});
    CanvasBackStackBase::CanvasAC();
    // With nothing to animate no completion would ever come, so the wait is lifted here.
    if (!child) {
        SetBackButonTweenBekle(false);
        return;
    }
    // Auto-kill is turned off below, so a finished tween stays active and can be replayed, its
    // completion callback included.
    if (coinPopupAnim.IsActive()) {
        coinPopupAnim.Restart();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    // Without a tween manager the panel goes straight to full size and the back button is freed at
    // once.
    if (!tweens) {
        child->SetLocalScale({1, 1, 1});
        SetBackButonTweenBekle(false);
        return;
    }
    // Unscaled time lets the pop play while the game's clock is stopped, and the link ties the
    // tween's life to the panel it scales.
    coinPopupAnim = tweens
                        ->To([child] { return child->localScale(); },
                             [child](engine::Vec3 s) { child->SetLocalScale(s); },
                             engine::Vec3{1, 1, 1}, kPopSuresi)
                        .SetEase(engine::Ease::OutBack)
                        .SetUpdate(engine::UpdateGroup::Unscaled)
                        .SetAutoKill(false)
                        .SetLink(child->id())
                        .OnComplete([this] { SetBackButonTweenBekle(false); });
}

void CoinPopupCanvasUI::CanvasKAPAT() {
    if (!acik()) return;
    CanvasBackStackBase::CanvasKAPAT();
    // A close in the middle of the pop must not leave the back button waiting. The tween itself is
    // not killed; the next opening restarts it.
    SetBackButonTweenBekle(false);
}

void CoinPopupCanvasUI::TEST_AltinVerBtnFunc() {
    if (GameManager* gm = GameManager::instance())
        gm->CoinArtir(YandinPanelKod::reklamAltinOdulMiktari, CoinSebebi::Ad);
}

CoinPopupCanvasUI& BuildCoinPopup(engine::Scene& scene, int sortOrder) {
    using namespace engine;
    using namespace EkranParcalari;
    EkranKabugu kabuk = ScreenCanvas(scene, "CoinPopup", sortOrder);
    Node& panel = Sliced(*kabuk.icerik, "panel", AnchoredAt({0.5f, 0.5f}, {900, 760}, {0, 40}),
                         kPanel, "panel")
                      .node();
    Icon(panel, "coin", AnchoredAt({0.5f, 1}, {150, 150}, {0, -50}), Color::White());
    Localized(panel, "baslik", AnchoredAt({0.5f, 1}, {800, 100}, {0, -230}), "COIN_POPUP_BASLIK",
              62, kInk);
    Localized(panel, "aciklama", AnchoredAt({0.5f, 1}, {800, 90}, {0, -330}), "COIN_POPUP_ACIKLAMA",
              44, kDim);
    auto& popup = kabuk.canvas->AddComponent<CoinPopupCanvasUI>();

    // The advertisement button: its icon gives way to the spinner while the advertisement
    // loads, and a dot tells of one ready to show.
    ButonKod& izle =
        PillButton(panel, "ReklamIzleButton", AnchoredAt({0.5f, 0}, {600, 150}, {0, 80}), kWarm,
                   "COIN_POPUP_IZLE", "icon_ad");
    auto& reklam = izle.node().AddComponent<RewardedAdRequestButton>();
    // Bul returns null when the slot is not registered; the request button then ignores clicks and
    // subscribes to nothing.
    reklam.rewardedAdClass = ReklamSlotlari::Bul(ReklamSlotlari::kCoinPopup);
    reklam.adIcon = &izle.node().child(0);  // the pill's icon, made first
    Image& spinner =
        Icon(izle.node(), "icon_spinner", AnchoredAt({0, 0.5f}, {72, 72}, {44, 4}), kNavy);
    // Starts hidden; the request button turns it on while the slot loads and off again afterwards.
    spinner.node().SetActive(false);
    reklam.adLoadingIcon = &spinner.node();
    Image& dot = CreateImage(izle.node(), "bildirim", AnchoredAt({1, 1}, {46, 46}, {-10, -10}),
                             ArayuzRenk::kRed, UiAtlas::Get("button_round"));
    // The dot overlaps the button's corner, so it must not catch taps meant for the button.
    dot.SetRaycastTarget(false);
    dot.node().SetActive(false);
    reklam.adBildirimIcon = &dot.node();
    // Paid through the counter, which lives as long as the scene: the pop-up may have closed by
    // the time the advertisement ends.
    reklam.EarnedRewardAction.AddListener([] {
        if (GlobalUIManager* counter = GlobalUIManager::instance())
            counter->ReklamIzleAltinKazan_Popup();
        else if (GameManager* gm = GameManager::instance())
            gm->CoinArtir(YandinPanelKod::reklamAltinOdulMiktari, CoinSebebi::Ad);
    });
    // The request button is a component of the same node as this button, so the captured reference
    // lasts as long as the button can be clicked.
    izle.onClick.AddListener([&reklam] { reklam.ReklamYukleVeyaGosterButonClick(); });

    ButonKod& kapat = RoundButton(panel, "KapatButton", AnchoredAt({1, 1}, {110, 110}, {-24, -24}),
                                  "icon_close", kNavy);
    kapat.onClick.AddListener([&popup] { popup.CanvasAC_KAPAT(false); });
    HideScreen(*kabuk.canvas);
    return popup;
}
