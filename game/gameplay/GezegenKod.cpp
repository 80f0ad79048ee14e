/*
 * Runs one landing circle through its placements: each placement stops the old slide, picks a new
 * picture, changes the obstacles by at most one and rolls for a star coin. Obstacles come in two
 * groups, balls and arcs, and engelType says which one OnUpdate turns. In both caches the active
 * obstacles fill the first slots and the count gives their number; the add, remove and turn code
 * depends on that. A slide is one looping tween on the rigidbody, paused between uses, with
 * constraints that free a single axis while it runs. The display-only circle below keeps no counts
 * and tests each obstacle instead.
 */
#include "game/gameplay/GezegenKod.h"

#include <cmath>

#include "engine/app/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/DaireTweenler.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/gameplay/StarCoinManagerKod.h"
#include "game/shop/TemaData.h"

namespace {
// Caches the first N children of the group and counts the active ones from slot 0 up to the first
// gap. Active states on, on, off, on give a count of 2, since slot 3 no longer matches the count.
// Missing children, or a null group, leave null slots.
template <std::size_t N>
void FillCache(engine::Node* group, std::array<engine::Node*, N>& cache, int& count) {
    count = 0;
    for (std::size_t i = 0; i < N; ++i) {
        cache[i] = group && i < group->childCount() ? &group->child(i) : nullptr;
        if (cache[i] && cache[i]->activeSelf() && count == static_cast<int>(i)) ++count;
    }
}
}  // namespace

// The manager handles are static, so each circle that wakes refreshes them for all circles; the
// coin manager is searched for only when its handle no longer resolves.
void GezegenKod::Awake() {
    if (!starCoinManagerKod.Get()) {
        if (engine::Scene* s = node().scene())
            starCoinManagerKod = s->FindComponent<StarCoinManagerKod>(true);
    }
    if (Manager* m = Manager::instance) daireAnimasyonlariManager = m->daireAnimasyonlariManager;
    rb = node().GetComponent<engine::Rigidbody>();
    if (engine::Scene* s = node().scene())
        daireController = s->FindComponent<DaireController>(true);
    if (!UpdateManagerComponent)
        UpdateManagerComponent = node().GetComponent<Kivra::UpdateComponent>();
    // The counts start from what the template shows, so the first re-roll adds to or removes from
    // that set.
    FillCache(topEngeller, topEngellerCache, _aktifTopEngelSayi);
    FillCache(yayEngeller, yayEngellerCache, _aktifYayEngelSayi);
}

void GezegenKod::Start() {
    SwitchDaireRBConstraints({0, 0});
    // Obstacles turn 8 degrees per second faster than the character: 148 against its default 140.
    // Without a player the field's own value stays.
    if (Manager* m = Manager::instance; m && m->player)
        engelHiz = static_cast<float>(m->player->PlayerDonusHizi + 8);
    daireOkaltSprite->node().SetActive(false);
    EngellerSpriteAta();
}

void GezegenKod::OnDestroy() {
    hareketliDaireTween.Kill();
}

// The slide must stop first: it freezes the body and clears hareketliDaireAktif, which the coin
// roll at the end reads.
void GezegenKod::GezegenKodDaireOlusturAyarlari() {
    HareketliDaireKapat();
    GezegenRandomSpriteAta();
    RastgeleEngeller();
    StarCoinAcilacakMi();
}

// Draws a turning direction for the whole circle, then the group: a draw above 10 goes to the
// balls, 10 or less to the rarer arcs. The second draw decides whether that group gains, loses or
// keeps an obstacle.
void GezegenKod::RastgeleEngeller() {
    engine::Random& rng = engine::Random::Global();
    _donusYonuZ = rng.Value() >= 0.5f ? -1.0f : 1.0f;
    const int r = rng.Range(0, 100);
    if (r > 10)
        TopEngellerAc(rng.Range(0, 12));
    else
        YayEngellerAc(rng.Range(0, 3));
}

// k below 4 adds a ball, k above 8 removes one, and 4 to 8 keeps the number. At a limit nothing
// changes either: k = 2 with four balls, or k = 10 with none. The count carries over from one
// placement to the next, so obstacles build up or thin out over the run.
void GezegenKod::TopEngellerAc(int k) {
    engelType = EngelType::TopEngel;
    EngellerTypeSetActive(engelType);
    if (k < 4 && _aktifTopEngelSayi <= 3)
        YeniEngelAktifEt(topEngellerCache, maxTopEngelSayi, _aktifTopEngelSayi);
    else if (k > 8 && _aktifTopEngelSayi != 0)
        BirEngeliPasifYap(topEngellerCache, maxTopEngelSayi, _aktifTopEngelSayi);
    // Runs after the change, because only the new count tells whether anything is left to turn.
    UpdateAboneliktenCikKontrol(_aktifTopEngelSayi);
}

// Same scheme for the arcs, with two slots: k of 0 or 1 adds one while fewer than two are shown,
// and 2 removes one.
void GezegenKod::YayEngellerAc(int k) {
    engelType = EngelType::YayEngel;
    EngellerTypeSetActive(engelType);
    if (k < 2 && _aktifYayEngelSayi <= 1)
        YeniEngelAktifEt(yayEngellerCache, maxYayEngelSayi, _aktifYayEngelSayi);
    else if (k == 2 && _aktifYayEngelSayi != 0)
        BirEngeliPasifYap(yayEngellerCache, maxYayEngelSayi, _aktifYayEngelSayi);
    UpdateAboneliktenCikKontrol(_aktifYayEngelSayi);
}

// The ball group's own active flag stands for both groups, so the two must start in opposite
// states. The hidden group's children keep their flags, and its count stays valid until it is
// shown again.
void GezegenKod::EngellerTypeSetActive(EngelType type) {
    const bool ballsShown = topEngeller->activeSelf();
    if (type == EngelType::TopEngel && !ballsShown) {
        topEngeller->SetActive(true);
        yayEngeller->SetActive(false);
    } else if (type == EngelType::YayEngel && ballsShown) {
        topEngeller->SetActive(false);
        yayEngeller->SetActive(true);
    }
}

// A circle with no obstacles has nothing to turn, so its type becomes NULL_ and its update
// component is disabled. The next re-roll sets the type again before it calls this.
void GezegenKod::UpdateAboneliktenCikKontrol(int n) {
    if (n == 0) engelType = EngelType::NULL_;
    UpdateManagerComponent->SetEnabled(n != 0);
}

// Shows the first hidden obstacle at its even share of the circle, measured from slot 0, which may
// have turned since. Does nothing when every slot is active or the next one has no child.
template <std::size_t N>
void GezegenKod::YeniEngelAktifEt(std::array<engine::Node*, N>& cache, int max, int& count) {
    int i = 0;
    while (i < max && cache[static_cast<std::size_t>(i)] &&
           cache[static_cast<std::size_t>(i)]->activeSelf())
        ++i;
    if (i >= max || !cache[static_cast<std::size_t>(i)]) return;
    engine::Node& obstacle = *cache[static_cast<std::size_t>(i)];
    const float base = i > 0 && cache[0] ? cache[0]->localEulerAngles().z : 0.0f;
    // RotateAround takes a relative turn, so the obstacle's present angle is subtracted. With 4
    // slots, slot 2, slot 0 at 30 degrees and the obstacle at 10, the turn is 30 + 180 - 10 = 200.
    // Slot 0 itself goes back to angle 0.
    const float turn = base + 360.0f / static_cast<float>(max) * static_cast<float>(i) -
                       obstacle.localEulerAngles().z;
    obstacle.RotateAround(node().position().xy(), turn);
    obstacle.SetActive(true);
    ++count;
}

// Hides the last active obstacle, not the first, so that the active ones stay in the leading slots
// without a gap.
template <std::size_t N>
void GezegenKod::BirEngeliPasifYap(std::array<engine::Node*, N>& cache, int max, int& count) {
    for (int i = max - 1; i >= 0; --i) {
        engine::Node* o = cache[static_cast<std::size_t>(i)];
        if (o && o->activeSelf()) {
            o->SetActive(false);
            --count;
            return;
        }
    }
}

// The centre is read on each call because the circle may be sliding. The loops use cache entries
// without a null test, which holds only while the counts cover leading, existing children. Arcs
// turn 5 degrees per second faster than balls.
void GezegenKod::OnUpdate(float deltaTime) {
    const engine::Vec2 centre = node().position().xy();
    if (engelType == EngelType::YayEngel) {
        for (int i = 0; i < _aktifYayEngelSayi; ++i)
            yayEngellerCache[static_cast<std::size_t>(i)]->RotateAround(
                centre, _donusYonuZ * (engelHiz + 5) * deltaTime);
    } else if (engelType == EngelType::TopEngel) {
        for (int i = 0; i < _aktifTopEngelSayi; ++i)
            topEngellerCache[static_cast<std::size_t>(i)]->RotateAround(
                centre, engelHiz * deltaTime * _donusYonuZ);
    }
}

// An offset shorter than about 0.00001 units means standing still: everything is frozen. Otherwise
// one axis is freed, and x wins: an offset of (2, 1) lets the body move sideways only.
// Interpolation is on just while it slides.
void GezegenKod::SwitchDaireRBConstraints(engine::Vec2 offset) {
    if (!rb) return;
    if (offset.SqrLength() < 1e-10f) {
        rb->SetConstraints(engine::kFreezeAll);
        rb->SetInterpolate(false);
    } else if (offset.x != 0) {
        rb->SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
        rb->SetInterpolate(true);
    } else {
        rb->SetConstraints(engine::kFreezePositionX | engine::kFreezeRotation);
        rb->SetInterpolate(true);
    }
}

// The offset is relative to where the body is now. The constraints are loosened before the tween
// starts, since a frozen axis would hold the body in place.
void GezegenKod::HareketliDaireAc(engine::Vec2 endPos) {
    hareketliDaireAktif = true;
    SwitchDaireRBConstraints(endPos);
    if (!rb) return;
    const engine::Vec2 start = rb->position();
    const engine::Vec2 target = start + endPos;
    if (!hareketliDaireTween.IsActive()) {
        engine::TweenManager* tweens = engine::TweenManager::Current();
        if (!tweens) return;
        engine::Rigidbody* body = rb;
        // The tween moves a physics body, so it runs in the physics update. It loops without end
        // and is not killed automatically, which lets later slides reuse it; the link ties it to
        // this node's life.
        hareketliDaireTween =
            tweens
                ->To([body] { return body->position(); },
                     [body](engine::Vec2 p) { body->MovePosition(p); }, target, 1.5f)
                .SetEase(engine::Ease::InOutSine)
                .SetUpdate(engine::UpdateGroup::Physics)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetAutoKill(false)
                .SetLink(node().id());
    } else {
        // The circle has been placed elsewhere since the last slide, so both ends are replaced
        // before the paused tween plays on.
        hareketliDaireTween.ChangeStartValue(start);
        hareketliDaireTween.ChangeEndValue(target);
        hareketliDaireTween.Play();
    }
}

// Called on placement and on landing, so a circle that is not sliding returns at once and the
// field is not told twice. The tween is paused, not killed, for reuse.
void GezegenKod::HareketliDaireKapat() {
    if (!hareketliDaireAktif) return;
    hareketliDaireAktif = false;
    hareketliDaireTween.Pause();
    if (DaireController* field = daireController.Get()) field->HareketliDaireKapat();
    SwitchDaireRBConstraints({0, 0});
}

// Turns the zone so that its up axis points at the previous circle. For d = (1, 0), atan2(-1, 0)
// gives -90 degrees, which turns up into +x. If both points coincide there is no direction and the
// old angle stays; the zone is enabled either way.
void GezegenKod::HarikaAtisOkPosition(engine::Vec2 oncekiDPos) {
    engine::Node& zone = daireOkCollider->node();
    const engine::Vec2 d = oncekiDPos - zone.localPosition().xy() - node().localPosition().xy();
    if (d.SqrLength() > 1e-12f)
        zone.SetLocalEulerAngles({0, 0, std::atan2(-d.x, d.y) * engine::kRad2Deg});
    daireOkCollider->SetEnabled(true);
}

// Landing ends the slide and closes the great-shot zone until HarikaAtisOkPosition opens it again.
// A circle with DNo 0 gets no flash.
void GezegenKod::PlayerBuDaireyeDegdi() {
    HareketliDaireKapat();
    daireOkCollider->SetEnabled(false);
    if (DaireAnimasyonlariManager* anim = daireAnimasyonlariManager.Get(); DNo != 0 && anim)
        anim->SETDaireFlashBaslatAyarla(daireSprite, daireSpriteHolder);
}

void GezegenKod::GezegenRandomSpriteAta() {
    TemaData* tema = TemaData::Current();
    if (!daireSprite || !tema) return;
    daireSprite->SetSprite(tema->GetRastgeleTemaDaireSprite());
    daireSprite->SetFlipX(engine::Random::Global().Value() >= 0.5f);
}

// Hidden obstacles are dressed too, so one that a later re-roll shows already has the current
// theme's picture.
void GezegenKod::EngellerSpriteAta() {
    TemaData* tema = TemaData::Current();
    if (!tema) return;
    for (engine::Node* o : topEngellerCache)
        if (o)
            if (auto* r = o->GetComponentInChildren<engine::SpriteRenderer>(true))
                r->SetSprite(tema->GetTopEngelSprite());
    for (engine::Node* o : yayEngellerCache)
        if (o)
            if (auto* r = o->GetComponentInChildren<engine::SpriteRenderer>(true))
                r->SetSprite(tema->GetYayEngelSprite());
}

void GezegenKod::TemaSwitchAyarla() {
    GezegenRandomSpriteAta();
    EngellerSpriteAta();
    // The great-shot marker is the theme's too; the old theme's texture is gone after a change.
    if (TemaData* tema = TemaData::Current(); tema && daireOkaltSprite)
        daireOkaltSprite->SetSprite(tema->GetDaireOkaltSprite());
}

void GezegenKod::StarCoinAcilacakMi() {
    DaireController* field = daireController.Get();
    StarCoinManagerKod* coins = starCoinManagerKod.Get();
    if (!field || !coins) return;
    engine::Vec2 position;
    // The roll is evaluated before the flag, so a slide that begins during the call still rules
    // out the coin.
    if (field->StarCoinSansHesapla(node(), position) && !hareketliDaireAktif)
        coins->CoinAktifEt(position, daireIndex);
}

void DaireSIMULATE::Start() {
    for (std::size_t i = 0; i < topEngellerCache.size(); ++i)
        topEngellerCache[i] =
            topEngeller && i < topEngeller->childCount() ? &topEngeller->child(i) : nullptr;
    for (std::size_t i = 0; i < yayEngellerCache.size(); ++i)
        yayEngellerCache[i] =
            yayEngeller && i < yayEngeller->childCount() ? &yayEngeller->child(i) : nullptr;
}

// With no count to rely on, each slot is tested for a child that exists and is active, so gaps
// between active obstacles are allowed here.
void DaireSIMULATE::OnUpdate(float deltaTime) {
    const engine::Vec2 centre = node().position().xy();
    if (engelType == EngelType::YayEngel) {
        for (engine::Node* o : yayEngellerCache)
            if (o && o->activeSelf())
                o->RotateAround(centre, _donusYonuZ * (engelHiz + 5) * deltaTime);
    } else if (engelType == EngelType::TopEngel) {
        for (engine::Node* o : topEngellerCache)
            if (o && o->activeSelf()) o->RotateAround(centre, engelHiz * deltaTime * _donusYonuZ);
    }
}

// The obstacle groups, the zone's collider, the marker and the update component are used above
// without a null test, so they have to be wired.
void GezegenKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(daireSpriteHolder, "GezegenKod.daireSpriteHolder");
    check.Require(daireSprite, "GezegenKod.daireSprite");
    check.Require(daireOkCollider, "GezegenKod.daireOkCollider");
    check.Require(daireOkaltSprite, "GezegenKod.daireOkaltSprite");
    check.Require(topEngeller, "GezegenKod.topEngeller");
    check.Require(yayEngeller, "GezegenKod.yayEngeller");
    check.Require(UpdateManagerComponent, "GezegenKod.UpdateManagerComponent");
}
