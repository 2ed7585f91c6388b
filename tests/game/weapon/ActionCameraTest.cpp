/*
 * Checks the action camera: picking a style, slowing the clock, taking the view from the other
 * cameras, easing its position, and avoiding walls and ground. Each test builds an ActionRig, runs
 * at least a frame where start-up matters, calls the camera and then steps frames, because many
 * calls only set targets that the following frames approach. Durations count in real time, and
 * sixteen frames make one second. The clock tests also share the static initialFixedTimeStep,
 * which outlives a single scene.
 */
#include "engine/core/Log.h"
#include "tests/game/weapon/ActionRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace action_test {
namespace {

using game::weapon::AS_ActionCamera;
using game::weapon::AS_ActionPreset;

// --- choosing the style ----------------------------------------------------------------------

TEST(ActionCameraPresets, AFixedIndexAlwaysGivesThatStyleOtherwiseEveryStyleTurnsUp) {
    struct Case {
        const char* label;
        bool random;
        int index;
        bool fixed;
    };
    // Valid indices run from 0 to 4, so 5 is the first one past the end. In the last row the index
    // is valid but the random flag outranks it.
    const Case cases[] = {
        {"fixed second", false, 1, true},
        {"index below range", false, -1, false},
        {"index past the end", false, 5, false},
        {"random despite an index", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ActionRig rig;
        rig.cam->RandomIndex = c.random;
        rig.cam->PresetIndex = c.index;
        std::set<const AS_ActionPreset*> seen;
        // Addresses are collected, so the set's size is the number of different styles returned.
        for (int i = 0; i < 60; ++i) seen.insert(rig.cam->GetPresets());
        if (c.fixed) {
            EXPECT_EQ(seen, std::set<const AS_ActionPreset*>{&rig.style(Style::FastHit)});
        } else {
            // A fair draw misses one of the five in 60 tries less than once in 100,000 runs, since
            // 5 x 0.8^60 is about 0.000008.
            EXPECT_EQ(seen.size(), 5u) << "60 uniform draws over five styles miss one";
        }
    }
}

TEST(ActionCameraPresets, TheFixedChoiceStillDrawsSoTheRandomSequenceIsTheSame) {
    ActionRig fixed;
    ActionRig random;
    fixed.cam->RandomIndex = false;
    fixed.cam->PresetIndex = 2;
    for (int i = 0; i < 7; ++i) {
        fixed.cam->GetPresets();
        random.cam->GetPresets();
    }
    // Equal next numbers mean both generators stand at the same place. Had the fixed choice
    // skipped its draws, its generator would be seven numbers behind.
    EXPECT_EQ(fixed.h.runtime().random().nextU32(), random.h.runtime().random().nextU32());

    fixed.cam->ActionPresets.clear();
    // An empty list yields null, so callers have to check the result.
    EXPECT_EQ(fixed.cam->GetPresets(), nullptr);
}

// --- the clock -------------------------------------------------------------------------------

TEST(ActionCameraClock, SlowmotionStartsATimerTheNowFormSetsTheScaleAndOnceLeavesARunningTimer) {
    ActionRig rig;
    // Moves real time away from its starting point, so the recorded start is distinct from a zero
    // field.
    rig.frames(4);
    AS_ActionCamera& cam = *rig.cam;
    const float start = rig.realTime();

    cam.Slowmotion(0.3f, 4.0f);
    EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.3f);
    EXPECT_TRUE(cam.timeSetByASK);
    EXPECT_FLOAT_EQ(cam.SlowTimeDuration, 4.0f);
    EXPECT_FLOAT_EQ(cam.slowtimeTemp, start);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f) << "the plain form leaves the easing to the frames";

    // Real time moves on here; a timer restarted by the next call would show a later start.
    rig.frames(3);
    cam.SlowmotionOnce(0.3f, 9.0f);
    EXPECT_FLOAT_EQ(cam.slowtimeTemp, start) << "same target: the running timer stays";
    EXPECT_FLOAT_EQ(cam.SlowTimeDuration, 4.0f);
    // A different target counts as a new request and replaces start, duration and target together.
    cam.SlowmotionOnce(0.2f, 9.0f);
    EXPECT_FLOAT_EQ(cam.slowtimeTemp, rig.realTime());
    EXPECT_FLOAT_EQ(cam.SlowTimeDuration, 9.0f);
    EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.2f);

    cam.SlowmotionNow(0.05f, 1.0f);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.05f);
    // TimeSet changes just the target and leaves the clock at 0.05, while TimeSetNow below changes
    // both.
    cam.TimeSet(0.7f);
    EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.7f);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.05f);
    cam.TimeSetNow(0.6f);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.6f);
    EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.6f);
}

TEST(ActionCameraClock, TheScaleHalvesItsGapEachFrameThePhysicsStepFollowsAndBothComeBackWhenTheTimerEnds) {
    ActionRig rig;
    rig.frames(1);
    EXPECT_FLOAT_EQ(AS_ActionCamera::initialFixedTimeStep, kStep);
    rig.cam->Slowmotion(0.2f, 1.0f);
    // From 1 towards 0.2 the gap is 0.8, then 0.4, 0.2, 0.1 and 0.05, which gives these four
    // scales.
    for (float expected : {0.6f, 0.4f, 0.3f, 0.25f}) {
        rig.frames(1);
        EXPECT_FLOAT_EQ(rig.clock().timeScale(), expected);
        // Step and scale shrink together, so the number of physics steps per frame stays the same
        // in slow motion.
        EXPECT_FLOAT_EQ(rig.clock().physicsStep(), kStep * expected);
    }
    // One real second after the request the target is 1 again and the clock climbs back.
    rig.frames(12);
    EXPECT_FALSE(rig.cam->timeSetByASK);
    EXPECT_FLOAT_EQ(rig.cam->timeScaleTarget, 1.0f);
    // Forty halvings are more than a float needs to arrive at 1, so the checks below can ask for
    // exact equality.
    rig.frames(40);
    EXPECT_EQ(rig.clock().timeScale(), 1.0f);
    EXPECT_EQ(rig.clock().physicsStep(), kStep) << "the normal step comes back exactly";
}

TEST(ActionCameraClock, AFrozenClockKeepsTheLastPositiveStep) {
    ActionRig rig;
    rig.frames(1);
    rig.cam->Slowmotion(0.5f, 10.0f);
    rig.frames(1);
    // One halving from 1 towards 0.5 gives 0.75.
    ASSERT_FLOAT_EQ(rig.clock().physicsStep(), kStep * 0.75f);
    // Scaling the step by 0 would leave physics with no step length, so the step from the last
    // positive scale has to remain.
    rig.cam->SlowmotionNow(0.0f, 10.0f);
    rig.frames(3);
    EXPECT_EQ(rig.clock().timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(rig.clock().physicsStep(), kStep * 0.75f);
}

TEST(ActionCameraClock, WithAnotherTimeSystemOnlyItsOwnRequestsTouchTheClock) {
    ActionRig rig;
    rig.frames(1);
    rig.cam->HaveAnotherTimeSytem = true;
    rig.clock().setTimeScale(0.3f);
    rig.clock().setPhysicsStep(0.01f);
    // Ten frames would be plenty for the camera's own easing to pull 0.3 back towards 1.
    rig.frames(10);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.3f);
    EXPECT_FLOAT_EQ(rig.clock().physicsStep(), 0.01f);

    rig.cam->Slowmotion(0.1f, 0.25f);
    rig.frames(1);
    // The easing begins at the other system's 0.3: half the gap to 0.1 gives 0.2. The step is
    // again derived from the normal one, not from the 0.01 set above.
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(rig.clock().physicsStep(), kStep * 0.2f);
    rig.frames(3);
    // The request ended on the fourth frame; from then on the clock is the other system's.
    EXPECT_FALSE(rig.cam->timeSetByASK);
    const float left = rig.clock().timeScale();
    rig.frames(10);
    // With another time system present the camera does not bring the scale back to 1 after its
    // request ends.
    EXPECT_EQ(rig.clock().timeScale(), left);
}

TEST(ActionCameraClock, ACameraStartingOnASlowedClockKeepsTheNormalStep) {
    // The first mission records the normal step; the retry is loaded while bullet time (or the
    // end-of-mission freeze) still holds the clock.
    ActionRig rig;
    rig.frames(1);
    rig.cam->Slowmotion(0.01f, 30.0f);
    // Five halvings towards 0.01 leave about 0.04, well under the 0.1 asserted next.
    rig.frames(5);
    ASSERT_LT(rig.clock().timeScale(), 0.1f);
    ASSERT_TRUE(rig.h.runtime().loadSceneNow(0));
    // The reload replaces the scene's objects, so the rig has to look up its pointers again before
    // they are used.
    rig.find();
    rig.frames(1);
    // Recording the step at start-up without regard to the slowed clock would store a fraction of
    // kStep as normal.
    EXPECT_EQ(AS_ActionCamera::initialFixedTimeStep, kStep);
    rig.frames(40);
    EXPECT_EQ(rig.clock().timeScale(), 1.0f);
    EXPECT_EQ(rig.clock().physicsStep(), kStep);

    // A camera starting at normal speed takes its runtime's step.
    test::HeadlessOptions fine;
    fine.physicsStep = 0.01f;
    test::Headless other(fine);
    other.load([](engine::Scene& s) { s.createObject("AS_ActionCamera").addComponent<AS_ActionCamera>(); });
    other.frames(1);
    // The field is static, so this 0.01 stays behind after the test. A later camera that starts at
    // normal speed records its own runtime's step again.
    EXPECT_EQ(AS_ActionCamera::initialFixedTimeStep, 0.01f);
}

// --- taking and giving back the view ---------------------------------------------------------

struct ViewState {
    // One enabled flag per component, with a camera and its listener kept apart because they can
    // differ. viewOf() fills them by position, so the order here and there must match.
    bool main, mainEars, second, secondEars, overlay, own, ownEars, spot;
    bool operator==(const ViewState&) const = default;
};
// Lets a failed comparison print the flags by name; it must stay in the struct's namespace for the
// test library to find it.
std::ostream& operator<<(std::ostream& out, const ViewState& v) {
    return out << "main " << v.main << "/" << v.mainEars << " second " << v.second << "/" << v.secondEars
               << " overlay " << v.overlay << " own " << v.own << "/" << v.ownEars << " spot " << v.spot;
}
ViewState viewOf(const ActionRig& rig) {
    return {rig.mainCamera->enabled(), ActionRig::listenerOf(rig.mainCamera)->enabled(),
            rig.secondCamera->enabled(), ActionRig::listenerOf(rig.secondCamera)->enabled(),
            rig.overlayCamera->enabled(), rig.ownCamera->enabled(), ActionRig::listenerOf(rig.ownCamera)->enabled(),
            rig.spot->enabled()};
}
// The second camera is off while its listener is on, so a restore that simply switched everything
// on, or copied one flag to both, would not match.
constexpr ViewState kNormalView{true, true, false, true, true, false, false, false};
constexpr ViewState kActionView{false, false, false, false, false, true, true, true};

TEST(ActionCameraView, TakeOverSwitchesEveryOtherViewOffAndRestoreGivesBackTheSavedStates) {
    ActionRig rig;
    rig.frames(1);
    ASSERT_EQ(viewOf(rig), kNormalView);
    rig.cam->setTarget();
    EXPECT_TRUE(rig.cam->InAction);
    EXPECT_TRUE(rig.cam->cameraTemp);
    EXPECT_EQ(rig.cam->cams.size(), 4u);
    rig.frames(1);
    EXPECT_EQ(viewOf(rig), kActionView) << "the spot light follows the own camera in the frame";

    // A second take-over during the action must not save the action's own states.
    rig.cam->setTarget();
    // One ClearTarget undoes two take-overs; they are not counted.
    rig.cam->ClearTarget();
    rig.frames(1);
    EXPECT_EQ(viewOf(rig), kNormalView);
    EXPECT_FALSE(rig.cam->cameraTemp);
    EXPECT_FALSE(rig.cam->InAction);
}

TEST(ActionCameraView, ACameraSwitchedOnByOtherCodeDuringTheActionIsOffAgainNextFrame) {
    ActionRig rig;
    rig.frames(1);
    rig.cam->ActionBullet(5.0f);
    rig.frames(1);
    // Imitates other code grabbing the view. The camera must switch the others off again in each
    // frame of the action, not just when it starts.
    rig.mainCamera->setEnabled(true);
    rig.secondCamera->setEnabled(true);
    rig.frames(1);
    EXPECT_FALSE(rig.mainCamera->enabled());
    EXPECT_FALSE(rig.secondCamera->enabled());
    EXPECT_TRUE(rig.ownCamera->enabled());
}

TEST(ActionCameraView, WhenTheCamerasChangedDuringTheActionNothingIsRestored) {
    ActionRig rig;
    rig.frames(1);
    rig.cam->setTarget();
    // The scene now holds a camera that was absent when the states were saved, so the saved list
    // no longer fits.
    rig.h.scene().createObject("Late Camera").addComponent<engine::Camera>();
    rig.cam->ClearTarget();
    EXPECT_FALSE(rig.cam->cameraTemp);
    EXPECT_FALSE(rig.mainCamera->enabled());
    EXPECT_FALSE(ActionRig::listenerOf(rig.mainCamera)->enabled());
    EXPECT_FALSE(rig.overlayCamera->enabled());
    // The own camera stays on, so there is still a view while the others remain off.
    EXPECT_TRUE(rig.ownCamera->enabled());
}

TEST(ActionCameraView, TheActionEndsDurationRealSecondsAfterItsLastStartWhateverTheTimeScale) {
    ActionRig rig;
    rig.frames(2);
    // At a tenth of normal speed a duration counted in scaled time would take ten times as many
    // frames.
    rig.cam->SlowmotionNow(0.1f, 10.0f);
    rig.cam->ActionBullet(1.0f);
    EXPECT_TRUE(rig.ownCamera->enabled());
    rig.frames(8);
    rig.cam->ActionBullet(1.0f); // half a second in: restarted
    // This is 23 frames after the first start, which would have ended at 16, but 15 after the
    // restart. The next frame completes the second.
    rig.frames(15);
    EXPECT_TRUE(rig.cam->InAction);
    EXPECT_TRUE(rig.cam->cameraTemp);
    rig.frames(1);
    EXPECT_FALSE(rig.cam->InAction);
    EXPECT_FALSE(rig.cam->cameraTemp);
    EXPECT_TRUE(rig.mainCamera->enabled());
    EXPECT_FALSE(rig.ownCamera->enabled());
    EXPECT_FLOAT_EQ(rig.cam->FOVTarget, 40.0f) << "the field of view target goes back to the camera's own";
}

// --- moving the camera -----------------------------------------------------------------------

TEST(ActionCameraMove, PositionsAreTakenAtOnceOrEasedAndTheFieldOfViewEasesWithTheTimeScale) {
    ActionRig rig;
    rig.frames(1);
    AS_ActionCamera& cam = *rig.cam;
    engine::Transform& self = cam.transform();
    cam.SetLookAtPosition({0.0f, 2.0f, 100.0f});

    // With false the position applies within the call; with true it waits for the frames, as the
    // unchanged position further down shows.
    cam.SetPosition({1.0f, 2.0f, 3.0f}, false);
    EXPECT_EQ(self.position(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
    cam.Damping = 0.25f;
    cam.SetPosition({5.0f, 2.0f, 3.0f}, true);
    EXPECT_EQ(self.position(), (engine::Vec3{1.0f, 2.0f, 3.0f}));
    rig.frames(1);
    // The gap from 1 to 5 is 4, and a damping of 0.25 covers 1 of it, giving 2.
    EXPECT_FLOAT_EQ(self.position().x, 2.0f) << "a quarter of the gap per step";

    // Length x LengthMult back along the camera's forward, plus the offset.
    cam.LengthMult = 0.2f;
    cam.CameraOffset = {0.0f, 1.0f, 0.0f};
    cam.SetPositionDistance({0.0f, 2.0f, 50.0f}, false);
    EXPECT_FLOAT_EQ(cam.lengthCast, 3.0f);
    const engine::Vec3 back = -self.forward();
    // The offset is scaled by the length too: one unit up becomes three at a length of 3.
    const engine::Vec3 expected = engine::Vec3{0.0f, 2.0f, 50.0f} + (back + engine::Vec3{0.0f, 1.0f, 0.0f}) * 3.0f;
    EXPECT_NEAR(engine::distance(self.position(), expected), 0.0f, 1e-4f);

    // Half speed held by someone else, with a matching step: one physics step per frame.
    rig.clock().setTimeScale(0.5f);
    rig.clock().setPhysicsStep(kStep * 0.5f);
    // Keeps the camera from easing the clock back to 1, so the half speed set above holds for the
    // frame.
    cam.HaveAnotherTimeSytem = true;
    cam.SetFOV(20.0f, true);
    const float before = rig.ownCamera->fieldOfView;
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.ownCamera->fieldOfView, before + (20.0f - before) * 0.25f);
    cam.SetFOV(30.0f, false);
    EXPECT_FLOAT_EQ(rig.ownCamera->fieldOfView, 30.0f);
    cam.ResetFOV();
    EXPECT_FLOAT_EQ(cam.FOVTarget, 40.0f);
}

TEST(ActionCameraMove, NonFinitePositionsAreRefusedAndTheTransformStaysFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing. The label
        // doubles as the text searched for in the log, so it must match the name in the warning.
        void (*call)(AS_ActionCamera&, engine::Vec3);
        engine::Vec3 bad;
        int warnings;
    };
    const Case cases[] = {
        {"SetPosition", [](AS_ActionCamera& c, engine::Vec3 v) { c.SetPosition(v, false); }, {nan, 0.0f, 0.0f}, 1},
        {"SetPositionDistance", [](AS_ActionCamera& c, engine::Vec3 v) { c.SetPositionDistance(v, false); },
         {0.0f, inf, 0.0f}, 1},
        {"SetLookAtPosition", [](AS_ActionCamera& c, engine::Vec3 v) { c.SetLookAtPosition(v); }, {0.0f, 0.0f, nan}, 1},
        // Written straight into the field by other code: the camera only declines to move there.
        {"cameraPosition", [](AS_ActionCamera& c, engine::Vec3 v) { c.cameraPosition = v; }, {nan, nan, nan}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ActionRig rig;
        rig.frames(1);
        // Following, so a bad look-at point would reach the wanted position too.
        rig.cam->Follow = true;
        rig.cam->ActionBullet(5.0f);
        c.call(*rig.cam, c.bad);
        // Several frames give a bad value time to travel from a target into the transform;
        // checking right after the call could miss it.
        rig.frames(3);
        EXPECT_TRUE(rig.cam->transform().position().isFinite());
        EXPECT_TRUE(rig.cam->transform().rotation().isFinite());
        EXPECT_EQ(rig.h.log().count(c.label), c.warnings) << "one warning naming the call";
    }
}

// --- walls and ground ------------------------------------------------------------------------

TEST(ActionCameraCollision, OnlyAWallBetweenTheLookAtPointAndTheCameraPullsTheCameraIn) {
    struct Case {
        const char* label;
        bool wall;
        bool zoneInFront;
        int wallLayer;
        bool ownCollider;
        bool pulled;
    };
    const Case cases[] = {
        {"plain wall", true, false, 0, false, true},
        {"wall on the camera's ignored layer", true, false, 11, false, false},
        {"hit zone alone", false, true, 0, false, false},
        {"hit zone in front of a wall", true, true, 0, false, true},
        {"the camera's own collider", false, false, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ActionRig rig;
        rig.frames(1);
        // Camera at z = -10 looking at (0, 2, 0); the wall's face towards the look-at point is
        // 4.9 m from it.
        if (c.wall) rig.box("Wall", {0.0f, 2.0f, -5.0f}, {4.0f, 4.0f, 0.2f}, c.wallLayer);
        // This box has its near face 1.9 m from the look-at point. If hit zones counted as walls,
        // the camera would stop there instead of at 4.9 m.
        if (c.zoneInFront)
            rig.box("Target", {0.0f, 2.0f, -2.0f}, {1.0f, 1.0f, 0.2f}).addComponent<game::weapon::AS_BulletHiter>();
        // The collider sits on the camera itself, at the end of the checked line, and must not
        // count as an obstacle.
        if (c.ownCollider) rig.cam->object().addComponent<engine::BoxCollider>();
        rig.cam->SetLookAtPosition({0.0f, 2.0f, 0.0f});
        rig.cam->ActionBullet(5.0f);
        rig.frames(1);
        EXPECT_EQ(rig.cam->onWallCollision, c.pulled);
        // The flag is already set after the first frame; the position is read one frame later,
        // once the shortened length has been applied.
        rig.frames(1);
        const engine::Vec3 at = rig.cam->transform().position();
        if (c.pulled) {
            EXPECT_NEAR(rig.cam->lengthCast, 4.9f, 1e-3f);
            EXPECT_NEAR(at.z, -4.9f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(at.z, -10.0f);
        }
    }
}

TEST(ActionCameraCollision, TheWallPassRunsOnlyInActionAndNotWithCollisionOff) {
    ActionRig rig;
    rig.frames(1);
    rig.box("Wall", {0.0f, 2.0f, -5.0f}, {4.0f, 4.0f, 0.2f});
    rig.cam->SetLookAtPosition({0.0f, 2.0f, 0.0f});
    // The wall already stands between camera and look-at point, so the flag stays false merely
    // because no action is running.
    rig.frames(2);
    EXPECT_FALSE(rig.cam->onWallCollision) << "idle";
    rig.cam->ActionBullet(5.0f);
    // The same wall with an action running would pull the camera in, so the switch alone explains
    // the unchanged -10.
    rig.cam->CollisionEnabled = false;
    rig.frames(2);
    EXPECT_FALSE(rig.cam->onWallCollision);
    EXPECT_FLOAT_EQ(rig.cam->transform().position().z, -10.0f);
}

TEST(ActionCameraCollision, GroundWithinAMetreBelowLiftsTheWantedPositionToAMetreAboveIt) {
    struct Case {
        const char* label;
        int groundLayer;
        float groundTop;
        float expectedY;
    };
    // The camera starts at a height of 2. A top at 1.5 is 0.5 below and lifts it to 1.5 + 1 = 2.5;
    // a top at 0.5 is 1.5 below and leaves it alone.
    const Case cases[] = {
        {"half a metre above the ground", 0, 1.5f, 2.5f},
        {"ground on the ignored layer", 11, 1.5f, 2.0f},
        {"ground more than a metre down", 0, 0.5f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ActionRig rig;
        rig.frames(1);
        // The box is 1 high, so a centre 0.5 below groundTop puts its upper face exactly there. It
        // lies under the camera at z = -10.
        rig.box("Ground", {0.0f, c.groundTop - 0.5f, -10.0f}, {6.0f, 1.0f, 6.0f}, c.groundLayer);
        rig.cam->SetLookAtPosition({0.0f, 2.0f, 30.0f});
        rig.cam->ActionBullet(5.0f);
        rig.frames(2);
        EXPECT_NEAR(rig.cam->transform().position().y, c.expectedY, 1e-4f);
    }
}

} // namespace
} // namespace action_test
