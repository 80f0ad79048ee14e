/*
 * Sends messages through Observable and through the game events and checks who receives them, in
 * what order and how often. Observable chooses receivers by the message types their class
 * declares, while an event calls the listeners registered with it. The observers only record their
 * calls, so a test compares the record with the expected sequence. Registration and removal are
 * also tried twice, for absent receivers and in the middle of a notification.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/App.h"
#include "game/core/GameEvent.h"
#include "game/core/Observable.h"

using namespace Kivra;

namespace {

// The alias lists the message types the observer is registered for. Both overloads write to one
// vector, so a single comparison checks count and order.
struct ModeObserver : IObserver<bool> {  // IObserver<bool> is an IObserver<> too
    using ObserverMessages = Kivra::ObserverMessages<bool, void>;
    std::vector<std::string> got;
    void OnNotify(bool b) override { got.push_back(b ? "true" : "false"); }
    void OnNotify() override { got.push_back("plain"); }
};

struct PlainObserver : IObserver<> {
    using ObserverMessages = Kivra::ObserverMessages<void>;
    int calls = 0;
    void OnNotify() override { ++calls; }
};

TEST(Observable, RegistersByDeclaredMessageTypesOncePerType) {
    Observable o;
    ModeObserver mode;
    PlainObserver plain;
    o.AddObserver(&mode);
    o.AddObserver(&mode);
    o.AddObserver(&plain);
    o.Notify<bool>(true);
    o.Notify();
    EXPECT_EQ(mode.got, (std::vector<std::string>{"true", "plain"}));
    EXPECT_EQ(plain.calls, 1);
    o.Notify<int>(3);  // nobody registered: nothing happens
}

/// Removes another observer while the notification runs.
struct Remover : IObserver<> {
    using ObserverMessages = Kivra::ObserverMessages<void>;
    Observable* o = nullptr;
    PlainObserver* victim = nullptr;
    void OnNotify() override { o->RemoveObserver(victim); }
};

TEST(Observable, RemovalKeepsTheClassCacheAndChangesDuringANotifyAreSafe) {
    Observable o;
    ModeObserver a, b;
    o.AddObserver(&a);
    o.RemoveObserver(&a);
    o.RemoveObserver(&b);  // never added: harmless
    o.AddObserver(&b);     // uses the cached list of the class
    o.Notify<bool>(false);
    EXPECT_TRUE(a.got.empty());
    EXPECT_EQ(b.got, (std::vector<std::string>{"false"}));

    PlainObserver victim;
    Remover remover;
    remover.o = &o;
    remover.victim = &victim;
    // The remover is added first and so runs first. The victim is still waiting for its turn when
    // it is removed, and the pass already under way must skip it.
    o.AddObserver(&remover);
    o.AddObserver(&victim);
    o.Notify();
    EXPECT_EQ(victim.calls, 0);
}

TEST(GameEvents, BoolEventsCallListenersInOrderAndLateListenersSeeTheLastValue) {
    GameEventBool event;  // an application-lifetime asset: it outlives the scene's listeners
    // Declared after the event and therefore destroyed before it, together with the listeners that
    // point to the event.
    engine::App app(engine::AppOptions{.headless = true});
    engine::Scene& s = app.scenes().CreateScene("s");
    std::vector<std::string> calls;
    bool seenDuringRaise = true;

    auto add = [&](const std::string& name) -> GameEventBoolListener& {
        GameEventBoolListener& l = s.CreateNode(name).AddComponent<GameEventBoolListener>();
        // Kept disabled while the event and callback are set, so the later SetEnabled(true) finds
        // both in place.
        l.SetEnabled(false);
        l.gameEvent = &event;
        // The name is copied because the callback outlives the temporary string passed to add; the
        // other captures refer to locals of the test.
        l.editorEvent.AddListener([&, name](bool v) {
            calls.push_back(name + (v ? "+" : "-"));
            seenDuringRaise = event.isBoolActive;
        });
        return l;
    };
    GameEventBoolListener& first = add("first");
    GameEventBoolListener& second = add("second");
    first.SetEnabled(true);  // forwards the current false at once
    second.SetEnabled(true);
    calls.clear();
    event.Raise(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first+", "second+"}));
    // The flag changes only after the listeners have run, so a callback must use its parameter:
    // reading isBoolActive during Raise(true) still gives false.
    EXPECT_FALSE(seenDuringRaise);
    EXPECT_TRUE(event.isBoolActive);

    GameEventBoolListener& late = add("late");
    calls.clear();
    late.SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"late+"}));
    second.SetEnabled(false);
    calls.clear();
    event.Raise(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"first-", "late-"}));
}

TEST(GameEvents, PlainEventsIgnoreDoubleRegistration) {
    struct L : IGameEventListener {
        int n = 0;
        void OnEventRaised() override { ++n; }
    } l;
    GameEvent e;
    e.RegisterListener(&l);
    e.RegisterListener(&l);
    e.Raise();
    e.UnRegisterListener(&l);
    e.UnRegisterListener(&l);
    // Reaches nobody, so the count stays at the 1 from the first Raise, which the double
    // registration did not turn into 2.
    e.Raise();
    EXPECT_EQ(l.n, 1);
}

}  // namespace
