/*
 * Shows star coins in a fixed set of slots, bobs them, and turns a pick-up into effects and
 * credit. Showing and collecting both go through the manager's active count, which starts the
 * shared bob with the first coin and ends it with the last. CoinKapat is the pick-up path: the
 * count drops, ring and burst play, the slot closes, and CoinUcur pays into the balance and the
 * run's tally.
 */
#include "game/gameplay/StarCoinManagerKod.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Extensions.h"
#include "game/gameplay/Manager.h"
#include "game/shop/TemaData.h"
#include "game/state/GameManager.h"

void StarCoinKod::Awake() {
    circle2d = node().GetComponent<engine::CircleCollider>();
    childSprite = starCoin->node().GetComponent<engine::SpriteRenderer>();
}

void StarCoinKod::CoinAktifEt(engine::Vec2 coinKonum) {
    // Raised here and lowered in CoinKapat, because the shared bob runs just while the count is
    // above zero.
    starCoinManagerKod->SetAktifCoinStarSayisi(starCoinManagerKod->aktifCoinStarSayisi() + 1);
    node().SetPosition({coinKonum.x, coinKonum.y, 0});
    StarCoinAktifPasif(true);
}

void StarCoinKod::StarCoinAktifPasif(bool aktif) {
    coinAktifMi = aktif;
    if (circle2d) circle2d->SetEnabled(aktif);
    starCoin->SetEnabled(aktif);
    // The bob leaves the picture up to 0.12 above the node; closing puts it back so the next coin
    // starts centred.
    if (!aktif) starCoin->node().SetLocalPosition({0, 0, 0});
}

void StarCoinKod::CoinKapat() {
    // The coinAktifMi test makes a second contact with the same coin do nothing, so it can't lower
    // the count or pay twice.
    if (!node().activeInHierarchy() || !coinAktifMi) return;
    // Read before StarCoinAktifPasif(false), which moves the picture back to the node's centre:
    // burst and flight start where the bobbing picture was seen.
    const engine::Vec2 at = starCoin->node().position().xy();
    starCoinManagerKod->SetAktifCoinStarSayisi(starCoinManagerKod->aktifCoinStarSayisi() - 1);
    starCoinManagerKod->RunStarDropEffect(node().position().xy());
    StarCoinAktifPasif(false);
    starCoinManagerKod->starCoinPatlamaEfect->node().SetPosition({at.x, at.y, 0});
    starCoinManagerKod->starCoinPatlamaEfect->Play();
    starCoinManagerKod->CoinUcur(at);
}

void StarCoinManagerKod::Start() {
    StarDropEffectReset();
    StarCoinSpriteAta();
    for (StarCoinKod* slot : starCoin_Kap)
        if (slot && !slot->coinAktifMi) slot->StarCoinAktifPasif(false);
}

void StarCoinManagerKod::OnDestroy() {
    coinLoopTween.Kill();
    starDropTween.Kill();
}

void StarCoinManagerKod::CoinAktifEt(engine::Vec2 coinKonum, int dIndex) {
    if (dIndex < 0 || dIndex >= static_cast<int>(starCoin_Kap.size())) return;
    if (StarCoinKod* slot = starCoin_Kap[static_cast<std::size_t>(dIndex)])
        slot->CoinAktifEt(coinKonum);
}

// Going from 0 to 1 creates the bob, 1 to 2 finds it active and leaves it alone, and 1 to 0 kills
// it.
void StarCoinManagerKod::SetAktifCoinStarSayisi(int v) {
    _aktifCoinStarSayisi = v;
    if (v > 0) {
        CoinLoopTweenCreate();
    } else {
        coinLoopTween.Kill();
        coinLoopTween = {};
    }
}

void StarCoinManagerKod::CoinLoopTweenCreate() {
    if (coinLoopTween.IsActive()) return;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    // The tween's step reads this component's own array through the pointer, so it must not
    // outlive the component; OnDestroy kills it.
    auto* slots = &starCoin_Kap;
    // One tween moves the pictures of all shown coins, which keeps them in step: y goes from 0 to
    // 0.12 in 0.6 s and back in the next 0.6 s. A coin shown later joins at the current height.
    coinLoopTween = tweens
                        ->Value(0.0f, 0.12f, 0.6f,
                                [slots](float y) {
                                    for (StarCoinKod* s : *slots)
                                        if (s && s->coinAktifMi && s->starCoin) {
                                            engine::Node& pic = s->starCoin->node();
                                            pic.SetLocalPosition({pic.localPosition().x, y, 0});
                                        }
                                })
                        .SetEase(engine::Ease::InOutSine)
                        .SetLoops(-1, engine::LoopType::Yoyo)
                        .SetAutoKill(false)
                        .SetLink(node().id());
}

void StarCoinManagerKod::StarDropEffectReset() {
    starDropSprite->SetEnabled(false);
    starDropSprite->node().SetLocalScale({0, 0, 0});
    Extensions::SetAlfa(*starDropSprite, 0.15f);
}

void StarCoinManagerKod::RunStarDropEffect(engine::Vec2 coinKonum) {
    starDropSprite->SetEnabled(true);
    starDropSprite->node().SetPosition({coinKonum.x, coinKonum.y, 0});
    if (starDropTween.IsActive() && starDropTween.IsPlaying()) {
        starDropTween.Restart();
        return;
    }
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    // A finished sequence stays alive because of SetAutoKill(false), so it is killed before the
    // handle takes a new one.
    starDropTween.Kill();
    engine::SpriteRenderer* ring = starDropSprite;
    engine::Node* n = &ring->node();
    starDropTween = tweens->NewSequence();
    // Growth and fade run together for half a second from what the reset left, scale 0 and alpha
    // 0.15; the callback then hides the ring and restores those values for the next coin.
    starDropTween
        .Append(tweens
                    ->To([n] { return n->localScale(); },
                         [n](engine::Vec3 v) { n->SetLocalScale(v); }, engine::Vec3{150, 150, 150},
                         0.5f)
                    .SetEase(engine::Ease::Linear))
        .Join(tweens->To([ring] { return ring->color().a; },
                         [ring](float a) { Extensions::SetAlfa(*ring, a); }, 0.0f, 0.5f))
        .AppendCallback([this] { StarDropEffectReset(); })
        .SetUpdate(engine::UpdateGroup::Unscaled)
        .SetAutoKill(false)
        .SetLink(node().id());
}

void StarCoinManagerKod::StarCoinPatlamaEfectAc(engine::Vec2) {
    starCoinPatlamaEfect->Play();
}

void StarCoinManagerKod::StarCoinSpriteAta() {
    TemaData* tema = TemaData::Current();
    if (!tema) return;
    starDropSprite->SetSprite(tema->GetDotlineSprite());
    for (StarCoinKod* slot : starCoin_Kap) slot->starCoin->SetSprite(tema->GetOyuniciStarSprite());
}

void StarCoinManagerKod::CoinUcur(engine::Vec2 from) {
    // Credited at once; the counter's stars only show the coins arriving.
    if (GameManager* gm = GameManager::instance()) {
        // Read once, so the balance and the run's tally grow by the same amount.
        const int coin = gm->gData.CoinAdedi();
        gm->CoinArtir(coin, CoinSebebi::StarCoin, CoinGosterim::Dunyadan(from));
        if (Manager* m = Manager::instance) m->turCoin += coin;
    }
}

void StarCoinKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(starCoinManagerKod, "StarCoinKod.starCoinManagerKod");
    check.Require(starCoin, "StarCoinKod.starCoin");
}

void StarCoinManagerKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(starCoinPatlamaEfect, "StarCoinManagerKod.starCoinPatlamaEfect");
    check.RequireEach(starCoin_Kap, "StarCoinManagerKod.starCoin_Kap");
    check.Require(starDropSprite, "StarCoinManagerKod.starDropSprite");
}
