/*
 * Drives FPSController in a headless scene and checks the view, the aim and the movement handed to
 * the motor. Stick input moves the target angles rotationXtemp and rotationYtemp, and rotationX
 * and rotationY follow them; yaw then turns the root and pitch shows on the camera, with kick,
 * roll and bob added for display. The first frame finds the camera and motor and records the rest
 * pose, so anything that needs the motor runs one frame first. Tests that want an exact angle
 * write both the angle and its target.
 */
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/weapon/CharacterMotor.h"
#include "game/weapon/FPSController.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace engine;
using game::weapon::CharacterMotor;
using game::weapon::FPSController;

namespace {

// The camera's local position before the first update. Standing and walking offsets are measured
// from it.
constexpr Vec3 kCameraRest{0.0f, 1.6f, 0.1f};

/// The player root with the look controller; the view camera sits two levels down, so it has
/// to be found among the descendants.
struct LookRig {
    // The callback runs while the scene is being built, after FPSController is added and before
    // any update, so it can set the controller's fields or add components that the first frame
    // should find.
    explicit LookRig(std::function<void(Scene&, SceneObject&)> extra = {}) {
        headless.load([extra](Scene& s) {
            SceneObject& root = s.createObject("Player");
            SceneObject& head = s.createObject("Head", &root);
            SceneObject& eye = s.createObject("Main Camera", &head);
            eye.transform().setLocalPosition(kCameraRest);
            eye.addComponent<Camera>();
            root.addComponent<FPSController>();
            if (extra) extra(s, root);
        });
        // The pointers are looked up once loading is done; load has built the whole hierarchy by
        // then, extras included.
        player = headless.scene().findByName("Player");
        look = player->getComponent<FPSController>();
        camera = headless.scene().findByName("Main Camera")->getComponent<Camera>();
    }
    void frames(int n = 1) { headless.frames(n); }
    /// Degrees above the horizon the camera looks.
    float cameraPitch() const { return std::asin(clamp(camera->transform().forward().y, -1.0f, 1.0f)) * kRadToDeg; }

    test::Headless headless;
    SceneObject* player = nullptr;
    FPSController* look = nullptr;
    Camera* camera = nullptr;
};

bool finiteQuat(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

} // namespace

// Non-default rotations on the root and camera show that the first update records what it finds
// instead of assuming identity.
TEST(FPSLook, FirstUpdateFindsTheCameraMotorAndRestPose) {
    LookRig rig([](Scene&, SceneObject& player) {
        player.transform().setLocalRotation(Quat::fromEuler(0, 30, 0));
        player.addComponent<CharacterMotor>();
        player.addComponent<Rigidbody>();
    });
    // Set after loading but before the first frame, so it counts as part of the rest pose.
    rig.camera->transform().setLocalRotation(Quat::fromEuler(0, 0, 5));
    rig.frames();
    FPSController& look = *rig.look;
    EXPECT_EQ(look.FPSCamera.get(), rig.camera);
    EXPECT_EQ(look.motor.get(), rig.player->getComponent<CharacterMotor>());
    // Frozen so that physics contacts cannot turn the root against the look.
    EXPECT_TRUE(rig.player->getComponent<Rigidbody>()->freezeRotation);
    EXPECT_EQ(look.localCameraPositionTemp, kCameraRest);
    EXPECT_NEAR(angleBetween(look.localCameraRotationTemp, Quat::fromEuler(0, 0, 5)), 0.0f, 0.01f);
    EXPECT_NEAR(angleBetween(look.originalRotation, Quat::fromEuler(0, 30, 0)), 0.0f, 0.01f);

    // The look is applied on top of the starting rotation: 10 degrees more yaw faces 40.
    look.rotationX = look.rotationXtemp = 10.0f;
    // Angle and target are equal, so there is no easing left and this one frame shows the full 30
    // + 10 degrees.
    rig.frames();
    EXPECT_NEAR(rig.player->transform().eulerAngles().y, 40.0f, 0.01f);
}

// FPSmain redirects the yaw to another object. The root has to stay at identity, or the head would
// be turned twice.
TEST(FPSLook, FPSmainIsTurnedInsteadOfTheRoot) {
    LookRig rig([](Scene& s, SceneObject& player) {
        player.getComponent<FPSController>()->FPSmain = s.findByName("Head");
    });
    rig.look->rotationX = rig.look->rotationXtemp = 20.0f;
    rig.frames();
    EXPECT_NEAR(rig.headless.scene().findByName("Head")->transform().eulerAngles().y, 20.0f, 0.01f);
    EXPECT_NEAR(angleBetween(rig.player->transform().rotation(), Quat::identity()), 0.0f, 0.01f);
}

// The kick lives in stunY, apart from the aim, and is multiplied by 0.95 before it is shown: 10
// becomes 9.5 in the first frame.
TEST(FPSLook, KickDecaysFivePercentPerFrameAndIsShownOnly) {
    LookRig rig;
    rig.look->Stun(10.0f);
    rig.frames();
    EXPECT_NEAR(rig.look->stunY, 9.5f, 1e-5f);
    // Positive pitch looks up: the kick raises the view while the aim itself stays level.
    EXPECT_NEAR(rig.cameraPitch(), 9.5f, 0.01f);
    // If the kick leaked into rotationY, the aim would stay raised after the kick had faded.
    EXPECT_EQ(rig.look->rotationY, 0.0f);
    // 10 * 0.95^44 is about 1.047 and 10 * 0.95^45 about 0.994, so the kick drops below one degree
    // exactly at the 45th update.
    rig.frames(43);
    EXPECT_GT(rig.look->stunY, 1.0f) << "after 44 updates";
    rig.frames();
    EXPECT_LT(rig.look->stunY, 1.0f) << "after 45 updates";
    EXPECT_NEAR(rig.cameraPitch(), rig.look->stunY, 0.01f);
}

// Sway moves the aim target itself, scaled by breathHolderVal. Holding the breath sets a goal for
// that factor, which then closes a tenth of the gap each frame.
TEST(FPSLook, HoldingBreathEasesTheSwayAway) {
    LookRig rig;
    rig.look->Noise = true;
    rig.frames(50); // let the sway build up
    ASSERT_NE(rig.look->noisedeltaX, 0.0f);
    // Only the goal changes here; the factor is still 1 until the next frame.
    rig.look->Holdbreath(0.0f);
    float factor = rig.look->breathHolderVal;
    ASSERT_EQ(factor, 1.0f);
    for (int frame = 0; frame < 60; ++frame) {
        // No stick is held, so whatever the target moves in the coming frame is sway alone.
        const float targetBefore = rig.look->rotationXtemp;
        rig.frames();
        // The target drifts by this frame's sway times the factor before it eased.
        EXPECT_NEAR(rig.look->rotationXtemp - targetBefore, rig.look->noisedeltaX * factor, 1e-7f) << frame;
        EXPECT_NEAR(rig.look->breathHolderVal, factor * 0.9f, 1e-6f) << frame;
        factor = rig.look->breathHolderVal;
    }
    // 0.9^60 is about 0.0018, so one second or so of frames all but silences the sway.
    EXPECT_LT(factor, 0.002f);

    // Turning the noise off clears the sway at the next update instead of fading it.
    rig.look->Noise = false;
    rig.frames();
    EXPECT_EQ(rig.look->noisedeltaX, 0.0f);
    EXPECT_EQ(rig.look->noisedeltaY, 0.0f);
}

// A full stick turns 15 degrees a frame, so 23 frames reach 345 and the 24th lands on 360, where
// the yaw starts again from 0.
TEST(FPSLook, YawPast360ResetsYawAndTargetWithoutAJump) {
    LookRig rig;
    // With a delay of 1 the yaw reaches its target within the frame, which keeps the numbers below
    // whole multiples of 15.
    rig.look->delayMouse = 1.0f;
    rig.look->mouseDirection = {1.0f, 0.0f};
    rig.frames(23);
    EXPECT_NEAR(rig.look->rotationX, 345.0f, 1e-3f);
    // The camera reports how far it turned over the last frame.
    EXPECT_NEAR(rig.look->rotationDif.y, 15.0f, 0.01f);
    const Quat before = rig.player->transform().rotation();
    rig.frames();
    EXPECT_EQ(rig.look->rotationX, 0.0f);
    // The target has to be reset together with the yaw. Left at 360, it would make the view chase
    // a full extra turn.
    EXPECT_EQ(rig.look->rotationXtemp, 0.0f);
    // From 345 to 0 is 15 degrees on the circle, the same as any other frame of this turn.
    EXPECT_NEAR(angleBetween(before, rig.player->transform().rotation()), 15.0f, 0.01f);
    rig.frames();
    EXPECT_NEAR(rig.look->rotationX, 15.0f, 1e-4f);
}

// The target is limited as well as the angle, so holding the stick at the limit stores up no
// hidden turn that would have to be unwound later.
TEST(FPSLook, PitchStaysWithinItsLimitsUnderAHeldStick) {
    for (const float stick : {1.0f, -1.0f}) {
        LookRig rig;
        // The direction stays in force until it is changed, so setting it once acts as a held
        // stick.
        rig.look->mouseDirection = {0.0f, stick};
        for (int frame = 0; frame < 200; ++frame) {
            rig.frames();
            ASSERT_LE(std::fabs(rig.look->rotationY), 60.0f) << stick << " frame " << frame;
            ASSERT_LE(std::fabs(rig.look->rotationYtemp), 60.0f) << stick << " frame " << frame;
            // The extra hundredth allows for rounding when the pitch is worked back from the
            // camera's forward vector.
            ASSERT_LE(std::fabs(rig.cameraPitch()), 60.01f) << stick << " frame " << frame;
        }
        EXPECT_NEAR(rig.look->rotationY, 60.0f * stick, 1e-3f);
        EXPECT_NEAR(rig.cameraPitch(), 60.0f * stick, 0.01f) << "positive input looks up";
        // The target never ran away: one frame of the other way comes straight off the limit.
        rig.look->mouseDirection = {0.0f, -stick};
        // One full-stick frame is 15 degrees: 60 - 15 = 45. A target that had run past 60 would
        // still be pinned there.
        rig.frames();
        EXPECT_NEAR(rig.look->rotationYtemp, 45.0f * stick, 1e-3f);
    }
}

// Input is counted per frame whatever the time scale, while the angles follow by scaled time. Ten
// frames give a yaw target of 150, and a pitch target of 75 cut to 60.
TEST(FPSLook, FrozenTimeStopsTheViewButTargetsAccumulate) {
    LookRig rig;
    rig.headless.runtime().clock().setTimeScale(0.0f);
    rig.look->mouseDirection = {1.0f, 0.5f};
    rig.frames(10);
    EXPECT_EQ(rig.look->rotationX, 0.0f);
    EXPECT_EQ(rig.look->rotationY, 0.0f);
    EXPECT_NEAR(rig.look->rotationXtemp, 150.0f, 1e-3f);
    EXPECT_NEAR(rig.look->rotationYtemp, 60.0f, 1e-3f) << "the pitch target is held at its limit";
    EXPECT_NEAR(rig.cameraPitch(), 0.0f, 0.01f);

    // Half speed follows half as far.
    rig.headless.runtime().clock().setTimeScale(0.5f);
    // Releasing the stick holds the target at 150, so the next frame shows only the following: a
    // third of the gap at half speed is 25 degrees.
    rig.look->mouseDirection = {};
    rig.frames();
    EXPECT_NEAR(rig.look->rotationX, 150.0f / 3.0f * 0.5f, 1e-3f);
}

// The multiplier closes its gap to 1 by the frame time: 1.7 - 0.7 * 0.02 = 1.686 after one 0.02 s
// frame.
TEST(FPSLook, RunBoostFadesByFrameTime) {
    LookRig rig([](Scene&, SceneObject& player) { player.addComponent<CharacterMotor>(); });
    rig.frames();
    rig.look->Boost(1.7f);
    rig.frames();
    EXPECT_NEAR(rig.look->motor->boostMults, 1.7f - 0.7f * 0.02f, 1e-5f);
    // The jump flag reaches the motor in the call itself, with no frame in between.
    rig.look->Jump(true);
    EXPECT_TRUE(rig.look->motor->inputJump);
}

// The stick's length is limited to 1 and squared, for finer control near the centre: (0.3, 0, 0.4)
// has length 0.5 and gives 0.25, while (2, 0, 0) gives 1. The raw stick is kept in direction.
TEST(FPSLook, MoveIsQuadraticAndFollowsTheYawOnly) {
    struct Case {
        Vec3 stick;
        float length;
    };
    const Case cases[] = {
        {{0.5f, 0, 0}, 0.25f}, {{0, 0, 0.5f}, 0.25f}, {{0.3f, 0, 0.4f}, 0.25f}, {{0, 0, 1}, 1.0f},
        {{0.6f, 0, 0.8f}, 1.0f}, {{2, 0, 0}, 1.0f},   {{0, 0, 0}, 0.0f},
    };
    LookRig rig([](Scene&, SceneObject& player) { player.addComponent<CharacterMotor>(); });
    rig.frames();
    CharacterMotor& motor = *rig.look->motor;
    for (const Case& c : cases) {
        rig.look->Move(c.stick);
        EXPECT_EQ(rig.look->direction, c.stick);
        EXPECT_NEAR(motor.inputMoveDirection.length(), c.length, 1e-5f) << c.stick.x << "," << c.stick.z;
        // A zero vector has no direction to compare.
        if (c.length > 0) {
            EXPECT_NEAR(angleBetween(motor.inputMoveDirection, c.stick), 0.0f, 0.05f);
        }
    }

    // Facing right (yaw 90) and looking up 45: forward walks along +X, level.
    rig.look->rotationX = rig.look->rotationXtemp = 90.0f;
    rig.look->rotationY = rig.look->rotationYtemp = 45.0f;
    // The new yaw has to be applied to the transform before Move, which turns the stick by it.
    rig.frames();
    ASSERT_NEAR(rig.cameraPitch(), 45.0f, 0.01f);
    rig.look->Move({0, 0, 1});
    EXPECT_NEAR(motor.inputMoveDirection.x, 1.0f, 1e-4f);
    // If pitch were used too, looking up 45 degrees would lift the movement and shorten its level
    // part to about 0.71.
    EXPECT_NEAR(motor.inputMoveDirection.y, 0.0f, 1e-4f);
    EXPECT_NEAR(motor.inputMoveDirection.z, 0.0f, 1e-4f);
}

// A forced roll is an offset that loses 6% a frame, so 10 becomes 9.4 after one. A standing camera
// settles 0.3 m above its rest position.
TEST(FPSLook, StandingCameraRestsAboveItsRestPositionAndRollEasesBack) {
    LookRig rig;
    // Records the rest pose before the roll is added.
    rig.frames();
    rig.look->CameraForceRotation({0, 0, 10});
    rig.frames();
    EXPECT_NEAR(rig.look->localCameraRotationOffset.z, 10.0f * (1.0f - 0.06f), 1e-4f);
    EXPECT_GT(rig.camera->transform().localEulerAngles().z, 0.1f) << "the roll shows on the camera";
    // Long enough for both to settle: 0.94^400 leaves nothing measurable of the roll.
    rig.frames(400);
    const Vec3 p = rig.camera->transform().localPosition();
    EXPECT_NEAR(p.x, kCameraRest.x, 1e-4f);
    EXPECT_NEAR(p.y, kCameraRest.y + 0.3f, 1e-4f);
    EXPECT_NEAR(p.z, kCameraRest.z, 1e-4f);
    EXPECT_NEAR(rig.look->localCameraRotationOffset.z, 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(rig.camera->transform().localRotation(), Quat::identity()), 0.0f, 0.01f);
}

// The bob needs a player that really walks, so this case uses the physics harness with a floor
// whose top is at y = 0 and a character controller in place of LookRig.
TEST(FPSLook, WalkingBobsTheCamera) {
    test::PhysicsHarness physics;
    physics.load([](Scene& s) {
        test::box(s, "floor", {0, -0.5f, 0}, {200, 1, 200});
        SceneObject& player = s.createObject("Player");
        player.transform().setPosition({0, 1.01f, 0});
        player.addComponent<CharacterController>();
        player.addComponent<CharacterMotor>();
        SceneObject& eye = s.createObject("Main Camera", &player);
        eye.transform().setLocalPosition(kCameraRest);
        eye.addComponent<Camera>();
        player.addComponent<FPSController>();
    });
    SceneObject& player = *physics.scene().findByName("Player");
    FPSController& look = *player.getComponent<FPSController>();
    Transform& eye = physics.scene().findByName("Main Camera")->transform();
    physics.headless.frames();
    // Forward at 3 m/s: half the speed is 1.5, the walking bob.
    float lowest = 10.0f, highest = -10.0f, left = 10.0f, right = -10.0f;
    for (int frame = 0; frame < 150; ++frame) {
        look.Move({0, 0, 1});
        physics.headless.frames();
        // The first 50 frames are left out so that speeding up and settling into the bob do not
        // widen the measured range.
        if (frame < 50) continue;
        const Vec3 p = eye.localPosition();
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // Shows that the player covered ground, so the bob measured below belongs to walking and not
    // to standing still.
    EXPECT_GT(player.transform().position().z, 4.0f);
    EXPECT_GT(highest - lowest, 0.1f);
    EXPECT_GT(right - left, 0.05f);
    // The bob stays within 0.3 m of the rest height either way, with a centimetre to spare.
    EXPECT_LT(highest, kCameraRest.y + 0.31f);
    EXPECT_GT(lowest, kCameraRest.y - 0.31f);
}

// Bad numbers must not stick: angles are carried from frame to frame, so one NaN stored in them
// would spoil every later view.
TEST(FPSLook, BadInputKeepsTheViewFiniteAndWithinLimits) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // 1e30 is finite but overflows when squared for a length, and 3e38 already overflows when
    // multiplied by 15.
    const Vec2 inputs[] = {{kNaN, kNaN}, {1e30f, 1e30f}, {-1e30f, -1e30f}, {kInf, -kInf}, {3e38f, 3e38f}, {kNaN, 1e30f}};
    for (const float timeScale : {1.0f, 0.0f}) {
        for (const Vec2 input : inputs) {
            LookRig rig([](Scene&, SceneObject& player) { player.addComponent<CharacterMotor>(); });
            rig.headless.runtime().clock().setTimeScale(timeScale);
            // Sway and kick stay active so that a bad value could spread into them as well.
            rig.look->Noise = true;
            rig.look->Stun(5.0f);
            for (int frame = 0; frame < 20; ++frame) {
                rig.look->Aim(input);
                rig.look->Move({input.x, 0, input.y});
                rig.frames();
            }
            const FPSController& look = *rig.look;
            const std::string label = std::to_string(input.x) + "," + std::to_string(input.y) + " at " +
                                      std::to_string(timeScale);
            for (const float v : {look.rotationX, look.rotationY, look.rotationXtemp, look.rotationYtemp, look.noisedeltaX,
                                  look.noisedeltaY, look.stunY})
                EXPECT_TRUE(std::isfinite(v)) << label;
            EXPECT_LE(std::fabs(look.rotationY), 60.0f) << label;
            EXPECT_LE(std::fabs(look.rotationYtemp), 60.0f) << label;
            EXPECT_TRUE(finiteQuat(rig.player->transform().rotation())) << label;
            EXPECT_TRUE(finiteQuat(rig.camera->transform().rotation())) << label;
            EXPECT_TRUE(rig.camera->transform().position().isFinite()) << label;
            EXPECT_TRUE(look.rotationDif.isFinite()) << label;
            EXPECT_TRUE(look.direction.isFinite()) << label;
            EXPECT_TRUE(look.motor->inputMoveDirection.isFinite()) << label;
            EXPECT_LE(look.motor->inputMoveDirection.length(), 1.0f + 1e-5f) << label;
            if (std::isnan(input.x)) {
                EXPECT_TRUE(rig.headless.log().contains("mouseDirection")) << label;
            }

            // Sound input works again: once any leftover target has wrapped, each frame turns 1.5.
            rig.headless.runtime().clock().setTimeScale(1.0f);
            rig.look->Noise = false;
            rig.look->Aim({0.1f, 0.0f});
            // Two frames give a target left beyond 360 time to wrap; otherwise the wrap would fall
            // into the difference measured next.
            rig.frames(2);
            const float target = rig.look->rotationXtemp;
            rig.frames();
            EXPECT_NEAR(rig.look->rotationXtemp - target, 1.5f, 1e-4f) << label;
        }
    }
}

// One turn of 360 is added or taken away only when the angle lies beyond -360 or 360, then the
// range applies: -800 becomes -440 and is clamped to -360, 370 becomes 10, and 70 is simply
// clamped to 60. NaN gives 0.
TEST(FPSLook, ClampAngleBringsTheAngleOnceIntoRangeThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    const Case cases[] = {
        {-400, -360, 360, -40}, {400, -360, 360, 40}, {-800, -360, 360, -360}, {70, -60, 60, 60},
        {-70, -60, 60, -60},    {30, -60, 60, 30},    {370, -60, 60, 10},      {std::nanf(""), -60, 60, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

// The argument is the enabled state given to the rifle camera: false hides the rifle and true
// shows it.
TEST(FPSLook, HideGunSwitchesTheRifleCamera) {
    LookRig rig([](Scene& s, SceneObject& player) {
        // Made after the Head branch, so it comes later in child order although it sits nearer to
        // the root than the main camera.
        SceneObject& gunView = s.createObject("GunCamera", &player);
        player.getComponent<FPSController>()->GunView = gunView.addComponent<Camera>();
    });
    rig.frames();
    Camera& gunCamera = *rig.look->GunView;
    rig.look->HideGun(false);
    EXPECT_FALSE(gunCamera.enabled());
    rig.look->HideGun(true);
    EXPECT_TRUE(gunCamera.enabled());
    EXPECT_EQ(rig.look->FPSCamera.get(), rig.camera) << "the first camera in child order is the view";
    rig.look->GunView.reset();
    rig.look->HideGun(false); // nothing to switch: no effect
}
