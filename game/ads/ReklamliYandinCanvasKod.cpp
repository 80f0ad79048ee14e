/*
 * Runs the timed offer to continue after a death. Opening wires both buttons and starts two
 * tweens: one fills the ring and closes the screen when full, the other brings in the decline
 * button and then frees the back key. Declining and a full ring both end in CanvasKAPAT, which
 * stops the tweens and opens the plain game-over screen unless the HUD says the continue was used.
 */
#include "game/ads/ReklamliYandinCanvasKod.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/AdMobManager.h"
#include "game/ads/YandinPanelKod.h"
#include "game/hud/inGameCanvasManagerKod.h"

void ReklamliYandinCanvasKod::CanvasAC() {
    CanvasBackStackBase::CanvasAC();
    // Only the advertisement leads out at first, so a hurried back press never throws the
    // offer away.
    SetBackButonTiklamaEngelle(true);
    // Clears what an earlier opening left behind; otherwise the listeners added below would pile
    // up and one tap would act twice.
    TweenleriTemizle();
    Btn_ReklamIzleDevamBtn->onClick.AddListener([] {
        if (AdMobManager* ads = AdMobManager::instance()) ads->Show_DevamEtRewardedAd();
    });
    reklamSayaciYandinPanel->SetFillAmount(0);
    engine::Node& reddet = reklamsizYenidenBaslatTextButon->node();
    reddet.SetLocalScale({0, 0, 1});
    reklamsizYenidenBaslatTextButon->onClick.AddListener([this] { CanvasKAPAT(); });
    sayacTween_ = engine::FillTo(*reklamSayaciYandinPanel, 1, kSayacSure)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { CanvasKAPAT(); });
    // The 2 s delay plus the 0.3 s pop keep the back key blocked for 2.3 s of the ring's 8 s.
    if (engine::RectTransform* rt = engine::RectOf(reddet))
        reddetTween_ = engine::ScaleTo(*rt, {1, 1}, kReddetPop)
                           .SetEase(engine::Ease::OutBack)
                           .SetDelay(kReddetGecikme)
                           .OnComplete([this] { SetBackButonTiklamaEngelle(false); });
}

void ReklamliYandinCanvasKod::CanvasKAPAT() {
    CanvasBackStackBase::CanvasKAPAT();
    TweenleriTemizle();
    // With no HUD the continue counts as unused, so the game-over screen opens.
    const inGameCanvasManagerKod* hud = inGameCanvasManagerKod::erisim;
    if (!(hud && hud->ReklamIzleDevamKULLANILDI))
        yandinPanelKod->ReklamsizYandinPanelPanelAcErisim();
    node().SetActive(false);
}

void ReklamliYandinCanvasKod::TweenleriTemizle() {
    sayacTween_.Kill();
    reddetTween_.Kill();
    Btn_ReklamIzleDevamBtn->onClick.RemoveAll();
    reklamsizYenidenBaslatTextButon->onClick.RemoveAll();
}

// Kills only the tweens, whose completions capture this, and leaves the linked buttons alone.
void ReklamliYandinCanvasKod::OnDestroy() {
    sayacTween_.Kill();
    reddetTween_.Kill();
    CanvasBackStackBase::OnDestroy();
}

// All four are used without a null check when the screen opens or closes, so each must be set.
void ReklamliYandinCanvasKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(yandinPanelKod, "ReklamliYandinCanvasKod.yandinPanelKod");
    check.Require(reklamSayaciYandinPanel, "ReklamliYandinCanvasKod.reklamSayaciYandinPanel");
    check.Require(Btn_ReklamIzleDevamBtn, "ReklamliYandinCanvasKod.Btn_ReklamIzleDevamBtn");
    check.Require(reklamsizYenidenBaslatTextButon,
                  "ReklamliYandinCanvasKod.reklamsizYenidenBaslatTextButon");
}
