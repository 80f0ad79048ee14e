/*
 * Plays by feeding synthetic touches into engine::Input, with at most one press or release per
 * frame. Update sends an owed release first, then handles the main menu, then the turning
 * character. During a turn waitFrames_ carries the state: -1 means the line is still being tested,
 * a positive value counts down, and 0 means tap now. YolAcik makes that test from the character's
 * pose and the obstacles of both planets.
 */
#include "game/layout/AutoPlayBot.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/gameplay/DaireController.h"
#include "game/gameplay/GezegenKod.h"
#include "game/gameplay/Hareket.h"
#include "game/gameplay/Manager.h"
#include "game/layout/AlanAyarlari.h"
#include "game/state/GameManager.h"

namespace A = AlanAyarlari;

namespace yorunge {
namespace {

/// Distance from `q` to the segment from `a` along `dir` for `length` units.
float SegmentDistance(engine::Vec2 a, engine::Vec2 dir, float length, engine::Vec2 q) {
    // The projection is a distance only if `dir` has unit length. Clamping keeps the nearest point
    // on the segment: with length 3, a point 5 units ahead is measured from the end at 3.
    float t = engine::Vec2::Dot(q - a, dir);
    t = t < 0 ? 0 : (t > length ? length : t);
    return (a + dir * t - q).Length();
}

bool Blocked(const GezegenKod& planet, engine::Vec2 from, engine::Vec2 dir, float length) {
    constexpr float margin = 0.26f;  // half the character's width, and a little more
    for (int i = 0; i < planet.aktifTopEngelSayi(); ++i) {
        const engine::Node* ball = planet.topEngel(i);
        if (ball && ball->activeInHierarchy() &&
            SegmentDistance(from, dir, length, ball->position().xy()) < A::kTopEngelYaricap + margin)
            return true;
    }
    // Arcs are tested at their collider points, moved to world space. These already lie on the
    // obstacle, so only the margin applies, while a ball's centre needs its radius added.
    for (int i = 0; i < planet.aktifYayEngelSayi(); ++i) {
        const engine::Node* arc = planet.yayEngel(i);
        if (!arc || !arc->activeInHierarchy()) continue;
        if (auto* edge = arc->GetComponent<engine::EdgeCollider>())
            for (engine::Vec2 p : edge->points())
                if (SegmentDistance(from, dir, length, arc->TransformPoint(p)) < margin) return true;
    }
    return false;
}

}  // namespace

bool AutoPlayBot::YolAcik(const Hareket& player, const GezegenKod& from, const GezegenKod& target) {
    const engine::Vec2 dir = player.node().up();
    const engine::Vec2 start = player.node().position().xy() + dir * A::kKarakterOrta;
    const engine::Vec2 centre = target.node().position().xy();
    const float t = engine::Vec2::Dot(centre - start, dir);
    if (t <= 0) return false;
    // Perpendicular miss distance of the line from the target's centre, by Pythagoras; the max
    // keeps a rounding error from putting a negative number under the root.
    const float off = std::sqrt(std::max(0.0f, (centre - start).SqrLength() - t * t));
    if (off > A::kGezegenYaricap - 0.1f) return false;
    // Steps back from the closest approach to where the line enters the circle. Were the radius 1,
    // t = 5 and off = 0.6 would give 5 - 0.8 = 4.2.
    const float reach = t - std::sqrt(std::max(0.0f, A::kGezegenYaricap * A::kGezegenYaricap - off * off));
    return !Blocked(from, start, dir, reach) && !Blocked(target, start, dir, reach);
}

void AutoPlayBot::Awake() {
    const engine::AppOptions& o = engine::App::Current().options();
    rng_.Seed(o.seed ^ 0xB07B07B07ull);
}

void AutoPlayBot::Tap(engine::Vec2 screenPoint) {
    if (engine::Input* input = engine::Input::Current()) {
        input->PointerDown(0, screenPoint);
        releasePending_ = true;
    }
}

void AutoPlayBot::Update() {
    engine::Input* input = engine::Input::Current();
    if (!input) return;
    // Runs before the state checks, so a press is released even if the tap has changed the menu or
    // player state.
    if (releasePending_) {
        input->PointerUp(0, input->touchCount() > 0 ? input->GetTouch(0).position : engine::Vec2{});
        releasePending_ = false;
        return;
    }
    GameManager* gm = GameManager::instance();
    Manager* m = Manager::instance;
    if (!gm || !m || !m->player || !m->daireController) return;
    engine::Camera* cam = engine::Camera::Main();
    const engine::Vec2 middle = cam ? cam->WorldToScreen(cam->node().position().xy()) : engine::Vec2{100, 100};
    if (gm->menuState == MenuState::MainMenu) {
        if (++menuCooldown_ > 20) {
            menuCooldown_ = 0;
            Tap(middle);
        }
        return;
    }
    Hareket& player = *m->player;
    // Leaving the turning state drops a running delay, so it cannot fire a tap on a later turn.
    if (gm->menuState != MenuState::Game || !player.node().activeInHierarchy() ||
        player.playerState != Hareket::PlayerState::Donuyor) {
        waitFrames_ = -1;
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    // The line is not tested again after the draw. A drawn 2 counts down over two frames and taps
    // on the third; a drawn 0 taps on the next frame.
    if (waitFrames_ == 0) {
        waitFrames_ = -1;
        Tap(middle);
        return;
    }
    DaireController& field = *m->daireController;
    const GezegenKod* from = field.daireList[field.daireList.CurrentItemIndex()].gezegenKod;
    const GezegenKod* target = field.daireList.NextCurrentItem().gezegenKod;
    if (from && target && YolAcik(player, *from, *target)) waitFrames_ = rng_.Range(0, maxDelayFrames + 1);
}

void InstallAutoPlay(engine::App& app) {
    engine::Node& n = app.scenes().PersistentScene().CreateNode("AutoPlayBot");
    n.AddComponent<AutoPlayBot>();
}

}  // namespace yorunge
