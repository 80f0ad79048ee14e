/*
 * Collects raw pointer, key and typing events and turns them into one frame's state in Advance,
 * which the constructor hooks to the Poll stage. Pointer events update tracked_, which remembers
 * each press and what was last reported about it; touches_ is then rebuilt from it with phases and
 * deltas. An ended press is dropped at the start of the Advance after the one that reported its
 * end.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

Input::Input(App& app) : app_(app) {
    events_.reserve(64);
    tracked_.reserve(16);
    touches_.reserve(16);
    hook_ = app_.AddHook(Stage::Poll, [this] { Advance(); });
}

Input::~Input() {
    // The hook captures this, so it must not outlive the object.
    app_.RemoveHook(hook_);
}

Input* Input::Current() {
    App* app = App::TryCurrent();
    return app ? app->GetSystem<Input>() : nullptr;
}

void Input::PointerDown(int id, Vec2 p) {
    events_.push_back({EventKind::Down, id, p});
}
void Input::PointerMove(int id, Vec2 p) {
    events_.push_back({EventKind::Move, id, p});
}
void Input::PointerUp(int id, Vec2 p) {
    events_.push_back({EventKind::Up, id, p});
}
void Input::PointerCancel(int id) {
    events_.push_back({EventKind::Cancel, id, {}});
}
void Input::BackKeyDown() {
    events_.push_back({EventKind::BackDown, 0, {}});
}
void Input::BackKeyUp() {
    events_.push_back({EventKind::BackUp, 0, {}});
}

// An ended press stays in tracked_ until it is reported, so it is skipped here. Moves and releases
// without a live press find nothing and are ignored.
Input::Tracked* Input::FindLive(int id) {
    for (Tracked& t : tracked_)
        if (t.fingerId == id && !t.up && !t.canceled) return &t;
    return nullptr;
}

void Input::TypeText(std::string_view utf8) {
    if (textWanted_) pendingTyped_.append(utf8);
}
void Input::TextBackspace() {
    if (textWanted_) ++pendingBackspaces_;
}
void Input::TextSubmit() {
    if (textWanted_) pendingSubmit_ = true;
}

void Input::Advance() {
    // Touches whose end was reported last frame are gone now.
    std::erase_if(tracked_, [](const Tracked& t) { return t.gone; });
    backReleased_ = false;
    // Swapping, then clearing, publishes the new text, drops last frame's and reuses both buffers.
    typed_.swap(pendingTyped_);
    pendingTyped_.clear();
    backspaces_ = std::exchange(pendingBackspaces_, 0);
    submitted_ = std::exchange(pendingSubmit_, false);

    // The feeder appends to events_, so it has to run before the loop holds references into that
    // vector.
    if (feeder_) feeder_();
    for (const Event& e : events_) {
        if (recorder_) recorder_(e);
        switch (e.kind) {
            case EventKind::Down:
                // A second press of the same finger ends the first one.
                if (Tracked* t = FindLive(e.fingerId)) t->up = true;
                tracked_.push_back({e.fingerId, e.position, e.position});
                break;
            case EventKind::Move:
                if (Tracked* t = FindLive(e.fingerId)) t->position = e.position;
                break;
            case EventKind::Up:
                if (Tracked* t = FindLive(e.fingerId)) {
                    t->position = e.position;
                    t->up = true;
                }
                break;
            case EventKind::Cancel:
                if (Tracked* t = FindLive(e.fingerId)) t->canceled = true;
                break;
            case EventKind::BackDown:
                backHeld_ = true;
                break;
            case EventKind::BackUp:
                // A press and release within one frame still count as released, though backHeld_
                // ends false.
                if (backHeld_) backReleased_ = true;
                backHeld_ = false;
                break;
        }
    }
    events_.clear();

    touches_.clear();
    for (Tracked& t : tracked_) {
        Touch touch{t.fingerId, t.position, t.position - t.reported, TouchPhase::Stationary};
        if (!t.began) {
            // Even a touch that already ended is first reported as begun.
            t.began = true;
            // A press at x 10 that moved to 14 before this frame begins at 14 with no delta;
            // moving to 15 next reports 1.
            touch.deltaPosition = {};
            touch.phase = TouchPhase::Began;
        } else if (t.canceled) {
            touch.phase = TouchPhase::Canceled;
            t.gone = true;
        } else if (t.up) {
            touch.phase = TouchPhase::Ended;
            t.gone = true;
        } else if (!(t.position == t.reported)) {
            touch.phase = TouchPhase::Moved;
        }
        t.reported = t.position;
        touches_.push_back(touch);
    }
}

}  // namespace engine
