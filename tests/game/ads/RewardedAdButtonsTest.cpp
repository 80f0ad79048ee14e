// Rewarded-ad buttons in the running game, on the simulated network: a tap loads and shows
// without a second tap, the icons follow the slot, buttons sharing a slot pay the reward of the
// one tapped last, a failed load leaves every button usable, the coin pop-up pays its coins
// once (also when it was closed before the advertisement ended), and the multiply-gold button
// raises the multiplier and is blocked while its countdown runs.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/services/SimulatedAds.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/CarpiAltinReklamButonKod.h"
#include "game/ads/CoinPopupCanvasUI.h"
#include "game/ads/ReklamSlotlari.h"
#include "game/ads/RewardedAdRequestButton.h"
#include "game/hud/GlobalUIManager.h"
#include "game/rewards/CountDownComponent.h"
#include "game/screens/CanvasBackStackBase.h"
#include "tests/support/GameRun.h"

namespace {

using runtest::GameRun;
using runtest::GameRunDef;

GameRunDef Network(double fill) {
    return {.settings = [=](BuildSettings& s) {
        s.Set(BuildSettings::kSimulatedAdFillRate, std::to_string(fill));
        s.Set(BuildSettings::kSimulatedAdLoadDelayMs, "500");
        s.Set(BuildSettings::kSimulatedAdWatchSeconds, "2");
    }};
}

engine::SimulatedAds& Sdk() {
    return *dynamic_cast<engine::SimulatedAds*>(engine::RewardedAds::Current());
}

void CloseAd(GameRun& g) {
    engine::Node* close = g.app().scenes().PersistentScene().Find("SimulatedAdScreen/CloseButton");
    ASSERT_NE(close, nullptr);
    g.Tap(*close);
}

int Coins() {
    return GameManager::instance()->gData.Altin();
}

/// A button on its own canvas in the main scene, with the three icons, driving `slot`.
struct TestButton {
    RewardedAdRequestButton* b = nullptr;
    engine::Node* icon = nullptr;
    engine::Node* spinner = nullptr;
    engine::Node* dot = nullptr;
    ButonKod* buton = nullptr;
    TestButton(engine::Node& canvas, const char* name, float x, RewardedAdSO* slot, int* paid) {
        using namespace engine;
        Image& img =
            CreateImage(canvas, name, AnchoredAt({0.5f, 0.5f}, {200, 120}, {x, 0}), Color::White());
        buton = &img.node().AddComponent<ButonKod>();
        icon = &CreateUiNode(img.node(), "icon");
        spinner = &CreateUiNode(img.node(), "spinner");
        spinner->SetActive(false);
        dot = &CreateUiNode(img.node(), "dot");
        dot->SetActive(false);
        b = &img.node().AddComponent<RewardedAdRequestButton>();
        b->rewardedAdClass = slot;
        b->adIcon = icon;
        b->adLoadingIcon = spinner;
        b->adBildirimIcon = dot;
        b->EarnedRewardAction.AddListener([paid] { ++*paid; });
        RewardedAdRequestButton* self = b;
        buton->onClick.AddListener([self] { self->ReklamYukleVeyaGosterButonClick(); });
    }
    /// Ad icon, spinner, dot, interactable.
    std::string Look() const {
        return std::string(icon->activeSelf() ? "I" : "-") + (spinner->activeSelf() ? "S" : "-") +
               (dot->activeSelf() ? "D" : "-") + (buton->interactable() ? "+" : "x");
    }
};

TEST(RewardedAdButtons, TwoButtonsFollowTheirSlotAndTheLastTappedPays) {
    GameRun g(Network(1));
    g.WaitMenu();
    RewardedAdSO* slot = ReklamSlotlari::Bul(ReklamSlotlari::kGorevAtla);
    ASSERT_NE(slot, nullptr);
    engine::Node& canvas =
        engine::CreateCanvas(*g.app().scenes().ActiveScene(), "TestButonlar", {.sortOrder = 50});
    int paidA = 0, paidB = 0;
    TestButton a(canvas, "A", -200, slot, &paidA);
    TestButton b(canvas, "B", 200, slot, &paidB);
    g.Frames(2);
    EXPECT_EQ(a.Look(), "I--+");
    EXPECT_EQ(b.Look(), "I--+");

    // A tap on the idle slot: both show the spinner and cannot be tapped; once loaded the
    // advertisement shows without a second tap, and both buttons show it ready meanwhile.
    g.Tap(a.b->node());
    EXPECT_EQ(a.Look(), "-S-x");
    EXPECT_EQ(b.Look(), "-S-x");
    EXPECT_TRUE(a.b->yukleniyor());
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 60));
    EXPECT_EQ(a.Look(), "I-D+") << "the spinner's tween stopped with it";
    g.Seconds(2.2f);
    CloseAd(g);
    g.Frames(1);
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 0);
    EXPECT_EQ(a.Look(), "I--+");
    EXPECT_EQ(slot->reklamDurumu(), ReklamDurumu::reklamYok);

    // Loaded by A, shown by B: B's reward is the one paid, once.
    slot->Add_ReklamDurumAbonelik(
        &paidA, [] {}, false);
    AdMobManager::instance()->Request_RewardedAd(*slot);
    g.Seconds(0.6f);
    EXPECT_EQ(b.Look(), "I-D+") << "a ready advertisement lights the dot";
    g.Tap(b.b->node());
    EXPECT_TRUE(Sdk().showing()) << "a tap on a loaded slot shows at once";
    g.Seconds(2.2f);
    CloseAd(g);
    g.Frames(1);
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 1);
    slot->Remove_ReklamDurumAbonelik(&paidA);

    // The buttons go with their screen: the slot keeps no subscriber of theirs.
    const std::size_t before = slot->aboneSayisi();
    canvas.Destroy();
    g.Frames(1);
    EXPECT_EQ(slot->aboneSayisi(), before - 2);
}

TEST(RewardedAdButtons, AFailedLoadLeavesEveryButtonUsableAndShowsNothing) {
    GameRun g(Network(0));
    g.WaitMenu();
    RewardedAdSO* slot = ReklamSlotlari::Bul(ReklamSlotlari::kChestKey);
    engine::Node& canvas =
        engine::CreateCanvas(*g.app().scenes().ActiveScene(), "TestButonlar", {.sortOrder = 50});
    int paid = 0;
    TestButton a(canvas, "A", -200, slot, &paid);
    TestButton b(canvas, "B", 200, slot, &paid);
    g.Frames(2);
    g.Tap(a.b->node());
    g.Seconds(1);
    EXPECT_FALSE(Sdk().showing());
    EXPECT_EQ(a.Look(), "I--+");
    EXPECT_EQ(b.Look(), "I--+");
    EXPECT_EQ(slot->reklamDurumu(), ReklamDurumu::reklamYok);
    EXPECT_FALSE(a.b->yukleniyor());
    EXPECT_FALSE(a.b->reklamYukleninceGoster);
    g.Tap(b.b->node());
    EXPECT_EQ(b.Look(), "-S-x") << "the next tap loads anew";
    g.Seconds(1);
    EXPECT_EQ(paid, 0);
}

// The pop-up opens once however often it is asked, pays its 25 coins for a watched
// advertisement, also after it was closed under the advertisement, and pays nothing for one
// closed early.
TEST(CoinPopup, PaysItsCoinsOnceForAWatchedAdvertisement) {
    GameRun g(Network(1));
    g.WaitMenu();
    GlobalUIManager& counter = *GlobalUIManager::instance();
    auto& popup = static_cast<CoinPopupCanvasUI&>(*counter.coinPopupCanvasUI);
    g.Tap(*g.app().scenes().ActiveScene()->Find("AnaMenu/guvenliAlan/CoinEkleButton"));
    counter.CoinPopupCanvasAcErisimBtn(true);
    EXPECT_TRUE(popup.acik());
    EXPECT_EQ(StackBackButton<CanvasBackStackBase>::Count(), 1) << "pushed once";
    EXPECT_TRUE(popup.isBackButonTweenBekle()) << "popping in";
    g.Seconds(0.3f);
    EXPECT_FALSE(popup.isBackButonTweenBekle());
    EXPECT_FLOAT_EQ(popup.coinPopupChild()->localScale().x, 1);

    engine::Node* izle = popup.node().Find("icerik/panel/ReklamIzleButton");
    ASSERT_NE(izle, nullptr);
    const int before = Coins();
    g.Tap(*izle);
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 60));
    // The advertisement takes the back key: the pop-up under it stays.
    g.PressBack();
    EXPECT_TRUE(popup.acik());
    EXPECT_TRUE(Sdk().showing());
    // The player closes the pop-up behind the advertisement.
    counter.CoinPopupCanvasAcErisimBtn(false);
    EXPECT_FALSE(popup.acik());
    counter.CoinPopupCanvasAcErisimBtn(false);
    EXPECT_EQ(StackBackButton<CanvasBackStackBase>::Count(), 0);
    g.Seconds(2.2f);
    CloseAd(g);
    g.Seconds(0.6f);
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_EQ(counter.coinTextSimdikiMiktar(), before + 25) << "counted in";

    // Early close: nothing.
    counter.CoinPopupCanvasAcErisimBtn(true);
    g.Seconds(0.3f);
    g.Tap(*izle);
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 60));
    g.Seconds(0.5f);
    CloseAd(g);
    g.Seconds(1);
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_TRUE(popup.acik()) << "the pop-up is still there to try again";
}

TEST(CarpiAltinButton, RaisesTheMultiplierAndIsBlockedWhileItsCountdownRuns) {
    GameRun g(Network(1));
    g.WaitMenu();
    GameManager& gm = *GameManager::instance();
    ASSERT_EQ(gm.gData.CoinAdedi(), 1);
    engine::Node* node =
        g.app().scenes().ActiveScene()->Find("AnaMenu/guvenliAlan/CarpiAltinButton");
    ASSERT_NE(node, nullptr);
    auto& carpi = *node->GetComponent<CarpiAltinReklamButonKod>();
    ASSERT_EQ(carpi.countDownSayac, GlobalUIManager::instance()->carpiCoinPanelCountDown);
    EXPECT_TRUE(carpi.carpiAltinIconON->activeSelf());
    g.Tap(*node);
    ASSERT_TRUE(g.FramesUntil([] { return Sdk().showing(); }, 120));
    g.Seconds(2.2f);
    CloseAd(g);
    // The countdown starts once the network clock has answered (here: refused at once, on
    // its own thread), so real time must pass between the frames.
    ASSERT_TRUE(g.FramesUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return carpi.CarpanCalisiyor() && !carpi.countDownSayac->routineCalisiyor;
        },
        2000));
    EXPECT_EQ(gm.gData.CoinAdedi(), 2);
    EXPECT_TRUE(carpi.carpiAltinIconOFF->activeSelf());
    EXPECT_FALSE(carpi.carpiAltinButon->interactable());
    EXPECT_GT(carpi.countDownSayac->countDownSOType->KalanZamanTotalSeconds(), 800);

    // Blocked while it runs: a click loads nothing.
    const int shown = Sdk().shownCount();
    carpi.CarpiAltinReklamButonKodFonksiyon();
    g.Seconds(1);
    EXPECT_FALSE(Sdk().showing());
    EXPECT_EQ(Sdk().shownCount(), shown);
    EXPECT_EQ(ReklamSlotlari::Bul(ReklamSlotlari::kCarpiAltin)->reklamDurumu(),
              ReklamDurumu::reklamYok);

    // However many rewards arrive, the multiplier stops at five.
    for (int i = 0; i < 6; ++i) carpi.TimeStart_EarnedRewardEvent();
    EXPECT_EQ(gm.gData.CoinAdedi(), CarpiAltinReklamButonKod::kEnCokCarpan);
}

}  // namespace
