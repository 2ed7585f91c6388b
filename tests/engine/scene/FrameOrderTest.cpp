/*
 * Pins down the order in which component callbacks and system hooks run within a frame, and how
 * many physics steps a frame takes. Tests fill a scene with journaling components, advance the
 * headless runtime frame by frame and compare the shared journal with an exact list. The journal
 * outlives a single test, so set-up empties it, and tests empty it again before a frame they want
 * to see alone.
 */
#include "tests/engine/scene/Recorder.h"
#include "tests/support/Headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

namespace {

class FrameOrder : public testing::Test {
protected:
    void SetUp() override {
        test::registerTestComponents();
        test::journal().clear();
        // Added before any scene is loaded, so that the system also hears the scene start.
        headless.runtime().addSystem(std::make_unique<test::RecordingSystem>());
    }
    test::Headless headless;
};

TEST_F(FrameOrder, OneFrameRunsEveryStepInTheDocumentedOrder) {
    headless.load([](engine::Scene& s) {
        auto* r = s.createObject("A").addComponent<test::Recorder>();
        r->label = "a";
        // A zero delay does not mean at once: the ping shows up after the frame callback of the
        // first frame, and the second frame shows it was a one-off.
        r->invoke("ping", 0.0f);
    });
    EXPECT_THAT(test::journal(), ElementsAre("a:create", "a:enable", "sys:started test"));

    test::journal().clear();
    headless.frames(1);
    // First updates run before the physics steps, so a component's first step sees it started.
    EXPECT_THAT(test::journal(), ElementsAre("sys:begin", "a:first", "a:physics", "sys:physics", "a:frame", "a:ping",
                                             "sys:render", "a:gui", "sys:present", "sys:end"));
    test::journal().clear();
    headless.frames(1);
    EXPECT_THAT(test::journal(), ElementsAre("sys:begin", "a:physics", "sys:physics", "a:frame", "sys:render", "a:gui",
                                             "sys:present", "sys:end"));
}

// A component made during the frame callbacks starts in the next frame, before that frame's
// physics step, and never gets a frame callback before its first update.
class Spawner : public engine::Component {
public:
    // The guard matters because this callback runs in the second frame as well, where another B
    // would add its own create and enable entries to the list the test checks.
    void onFrame() override {
        if (done) return;
        done = true;
        engine::SceneObject& b = object().scene().createObject("B");
        // Inactive while the label is set, so that the create and enable entries carry "b" and not
        // the default "r", which the "b:" filter would drop.
        b.setActive(false);
        b.addComponent<test::Recorder>()->label = "b";
        b.setActive(true);
    }
    bool done = false;
};

TEST_F(FrameOrder, ComponentsMadeDuringAFrameStartInTheNextOne) {
    headless.load([](engine::Scene& s) { s.createObject("Spawner").addComponent<Spawner>(); });
    test::journal().clear();
    headless.frames(1);
    EXPECT_THAT(test::entries("b:"), ElementsAre("b:create", "b:enable"));
    test::journal().clear();
    headless.frames(1);
    EXPECT_THAT(test::entries("b:"), ElementsAre("b:first", "b:physics", "b:frame", "b:gui"));
}

TEST_F(FrameOrder, PhysicsStepsFollowTheAccumulatedGameTime) {
    struct Case {
        float frameTime, step, timeScale;
        std::vector<int> stepsPerFrame;
    };
    // Unused game time carries over to the next frame. With 0.05 s frames and 0.02 s steps, the
    // first frame takes 2 steps and keeps 0.01 s, so the second has 0.06 s and takes 3. In the
    // stall case a third of a second holds 16 steps with about 0.013 s left over, which lifts the
    // next two frames to 17.
    const Case cases[] = {
        {0.02f, 0.02f, 1.0f, {1, 1, 1, 1}},
        {0.05f, 0.02f, 1.0f, {2, 3, 2, 3}},
        {0.01f, 0.02f, 1.0f, {0, 1, 0, 1}},
        {0.02f, 0.02f, 0.0f, {0, 0, 0, 0}},
        {0.02f, 0.02f, 0.5f, {0, 1, 0, 1}},
        // Bullet time: a slowed clock with a shortened step keeps stepping every frame.
        {0.02f, 0.0002f, 0.01f, {1, 1, 1, 1}},
        // A stall is clamped to a third of a second of game time.
        {2.0f, 0.02f, 1.0f, {16, 17, 17, 16}},
    };
    for (const Case& c : cases) {
        // Each case needs its own runtime, because frame time and step length are set at
        // construction and a leftover from another case would shift the counts.
        test::Headless h({.seed = 1, .frameTime = c.frameTime, .physicsStep = c.step});
        h.runtime().clock().setTimeScale(c.timeScale);
        int steps = 0;
        struct Counter : engine::System {
            int* n;
            explicit Counter(int* out) : n(out) {}
            void physicsStep(engine::Runtime&, float) override { ++*n; }
        };
        h.runtime().addSystem(std::make_unique<Counter>(&steps));
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            // Reset before each frame, so the counter, which writes through its pointer to this
            // variable, gives steps per frame and not a running total.
            steps = 0;
            h.frames(1);
            seen.push_back(steps);
        }
        EXPECT_EQ(seen, c.stepsPerFrame) << "frame " << c.frameTime << " step " << c.step << " scale " << c.timeScale;
    }
}

TEST_F(FrameOrder, DeltaIsThePhysicsStepDuringPhysicsCallbacks) {
    struct Probe : engine::Component {
        // No delta in this test is negative, so a callback that failed to run leaves -1 and fails
        // the check.
        float inStep = -1, inFrame = -1;
        void onPhysicsStep() override { inStep = time().delta(); }
        void onFrame() override { inFrame = time().delta(); }
    };
    test::Headless h({.seed = 1, .frameTime = 0.05f, .physicsStep = 0.01f});
    Probe* p = nullptr;
    h.load([&](engine::Scene& s) { p = s.createObject("P").addComponent<Probe>(); });
    h.frames(2);
    EXPECT_FLOAT_EQ(p->inStep, 0.01f);
    // The frame callback comes after the physics steps, so this also shows that the delta is back
    // to the whole frame's 0.05 s once the 0.01 s steps are over.
    EXPECT_FLOAT_EQ(p->inFrame, 0.05f);
}

} // namespace
