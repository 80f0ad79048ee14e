/*
 * Queues, launches and lands the star images that show earned coins travelling to the counter.
 * Screen positions wait in a ring buffer; Update takes one out per frame, picks or makes a pooled
 * image and hands it to CoinStarFakeCollectTween, whose path ends in Indi. An image and its tweens
 * share one index across coinStarList and ucuslar_. The counter hears of a landing through
 * YildizIndi and of a stopped show through YildizlarIptal.
 */
#include "game/hud/StarCoinManagerUI.h"

#include <algorithm>
#include <span>

#include "engine/app/Random.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/GlobalUIManager.h"
#include "game/screens/UiAtlas.h"
#include "game/state/GameManager.h"

namespace {

constexpr float kUcusSuresi = 1.2f;
constexpr float kYanSapma = 50;
constexpr float kYildizBoyu = 64;

}  // namespace

void StarCoinManagerUI::Awake() {
    instance_ = this;
    ICoinYildizlari::Kaydet(this);
    currentCoinStarNo_ = 0;
    coinStarList.reserve(maxCoinStar);
}

void StarCoinManagerUI::OnDestroy() {
    HepsiniBirak();
    // Cleared only while it still points here, so a layer that registered itself in the meantime
    // stays reachable.
    if (instance_.Get() == this) instance_ = nullptr;
    ICoinYildizlari::KaydiSil(this);
}

void StarCoinManagerUI::OnDisable() {
    HepsiniBirak();
}

void StarCoinManagerUI::HepsiniBirak() {
    // The coins were credited when the stars left; stopping the show loses none of them.
    for (Ucus& u : ucuslar_) {
        // Kill without an argument does not complete the flight, so Indi does not run; the
        // YildizlarIptal below settles the counter once for all the stars.
        u.yol.Kill();
        u.donus.Kill();
        if (u.star) u.star->node().SetActive(false);
    }
    siraSay_ = 0;
    havada_ = 0;
    if (GlobalUIManager* counter = GlobalUIManager::instance()) counter->YildizlarIptal();
}

int StarCoinManagerUI::UcanYildizSayisi() const {
    return havada_ + siraSay_;
}

void StarCoinManagerUI::CreateCoinStarUI(engine::Vec2 createCoinPos, bool UImi, int kacTane,
                                         CoinSebebi sebep) {
    GameManager* gm = GameManager::instance();
    if (!gm) return;
    // Only a world position asking for exactly one star is widened: with CoinAdedi() at 2 it
    // credits 2 coins, while a screen position with 1 credits 1.
    if (!UImi && kacTane == 1) kacTane = gm->gData.CoinAdedi();
    if (kacTane <= 0) return;
    gm->CoinArtir(
        kacTane, sebep,
        UImi ? CoinGosterim::Ekrandan(createCoinPos) : CoinGosterim::Dunyadan(createCoinPos));
}

int StarCoinManagerUI::YildizlariSirala(const CoinGosterim& gosterim, int adet) {
    if (adet <= 0 || !node().activeInHierarchy()) return 0;
    engine::Vec2 p = gosterim.kaynak;
    if (!gosterim.ekranda)
        if (engine::Camera* cam = engine::Camera::Main()) p = cam->WorldToScreen(p);
    // Only as many stars as can wait for their frame are shown; the rest of the coins are
    // counted in straight away with the reward.
    const int gosterilen = std::min(adet, static_cast<int>(sira_.size()) - siraSay_);
    // Writes behind the waiting stars and wraps at 32: with siraBas_ 30 and siraSay_ 1 the next
    // two positions go to places 31 and 0. siraSay_ may not pass 32, or waiting positions would be
    // overwritten.
    for (int i = 0; i < gosterilen; ++i) sira_[(siraBas_ + siraSay_++) % sira_.size()] = p;
    return std::max(gosterilen, 0);
}

void StarCoinManagerUI::OnceOdenmisYildizlar(engine::Vec2 screenPos, int kacTane) {
    const int gosterilen = node().activeInHierarchy()
                               ? std::clamp(kacTane, 0, static_cast<int>(sira_.size()) - siraSay_)
                               : 0;
    for (int i = 0; i < gosterilen; ++i) sira_[(siraBas_ + siraSay_++) % sira_.size()] = screenPos;
    // Coins without a star are let go here, as no landing will do it: 40 coins on an empty queue
    // give 32 stars and 8 calls at once.
    if (GlobalUIManager* counter = GlobalUIManager::instance())
        for (int i = gosterilen; i < kacTane; ++i) counter->YildizIndi();
}

void StarCoinManagerUI::Update() {
    // One star leaves per frame, so a reward of several reads as a stream.
    if (siraSay_ == 0) return;
    const engine::Vec2 p = sira_[siraBas_];
    siraBas_ = (siraBas_ + 1) % static_cast<int>(sira_.size());
    --siraSay_;
    engine::Image* star = GetCoinStarList();
    if (!star) {
        star = &engine::CreateImage(node(), "coinStar",
                                    engine::AnchoredAt({0, 0}, {kYildizBoyu, kYildizBoyu}),
                                    engine::Color::White(), UiAtlas::Get(coinStarUIPref));
        star->SetPreserveAspect(true);
        star->SetRaycastTarget(false);
        coinStarList.push_back(star);
        // GetCoinStarList leaves the index alone when it returns null, so it is set here to the
        // image just added; ucuslar_ is addressed by it below.
        currentCoinStarNo_ = static_cast<int>(coinStarList.size()) - 1;
    }
    ucuslar_[currentCoinStarNo_].star = star;
    CoinStarFakeCollectTween(p, currentCoinStarNo_);
}

// An inactive node marks an idle star, which is why Indi and HepsiniBirak switch nodes off. With
// all 10 busy, the one after the last used is taken, index 9 being followed by 0.
engine::Image* StarCoinManagerUI::GetCoinStarList() {
    const int n = std::min<int>(maxCoinStar, static_cast<int>(coinStarList.size()));
    for (int i = 0; i < n; ++i)
        if (!coinStarList[i]->node().activeSelf()) {
            currentCoinStarNo_ = i;
            return coinStarList[i];
        }
    if (n < maxCoinStar) return nullptr;
    SetCurrentCoinStarNo(currentCoinStarNo_ + 1);
    return coinStarList[currentCoinStarNo_];
}

void StarCoinManagerUI::Indi(int no) {
    Ucus& u = ucuslar_[no];
    if (u.star) u.star->node().SetActive(false);
    if (havada_ > 0) --havada_;
    if (GlobalUIManager* counter = GlobalUIManager::instance()) counter->YildizIndi();
}

void StarCoinManagerUI::CoinStarFakeCollectTween(engine::Vec2 coinPos, int no) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    engine::RectTransform* layer = engine::RectOf(node());
    Ucus& u = ucuslar_[no];
    engine::RectTransform* rt = u.star ? engine::RectOf(u.star->node()) : nullptr;
    if (!tweens || !layer || !rt) return;
    // A star still flying lands at once (its coin shows) before it leaves again.
    if (u.yol.IsActive()) u.yol.Kill(true);
    // The forced landing above hides the node and lowers havada_, so it has to come before the
    // star is shown and counted again below.
    u.donus.Kill();

    // Stars are anchored at the layer's lower-left corner, where its local points start.
    const engine::Vec2 from = layer->ScreenToLocal(coinPos);
    // Without a counter node, or with bounds of no width, the path leads back to where it began
    // and the coin still lands after the flight time.
    engine::Vec2 hedef = from;
    if (starCoinSayacUI)
        if (engine::RectTransform* c = engine::RectOf(*starCoinSayacUI))
            if (const engine::Rect b = c->ScreenBounds(); b.width > 0)
                hedef = layer->ScreenToLocal({b.x + b.width / 2, b.y + b.height / 2});
    float yanX;
    if (GameManager* gm = GameManager::instance(); gm && gm->gData.CoinAdedi() == 2) {
        // Doubled coins part to alternate sides: from x 100 the first star goes by way of 50 and
        // the next by way of 150.
        yanX = from.x + cokluYildizYon * kYanSapma;
        cokluYildizYon = -cokluYildizYon;
    } else {
        yanX = yanRastgele_.Range(from.x - kYanSapma, from.x + kYanSapma);
    }
    starPath_[0] = {from.x, from.y, 0};
    starPath_[1] = {yanX, from.y, 0};
    starPath_[2] = {hedef.x, hedef.y, 0};
    starPath_[3] = starPath_[2];
    // A reused star still has the place and turn of its last flight, so both are reset before it
    // is shown.
    rt->SetAnchoredPosition(from);
    u.star->node().SetLocalEulerAngles({0, 0, 0});
    u.star->node().SetActive(true);
    ++havada_;

    engine::Node* n = &u.star->node();
    // Unscaled time lets the star land while a pause holds the time scale at 0.
    u.yol = tweens
                ->Path(
                    [rt] {
                        const engine::Vec2 a = rt->anchoredPosition();
                        return engine::Vec3{a.x, a.y, 0};
                    },
                    [rt](engine::Vec3 v) {
                        rt->SetAnchoredPosition({v.x, v.y});
                    },
                    std::span<const engine::Vec3>(starPath_.data(), 3), kUcusSuresi)
                .SetEase(engine::Ease::InOutQuad)
                .SetRecyclable()
                .SetUpdate(engine::UpdateGroup::Unscaled)
                .OnComplete([this, no] { Indi(no); });
    u.donus = tweens
                  ->Rotate([n] { return n->localEulerAngles(); },
                           [n](engine::Vec3 e) { n->SetLocalEulerAngles(e); },
                           engine::Vec3{0, 0, -360}, kUcusSuresi, engine::RotationMode::Beyond360)
                  .SetEase(engine::Ease::InOutQuad)
                  .SetRecyclable();
}
