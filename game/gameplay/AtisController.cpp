/*
 * Turns what a throw touched into its score. During the flight the trigger components only record
 * results: success flags on the controller, and a count of grazed obstacles. AtisPuanKontrolEt
 * then consumes these, adds up the points, updates statistics and raises missions, leaving the
 * graze count and the flags it scored cleared. KomboyuBitirYandınErisim drops the flags and the
 * streak without scoring. A graze also plays its own feedback at once, through a text box that
 * slides across the HUD.
 */
#include "game/gameplay/AtisController.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/CameraAspect.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Tags.h"
#include "game/state/GameManager.h"

namespace {
// Null when there is no GameManager; scoring still works then and only the statistics are skipped.
GameData* Record() {
    GameManager* gm = GameManager::instance();
    return gm ? &gm->gData : nullptr;
}
}  // namespace

void AtisController::AtisColliderlarAC_KAPAT(bool acilsinMi) {
    HarikaAtisCollider2DAcKapat(acilsinMi);
    TegetAtisCollider2DAcKapat(acilsinMi);
    Collider2DAcKapat(acilsinMi);
}

void AtisController::HarikaAtisCollider2DAcKapat(bool acik) {
    if (harikaAtisCollider->harikaAtisCollider2D)
        harikaAtisCollider->harikaAtisCollider2D->SetEnabled(acik);
}

void AtisController::TegetAtisCollider2DAcKapat(bool acik) {
    if (tegetCarpismaKod->collider()) tegetCarpismaKod->collider()->SetEnabled(acik);
}

void AtisController::Collider2DAcKapat(bool acik) {
    if (deliksizAtisCollider->deliksizAtisCollider)
        deliksizAtisCollider->deliksizAtisCollider->SetEnabled(acik);
    // A collider switched off gets no exits for what it overlapped (the landing circle, mostly):
    // it has left all of it, or the next flight's first obstacle would count as a clean pass.
    if (!acik) deliksizAtisCollider->isEngel = deliksizAtisCollider->isDaire = false;
}

// Call once per throw, since it consumes the flags. For example, a double with a graze score of 2
// and a clean pass adds 1 + 2 + 3 = 6 to the fixed and combo points.
int AtisController::AtisPuanKontrolEt(int currentDaireIndex) {
    GameData* g = Record();
    doubleAtisSayi = 0;
    deliksizAtisPuan = 0;
    // The combo is tested first, so a throw with both flags set is scored as a combo and gets no
    // double point.
    if (komboAtisBasarili) {
        komboAtisBasarili = false;
        // Raised before it is used, so the record and the mission see a streak that includes this
        // throw: after two combos in a row, the third reports 3.
        ++_komboSayisi;
        if (g) {
            ++g->harikaAtisSayiIstatistik;
            g->maxYapilanKomboSayiIstatistik =
                std::max(g->maxYapilanKomboSayiIstatistik, _komboSayisi);
        }
        _atisDurum = AtisDurum::komboAtis;
        if (misDataSoComponent) {
            misDataSoComponent->MissionRaise(1, harikaAtisYapMis);
            misDataSoComponent->MissionRaise(1, _komboSayisi, komboAtisYapMis);
        }
    } else if (doubleAtisBasarili) {
        doubleAtisSayi = 1;
        doubleAtisBasarili = false;
        if (g) ++g->doubleAtisSayiIstatistik;
        _atisDurum = AtisDurum::doubleAtis;
        _komboSayisi = 0;
        if (misDataSoComponent) misDataSoComponent->MissionRaise(1, doubleAtisYapMis);
    } else {
        _atisDurum = AtisDurum::tekAtis;
        _komboSayisi = 0;
    }
    if (deliksizAtisBasarili) {
        deliksizAtisBasarili = false;
        // Read before the reset, which puts the stored index back to -1.
        const int index = deliksizAtisCollider->DeliksizDaireIndex();
        deliksizAtisCollider->DeliksizAtisReset();
        // A pass that ended on the current circle earns nothing, though its flag has been used up.
        if (index != currentDaireIndex) {
            if (g) ++g->deliksizAtisSayiIstatistik;
            deliksizAtisPuan = 3;
            engine::Log("DeliksizAtisBasarili");
        }
    }
    // Taken before ResetTegetPuan, which moves the count into the statistics and zeroes it.
    const int teget = tegetCarpismaKod->GetTegetPuan();
    SetAtisPuanSkor(_sabitAtisPuan + doubleAtisSayi + GetKomboPuani() + teget + deliksizAtisPuan);
    tegetCarpismaKod->ResetTegetPuan();
    if (g) ++g->normalAtisSayiIstatistik;
    if (misDataSoComponent) misDataSoComponent->MissionRaise(1, normalAtisYapMis);
    return _atisPuanSkor;
}

// Ends the streak and discards pending successes, so nothing from this throw leaks into the next
// score. The graze count is not touched here.
void AtisController::KomboyuBitirYandınErisim() {
    deliksizAtisBasarili = komboAtisBasarili = doubleAtisBasarili = false;
    _atisDurum = AtisDurum::tekAtis;
    _komboSayisi = 0;
    deliksizAtisCollider->DeliksizAtisReset();
}

void HarikaAtisCollider::Awake() {
    if (!harikaAtisCollider2D) harikaAtisCollider2D = node().GetComponent<engine::Collider>();
}

void HarikaAtisCollider::OnTriggerEnter(const engine::Contact& c) {
    if (c.otherNode && c.otherNode->CompareTag(Tags::atisTag))
        atisController->komboAtisBasarili = true;
}

void DeliksizAtisCollider::Awake() {
    if (!deliksizAtisCollider) deliksizAtisCollider = node().GetComponent<engine::Collider>();
}

void DeliksizAtisCollider::DeliksizAtisReset() {
    _deliksizDaireIndex = -1;
    isEngel = isDaire = false;
}

// Needs an obstacle and a planet overlapped at the same moment, in either order. If the obstacle
// is left before the planet is reached, isEngel is false again and no success is recorded.
void DeliksizAtisCollider::OnTriggerEnter(const engine::Contact& c) {
    if (!c.otherNode) return;
    if (c.otherNode->CompareTag(Tags::engelTag)) {
        isEngel = true;
    } else if (c.otherNode->CompareTag(Tags::gezegenTag)) {
        isDaire = true;
        if (auto* g = c.otherNode->GetComponent<GezegenKod>()) _deliksizDaireIndex = g->daireIndex;
    }
    if (isEngel && isDaire) atisController->deliksizAtisBasarili = true;
}

// Clears only the overlap state; a success already recorded on the controller stays until it is
// scored or dropped.
void DeliksizAtisCollider::OnTriggerExit(const engine::Contact& c) {
    if (!c.otherNode) return;
    if (c.otherNode->CompareTag(Tags::engelTag))
        isEngel = false;
    else if (c.otherNode->CompareTag(Tags::gezegenTag))
        isDaire = false;
}

void IskaCarpismaKod::Awake() {
    tegetAtisCollider = node().GetComponent<engine::Collider>();
    if (auto* group = iskaKap->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
}

// False while the canvas has no layout yet, because its width is needed for the start position;
// the caller then skips the text animation.
bool IskaCarpismaKod::KapYerlestir() {
    auto* box = iskaKap->GetComponent<engine::RectTransform>();
    auto* canvas =
        iskaKap->parent() ? iskaKap->parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!box || !canvas || !canvas->laidOut()) return false;
    // -1 marks a position not yet worked out, so the canvas is measured once. With a canvas 1080
    // wide and a box 200 wide, this gives -540 - 100 = -640, just beyond the left edge.
    if (iskaKapSolPosition == -1) {
        iskaKapWidthYarisi = box->sizeDelta().x * 0.5f;
        // The box's x is measured from the middle of the HUD, so the HUD's left edge is at -w/2.
        iskaKapSolPosition = -canvas->size().x * 0.5f - iskaKapWidthYarisi;
    }
    box->SetAnchoredPosition({iskaKapSolPosition, box->anchoredPosition().y});
    return true;
}

void IskaCarpismaKod::OnDestroy() {
    // Auto-kill is off for both, so finishing does not end them, and their callbacks hold raw
    // pointers to the box's node and components.
    tegetTween.Kill();
    tegetPulse.Kill();
}

void IskaCarpismaKod::OnTriggerEnter(const engine::Contact& c) {
    if (!c.otherNode || !c.otherNode->CompareTag(Tags::engelTag)) return;
    // An obstacle counts once until the reset: entering ids 7, 7 and 9 gives two grazes.
    if (std::find(iskaColIDList.begin(), iskaColIDList.end(), c.otherId) != iskaColIDList.end())
        return;
    iskaColIDList.push_back(c.otherId);
    sfx_iskaAtis->Play();
    ++tegetPuan;
    if (misDataSoComponent) misDataSoComponent->MissionRaise(1);
    TegetTextAnim();
}

void IskaCarpismaKod::ResetTegetPuan() {
    if (GameManager* gm = GameManager::instance()) gm->gData.tegetAtisSayiIstatistik += tegetPuan;
    tegetPuan = 0;
    // Forgetting the ids lets the same obstacle count again in the next throw.
    iskaColIDList.clear();
}

// The camera shake and particles come first, so they play even when the text box cannot be
// animated.
void IskaCarpismaKod::TegetTextAnim() {
    tegetAnimOynasinMi = false;
    if (engine::Camera* main = engine::Camera::Main())
        if (auto* ca = main->node().GetComponent<CameraAspect>()) ca->CameraShake();
    tegetParticle->Play();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    auto* box = iskaKap->GetComponent<engine::RectTransform>();
    auto* group = iskaKap->GetComponent<engine::CanvasGroup>();
    if (!tweens || !box || !group || !KapYerlestir()) return;
    // Must be read before the restart below, after which the sequence would look as if it had been
    // playing all along.
    const bool stillPlaying = tegetTween.IsActive() && tegetTween.IsPlaying();
    engine::Node* n = iskaKap;
    // Restores the normal size in case an earlier pulse was cut off midway.
    n->SetLocalScale({1, 1, 0});
    if (stillPlaying) {
        // Only a graze during a running slide pulses the box: 0.4 seconds up to 1.5 times its size
        // and 0.4 back. The tween is made once and then restarted.
        if (!tegetPulse.IsActive())
            tegetPulse = tweens
                             ->Value(engine::Vec3{1, 1, 0}, engine::Vec3{1.5f, 1.5f, 0}, 0.4f,
                                     [n](engine::Vec3 s) { n->SetLocalScale(s); })
                             .SetEase(engine::Ease::InBack)
                             .SetLoops(2, engine::LoopType::Yoyo)
                             .SetAutoKill(false)
                             .SetLink(n->id());
        tegetPulse.Restart();
    }
    group->SetAlpha(0);
    // One sequence, made at the first graze and restarted from the left at every later one:
    // the same timeline as a fresh sequence, without making one per graze.
    if (tegetTween.IsActive()) {
        tegetTween.Restart();
        return;
    }
    // The y is read again at each step, so the slide changes only x.
    auto moveX = [tweens, box](float from, float to, float seconds) {
        return tweens->Value(from, to, seconds, [box](float v) {
            box->SetAnchoredPosition({v, box->anchoredPosition().y});
        });
    };
    auto fade = [tweens, group](float from, float to, float seconds) {
        return tweens->Value(from, to, seconds, [group](float v) { group->SetAlpha(v); });
    };
    // The box reaches the middle at 0.6 seconds, rests until 0.7, and leaves on the right by 1.4,
    // fading in and out on the way. From -640 it goes to 0 and then to 640. Without auto-kill the
    // finished sequence stays available for Restart.
    tegetTween = tweens->NewSequence();
    tegetTween.Insert(0, moveX(iskaKapSolPosition, 0, 0.6f).SetEase(engine::Ease::OutExpo))
        .Insert(0, fade(0, 1, 0.7f).SetEase(engine::Ease::OutCirc))
        .Insert(0.7f, moveX(0, -iskaKapSolPosition, 0.7f).SetEase(engine::Ease::InExpo))
        .Insert(0.7f, fade(1, 0, 0.7f).SetEase(engine::Ease::InCirc))
        .SetAutoKill(false)
        .SetLink(n->id());
}

// These links are used without null tests during a throw, so they have to be set. The mission
// component is left out because its uses are guarded.
void AtisController::RequireLinks(engine::LinkCheck& check) const {
    check.Require(harikaAtisCollider, "AtisController.harikaAtisCollider");
    check.Require(tegetCarpismaKod, "AtisController.tegetCarpismaKod");
    check.Require(deliksizAtisCollider, "AtisController.deliksizAtisCollider");
}

void HarikaAtisCollider::RequireLinks(engine::LinkCheck& check) const {
    check.Require(atisController, "HarikaAtisCollider.atisController");
}

void DeliksizAtisCollider::RequireLinks(engine::LinkCheck& check) const {
    check.Require(atisController, "DeliksizAtisCollider.atisController");
}

// A graze dereferences all three directly, and Awake already needs iskaKap.
void IskaCarpismaKod::RequireLinks(engine::LinkCheck& check) const {
    check.Require(tegetParticle, "IskaCarpismaKod.tegetParticle");
    check.Require(sfx_iskaAtis, "IskaCarpismaKod.sfx_iskaAtis");
    check.Require(iskaKap, "IskaCarpismaKod.iskaKap");
}
