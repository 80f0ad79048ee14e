// Contract checks: a broken one stops the process with the place, the condition and the fix;
// a kept one costs one evaluation of its condition and nothing else. Then the engine's own
// contracts, each broken on purpose in a child process.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Assert.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// The App keeps no thread of its own, but the test binary may: re-run the test in a fresh
// process for each death instead of forking a threaded one.
class ContractDeathTest : public ::testing::Test {
  protected:
    // A skip in SetUp also keeps the test body from running, so a build without the checks never
    // waits for a death that cannot come.
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (!kAssertsEnabled) GTEST_SKIP() << "contract checks are off in this build";
    }
};

TEST_F(ContractDeathTest, AFailedCheckStopsTheProcessNamingThePlaceTheConditionAndTheFix) {
    const int planets = 1;
    // The number of the line right below, where the check sits. Keep the two lines together, or
    // the expected place will be wrong.
    const int line = __LINE__ + 1;
    auto fail = [&] { YORUNGE_ASSERT(planets == 2, "field has ", planets, " planet: add one"); };
    // A regular expression: the part before tests/ accepts whatever folder the compiler put in
    // front of the path, and the dot of .cpp is escaped to match only a dot.
    const std::string expected =
        "assertion failed: [^\n]*tests/engine/core/AssertTest\\.cpp:" + std::to_string(line) +
        ": planets == 2\n  field has 1 planet: add one\n";
    EXPECT_DEATH(fail(), expected);
    EXPECT_DEATH(YORUNGE_FAIL("no scene named ", "'menu'"), "unreachable\n  no scene named 'menu'");
}

TEST(Contract, AKeptCheckEvaluatesItsConditionOnceAndItsMessageNever) {
    int conditions = 0;
    int messages = 0;
    auto message = [&] {
        ++messages;
        return "unused";
    };
    YORUNGE_ASSERT(++conditions == 1, message());
    // With checks off the condition is not evaluated at all, so code must not depend on a side
    // effect inside YORUNGE_ASSERT.
    EXPECT_EQ(conditions, kAssertsEnabled ? 1 : 0);
    EXPECT_EQ(messages, 0);
}

struct Owner : Component {};

// Never finishes by itself, so the routine is certain to be still running when its owner's state
// is checked.
Routine Forever() {
    for (;;) co_await NextFrame();
}

AppOptions Headless() {
    return AppOptions{.headless = true};
}

// One row per contract. The name becomes part of the test's name, so it may hold only letters and
// digits. The message is used as a regular expression, which is why the parentheses in one of them
// are escaped.
struct BrokenContract {
    const char* name;
    std::function<void()> breakIt;
    const char* message;  // a part of what the failure must say
};

const BrokenContract kBroken[] = {
    {"SlotMapFreeOfALiveSlot",
     [] {
         // The first insert takes slot 0. Its key was never retired, so the value is still live
         // when Free is called.
         SlotMap<int> map;
         map.Free(map.Insert(7).index);
     },
     "Free of slot 0, which still holds a live value: Retire its key first"},
    {"CurrentWithNoApp", [] { App::Current(); }, "App::Current\\(\\) with no App"},
    {"OlderAppDestroyedFirst",
     [] {
         // The older App sits in a unique_ptr so that it can be destroyed early; as plain locals
         // the two would go in the right order, newest first.
         auto older = std::make_unique<App>(Headless());
         App newer(Headless());
         older.reset();
     },
     "destroy the newest first"},
    {"FrameRunFromInsideAFrame",
     [] {
         App app(Headless());
         // The hook runs as a stage of the outer RunFrame, so its own call starts a second frame
         // inside the first.
         app.AddHook(Stage::FrameHooks, [&app] { app.RunFrame(); });
         app.RunFrame();
     },
     "the frame is not re-entrant"},
    {"SecondSystemOfOneType",
     [] {
         App app(Headless());
         TweenManager::Install(app);
         TweenManager::Install(app);
     },
     "Install each system once per App"},
    {"RoutineOfADisabledComponent",
     [] {
         App app(Headless());
         Owner& owner = app.scenes().CreateScene("s").CreateNode("hud").AddComponent<Owner>();
         app.RunFrame();
         // The owner is disabled before the routine is started for it, which leaves an endless
         // routine with an owner that is not enabled. The node's name, hud, is what the message
         // must quote.
         owner.SetEnabled(false);
         app.routines().Start(Forever(), &owner);
         app.RunFrame();
         app.CheckEndOfFrame();
     },
     "of 'hud' runs while its component is not active and enabled"},
    {"TweenOfADestroyedTargetThatIsNotBoundToIt",
     [] {
         App app(Headless());
         TweenManager& tweens = TweenManager::Install(app);
         Node& node = app.scenes().CreateScene("s").CreateNode("coin");
         float x = 0;
         // SetTarget only tells the tween which node it belongs to; it does not tie the tween's
         // life to the node. Destroying the node therefore leaves the tween behind.
         tweens.To<float>([&x] { return x; }, [&x](float v) { x = v; }, 1, 10).SetTarget(node.id());
         node.Destroy();
         app.RunFrame();
         app.CheckEndOfFrame();
     },
     "outlives it and will write into it: bind the tween to its target"},
};

class BrokenEngineContract : public ContractDeathTest,
                             public ::testing::WithParamInterface<BrokenContract> {};

// The breaking function runs inside EXPECT_DEATH, thus in the child process, and the test process
// itself goes on to the next row.
TEST_P(BrokenEngineContract, StopsTheProcessWithItsFix) {
    EXPECT_DEATH(GetParam().breakIt(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Engine, BrokenEngineContract, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContractDeathTest, ASlotFreedTwiceStopsADebugBuild) {
    if (!kDebugChecksEnabled) GTEST_SKIP() << "a Debug-build check";
    SlotMap<int> map;
    const SlotKey key = map.Insert(1);
    map.Retire(key);
    // The first Free is legal because the key was retired before it. Only the second one, inside
    // EXPECT_DEATH, breaks the contract.
    map.Free(key.index);
    EXPECT_DEATH(map.Free(key.index), "Free of slot 0 twice");
}

}  // namespace
}  // namespace engine
