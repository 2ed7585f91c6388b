/*
 * Checks delayed calls and coroutine routines by running a headless runtime a counted number of
 * frames. A call waits in game time unless it asks for unscaled time, runs in due order, and is
 * dropped when its owner goes; a routine is resumed by later frames until it finishes, its object
 * goes inactive or is destroyed, or its owner's routines are stopped. A frame lasts 0.02 s, so
 * delays translate directly into frame counts. The fixture loads a scene with one recorder, whose
 * pings are read back from the shared journal.
 */
#include "engine/scene/Routine.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Delayed : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        test::journal().clear();
        headless.load([this](engine::Scene& s) {
            recorder = s.createObject("R").addComponent<test::Recorder>();
            recorder->label = "r";
        });
        // Loading the scene may itself write to the journal, so it is cleared again to leave only
        // what the test causes.
        test::journal().clear();
    }
    std::vector<std::string> pings() { return test::entries("r:ping"); }
    test::Headless headless;
    // Owned by the scene, so it dangles once a test destroys its object; pings() reads only the
    // journal and stays usable after that.
    test::Recorder* recorder = nullptr;
};

TEST_F(Delayed, GameTimeCallsWaitWhileTheClockIsFrozenButUnscaledOnesRun) {
    headless.runtime().clock().setTimeScale(0.0f);
    recorder->invoke("ping", 0.05f);
    auto& scheduler = headless.runtime().scheduler();
    int unscaledRuns = 0;
    scheduler.after(0.05f, recorder, [&] { ++unscaledRuns; }, /*unscaled=*/true);
    // Ten frames are 0.2 s of real time, well past the 0.05 s delay, so only the frozen clock can
    // be holding the ping back.
    headless.frames(10);
    EXPECT_THAT(pings(), IsEmpty());
    EXPECT_EQ(unscaledRuns, 1);

    // The end-of-mission freeze: 0.001 is slow but not stopped.
    headless.runtime().clock().setTimeScale(0.001f);
    headless.frames(2400); // 48 s real, 0.048 s game
    EXPECT_THAT(pings(), IsEmpty());
    // These frames add 4 s real and 0.004 s game, which makes 0.052 s in all and passes the 0.05 s
    // delay. The ten frozen frames added nothing.
    headless.frames(200);
    EXPECT_EQ(pings().size(), 1u);
}

TEST_F(Delayed, CallsRunInDueOrderAndCallsMadeWhileRunningWaitForTheNextFrame) {
    auto& scheduler = headless.runtime().scheduler();
    std::vector<std::string> order;
    scheduler.after(0.04f, recorder, [&] { order.push_back("late"); });
    scheduler.after(0.0f, recorder, [&] {
        order.push_back("now");
        scheduler.after(0.0f, recorder, [&] { order.push_back("chained"); });
    });
    scheduler.after(0.0f, recorder, [&] { order.push_back("now2"); });
    // Calls that are due together run in the order they were added. The chained call is due at
    // once too, but it was made during this frame's run and has to wait. In the next frame it
    // comes before "late", being due at 0.02 s against 0.04 s.
    headless.frames(1);
    EXPECT_THAT(order, ElementsAre("now", "now2"));
    headless.frames(1);
    EXPECT_THAT(order, ElementsAre("now", "now2", "chained", "late"));
}

TEST_F(Delayed, ACallMadeWhileRunningDoesNotHoldBackACallThatIsDueNow) {
    // Five frames of 0.02 s add up to a hair under 0.1 s; the 0.1 s call is due in the fifth
    // frame all the same, even when a call run just before it chains one with no delay.
    auto& scheduler = headless.runtime().scheduler();
    std::vector<std::string> order;
    scheduler.after(0.1f, recorder, [&] { order.push_back("fuse"); });
    scheduler.after(0.09f, recorder, [&] {
        order.push_back("spark");
        scheduler.after(0.0f, recorder, [&] { order.push_back("chained"); });
    });
    // The spark is not due at 0.08 s in frame four, so it runs in frame five and chains a call due
    // a hair under 0.1 s. That sorts ahead of the fuse, so a loop that stopped at the first call
    // it must leave for later would miss the fuse.
    headless.frames(5);
    EXPECT_THAT(order, ElementsAre("spark", "fuse"));
    headless.frames(1);
    EXPECT_THAT(order, ElementsAre("spark", "fuse", "chained"));
}

TEST_F(Delayed, ACallGivenNoOwnerRunsLikeAnUnownedOne) {
    auto& scheduler = headless.runtime().scheduler();
    int runs = 0;
    // A null owner and an empty Ref both mean that there was never an owner. They must not be
    // mistaken for an owner that has died, whose calls are dropped.
    scheduler.after(0.0f, nullptr, [&] { ++runs; });
    scheduler.after(0.0f, engine::Ref<engine::Component>{}, [&] { ++runs; }, /*unscaled=*/true);
    headless.frames(1);
    EXPECT_EQ(runs, 2);
}

TEST_F(Delayed, CallsAreDroppedWithTheirTargetAndUnknownOperationsAreRefused) {
    recorder->invoke("ping", 0.04f);
    EXPECT_FALSE(headless.runtime().scheduler().invoke(*recorder, "noSuchOperation", 0.0f));
    EXPECT_EQ(headless.log().count("noSuchOperation"), 1);
    headless.scene().destroy(recorder->object());
    // Three frames are 0.06 s, enough for the 0.04 s ping to have run had its target lived. The
    // empty queue checked below also shows that the refused operation left nothing behind.
    headless.frames(3);
    EXPECT_THAT(pings(), IsEmpty());
    EXPECT_EQ(headless.runtime().scheduler().pendingCalls(), 0u);
}

class Walker : public engine::Component {
public:
    std::vector<std::string> steps;
    bool gate = false;
    // The body uses this after each wait, so it may be resumed only while the component is alive.
    engine::Routine walk() {
        steps.push_back("start f" + std::to_string(time().frameCount()));
        co_await engine::nextFrame();
        steps.push_back("next f" + std::to_string(time().frameCount()));
        co_await engine::waitSeconds(0.1f);
        steps.push_back("seconds f" + std::to_string(time().frameCount()));
        co_await engine::waitUntil([this] { return gate; });
        steps.push_back("gate f" + std::to_string(time().frameCount()));
    }
};

TEST_F(Delayed, RoutinesWaitForFramesSecondsAndConditions) {
    headless.frames(1); // frame 1 done
    auto* w = headless.scene().createObject("W").addComponent<Walker>();
    // Starting runs the body up to its first wait straight away, which is why the first step
    // carries frame 1 and needs no further frame.
    w->startRoutine(w->walk());
    EXPECT_THAT(w->steps, ElementsAre("start f1"));
    headless.frames(1);
    EXPECT_THAT(w->steps, ElementsAre("start f1", "next f2"));
    headless.frames(5); // frames 3..7: 0.1 s after frame 2 is frame 7
    EXPECT_EQ(w->steps.back(), "seconds f7");
    headless.frames(3);
    w->gate = true;
    // Three frames with the gate shut lead from frame 7 to frame 10. The condition is tested again
    // in frame 11, the first one after the gate opens.
    headless.frames(1);
    EXPECT_EQ(w->steps.back(), "gate f11");
    EXPECT_EQ(headless.runtime().scheduler().runningRoutines(), 0u);
}

TEST_F(Delayed, RoutinesStopForGoodWhenTheirObjectIsDeactivatedOrDestroyed) {
    auto& a = headless.scene().createObject("A");
    auto* wa = a.addComponent<Walker>();
    wa->startRoutine(wa->walk());
    auto& b = headless.scene().createObject("B");
    auto* wb = b.addComponent<Walker>();
    wb->startRoutine(wb->walk());
    // Deactivating ends the routine instead of pausing it: A is active again for ten frames and
    // still shows only its first step. wb is not read after this point, because its component goes
    // with B.
    a.setActive(false);
    headless.scene().destroy(b);
    headless.frames(1);
    a.setActive(true);
    headless.frames(10);
    EXPECT_THAT(wa->steps, ElementsAre("start f0"));
    EXPECT_EQ(headless.runtime().scheduler().runningRoutines(), 0u);
}

/// Gives up its own routines part way through, as a behaviour that restarts its routines does.
class Quitter : public engine::Component {
public:
    std::vector<std::string> steps;
    engine::Routine run(bool quitAtOnce) {
        steps.push_back("start");
        // The routine is still executing here, and a coroutine can be destroyed only while it is
        // suspended. The body therefore runs on to its next co_await, and the stop has to hold
        // from there. With quitAtOnce this happens inside startRoutine, before the first wait.
        if (quitAtOnce) runtime().scheduler().stopRoutines(*this);
        co_await engine::nextFrame();
        steps.push_back("resumed");
        runtime().scheduler().stopRoutines(*this);
        co_await engine::nextFrame();
        steps.push_back("after stop");
    }
};

TEST_F(Delayed, ARoutineThatStopsItsOwnersRoutinesStopsToo) {
    for (bool quitAtOnce : {false, true}) {
        SCOPED_TRACE(quitAtOnce ? "stopped before its first wait" : "stopped after a wait");
        auto* q = headless.scene().createObject("Q").addComponent<Quitter>();
        q->startRoutine(q->run(quitAtOnce));
        headless.frames(4);
        if (quitAtOnce) EXPECT_THAT(q->steps, ElementsAre("start"));
        else EXPECT_THAT(q->steps, ElementsAre("start", "resumed"));
        EXPECT_EQ(headless.runtime().scheduler().runningRoutines(), 0u);
    }
}

} // namespace
