// Touches with per-frame phases, the back key, and the question "is this pointer over a
// control". The platform (or a test) feeds raw pointer and key events; once per frame, in the
// Poll stage, they become this frame's touches.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/App.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger (or the mouse, touch 0; or Space, kKeyboardTouchId) in the current frame.
/// Positions are screen pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// One per App. A touch that begins and ends between two frames is reported as Began in the
/// first frame and Ended in the next, so a quick tap is never lost. Main thread only.
class Input : public AppSystem {
  public:
    /// The finger id of a tap made with the Space key; its position lies outside the screen so
    /// that it taps the game and never a control.
    static constexpr int kKeyboardTouchId = 100;

    /// Registers the Poll-stage hook; a platform that feeds events registers its own first.
    explicit Input(App& app);
    ~Input() override;

    /// The App's input, or nullptr when none is installed.
    static Input* Current();

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// 0 ≤ i < touchCount(); touches are in the order they began.
    const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    std::span<const Touch> touches() const { return touches_; }
    /// The back key (Escape, Android back) is held.
    bool backKey() const { return backHeld_; }
    /// The back key was released since the previous frame.
    bool backKeyReleased() const { return backReleased_; }

    /// True when `screenPoint` is over a control of the interface; false without a tester.
    bool IsOverControl(Vec2 screenPoint) const { return overControl_ && overControl_(screenPoint); }
    /// The UI installs its hit test here (an empty function removes it).
    void SetControlTester(std::function<bool(Vec2)> tester) { overControl_ = std::move(tester); }

    // Raw events, from the platform or a test; they take effect at the next Advance.
    void PointerDown(int fingerId, Vec2 position);
    void PointerMove(int fingerId, Vec2 position);
    void PointerUp(int fingerId, Vec2 position);
    void PointerCancel(int fingerId);
    void BackKeyDown();
    void BackKeyUp();
    /// A Space key press: a tap (down now, up at release) on kKeyboardTouchId.
    void SpaceDown() { PointerDown(kKeyboardTouchId, {-1, -1}); }
    void SpaceUp() { PointerUp(kKeyboardTouchId, {-1, -1}); }

    /// Typing: a screen that takes text asks for it (the platform then delivers typed text and
    /// shows the on-screen keyboard where there is one) and gives it back when it closes.
    void SetTextInputWanted(bool on) { textWanted_ = on; }
    bool textInputWanted() const { return textWanted_; }
    /// Raw typing events (UTF-8 text, a backspace, Enter); kept only while text is wanted.
    void TypeText(std::string_view utf8);
    void TextBackspace();
    void TextSubmit();
    /// This frame's typing: the text typed, how many backspaces, whether Enter was pressed.
    const std::string& typedText() const { return typed_; }
    int textBackspaces() const { return backspaces_; }
    bool textSubmitted() const { return submitted_; }

    /// Turns the events since the last call into this frame's touches (the Poll hook).
    void Advance();

    enum class EventKind : std::uint8_t { Down, Move, Up, Cancel, BackDown, BackUp };
    /// A raw event as fed in.
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };
    /// Called at the start of each Advance, before the events are taken: a replay feeds the
    /// events of the frame here, so they act exactly where a person's would. Empty: none.
    void SetFeeder(std::function<void()> feeder) { feeder_ = std::move(feeder); }
    /// Called with every event an Advance takes, in order (a recording). Empty: none.
    void SetRecorder(std::function<void(const Event&)> recorder) {
        recorder_ = std::move(recorder);
    }

  private:
    struct Tracked {
        int fingerId;
        Vec2 position;
        Vec2 reported;       // position at the last frame
        bool began = false;  // Began was reported
        bool up = false;
        bool canceled = false;
        bool gone = false;  // Ended or Canceled was reported
    };
    Tracked* FindLive(int fingerId);

    App& app_;
    HookId hook_ = 0;
    std::vector<Event> events_;
    std::vector<Tracked> tracked_;
    std::vector<Touch> touches_;
    bool backHeld_ = false;
    bool backReleased_ = false;
    std::function<bool(Vec2)> overControl_;
    std::function<void()> feeder_;
    std::function<void(const Event&)> recorder_;
    bool textWanted_ = false;
    std::string pendingTyped_, typed_;
    int pendingBackspaces_ = 0, backspaces_ = 0;
    bool pendingSubmit_ = false, submitted_ = false;
};

}  // namespace engine
