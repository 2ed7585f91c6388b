/*
 * Drives the five camera styles by calling their bullet callbacks directly and checks what reaches
 * the shared action camera, the clock and the two views. The switched-off bullet in the rig sends
 * no events of its own, so each change seen comes from the call just made or from the frames run
 * after it. A frame must run before the first event, because that is when the styles get hold of
 * the camera. Events on one rig build on each other through the camera's state (running action,
 * detected, hit), so cases that must start clean make a new rig.
 */
#include "engine/core/Log.h"
#include "tests/game/weapon/ActionRig.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace action_test {
namespace {

using game::weapon::AS_ActionCamera;
using game::weapon::AS_ActionPreset;
using game::weapon::ZoomedPreset;

enum class Event { Shoot, FirstDetected, TargetDetected, TargetHited };
// The switch has no default, so the final return is reached only by a value outside the
// enumerators.
const char* eventName(Event e) {
    switch (e) {
    case Event::Shoot: return "Shoot";
    case Event::FirstDetected: return "FirstDetected";
    case Event::TargetDetected: return "TargetDetected";
    case Event::TargetHited: return "TargetHited";
    }
    return "?";
}

/// Where the bullet meets the soldier's body.
constexpr engine::Vec3 kHitPoint{0.0f, 1.2f, 49.85f};

// Calls one callback on one style, with no frame in between, so the caller sees its immediate
// effect. Shoot takes the bullet's object and ignores the point. The default point is on the near
// face of the body box: the soldier stands at z = 50 and the box is 0.3 deep, so 50 - 0.15 =
// 49.85.
void fire(ActionRig& rig, Style style, Event event, engine::Vec3 point = kHitPoint) {
    AS_ActionPreset& p = rig.style(style);
    switch (event) {
    case Event::Shoot: p.Shoot(*rig.bulletObject); break;
    case Event::FirstDetected: p.FirstDetected(*rig.bullet, *rig.zone, point); break;
    case Event::TargetDetected: p.TargetDetected(*rig.bullet, *rig.zone, point); break;
    case Event::TargetHited: p.TargetHited(*rig.bullet, *rig.zone, point); break;
    }
}

// --- the style table -------------------------------------------------------------------------

TEST(ActionPresetTable, EachEventOfEachStyleSlowsTheClockAndTakesTheViewAsItsStyleSays) {
    // One expected outcome. A zero in scale or actFor means that the matching half of the camera
    // state must stay untouched, and slowFor then has no meaning. The flag now tells whether the
    // clock itself jumps to the scale inside the call, or only the target changes.
    struct Cell {
        Style style;
        Event event;
        float scale; // 0: the clock is left alone
        float slowFor;
        bool now;
        float actFor; // 0: no action
    };
    using enum Style;
    using enum Event;
    // Five styles by four events, one row each. A style's numbers are changed here together with
    // the style, as a mismatch in either direction fails the row.
    const Cell cells[] = {
        {BulletFollow, Shoot, 0, 0, false, 0},
        {BulletFollow, FirstDetected, 0.5f, 3.0f, true, 10.0f},
        {BulletFollow, TargetDetected, 0.015f, 10.0f, false, 10.0f},
        {BulletFollow, TargetHited, 0.1f, 1.6f, true, 2.0f},
        {FastHit, Shoot, 0, 0, false, 0},
        {FastHit, FirstDetected, 0.5f, 0.3f, false, 0},
        {FastHit, TargetDetected, 0.2f, 0.2f, false, 2.0f},
        {FastHit, TargetHited, 0, 0, false, 0},
        {HitSlow, Shoot, 0, 0, false, 0},
        {HitSlow, FirstDetected, 0.5f, 0.3f, false, 0},
        {HitSlow, TargetDetected, 0.02f, 3.0f, true, 3.0f},
        {HitSlow, TargetHited, 0.03f, 2.0f, true, 3.0f},
        {SlowHit, Shoot, 0, 0, false, 0},
        {SlowHit, FirstDetected, 0.5f, 0.3f, false, 0},
        {SlowHit, TargetDetected, 0.02f, 3.0f, true, 3.0f},
        {SlowHit, TargetHited, 0.01f, 3.0f, true, 3.0f},
        {Slowmotion, Shoot, 0, 0, false, 0},
        {Slowmotion, FirstDetected, 0.1f, 1.0f, false, 0},
        {Slowmotion, TargetDetected, 0, 0, false, 0},
        {Slowmotion, TargetHited, 0, 0, false, 0},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(styleName(c.style)) + " " + eventName(c.event));
        ActionRig rig;
        // Time has to pass before the event, or a start stamp that was never written could match
        // the current time by still being zero.
        rig.frames(2);
        // Read before the event. No frame runs between this and the checks, so the stamps must
        // equal it exactly.
        const float now = rig.realTime();
        fire(rig, c.style, c.event);
        const AS_ActionCamera& cam = *rig.cam;

        if (c.scale > 0.0f) {
            EXPECT_TRUE(cam.timeSetByASK);
            EXPECT_FLOAT_EQ(cam.timeScaleTarget, c.scale);
            EXPECT_FLOAT_EQ(cam.SlowTimeDuration, c.slowFor);
            EXPECT_FLOAT_EQ(cam.slowtimeTemp, now);
            // The target is set in both cases. Without the jump the clock still reads 1 here,
            // because no frame has run that could move it towards the target.
            EXPECT_FLOAT_EQ(rig.clock().timeScale(), c.now ? c.scale : 1.0f);
        } else {
            EXPECT_FALSE(cam.timeSetByASK);
            EXPECT_FLOAT_EQ(cam.timeScaleTarget, 1.0f);
            EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
        }
        if (c.actFor > 0.0f) {
            EXPECT_TRUE(cam.InAction);
            EXPECT_FLOAT_EQ(cam.TimeDuration, c.actFor);
            EXPECT_FLOAT_EQ(cam.timeTemp, now);
            // An action swaps the views: the camera's own view comes on and the player's goes off.
            // Checking both catches a state where two views, or none, are drawn.
            EXPECT_TRUE(rig.ownCamera->enabled());
            EXPECT_FALSE(rig.mainCamera->enabled());
        } else {
            EXPECT_FALSE(cam.InAction);
            EXPECT_FALSE(rig.ownCamera->enabled());
            EXPECT_TRUE(rig.mainCamera->enabled());
        }

        // The flags are checked for each row, even where clock and view are left alone: Slowmotion
        // does nothing visible on TargetHited, yet the hit must still be recorded.
        const bool detection = c.event == FirstDetected || c.event == TargetDetected;
        EXPECT_EQ(cam.Detected, detection);
        if (detection) {
            // The root is the soldier that the hit zone names as its RootObject, not the Body
            // object that carries the zone.
            EXPECT_EQ(cam.ObjectLookAtRoot.get(), rig.soldier);
        }
        EXPECT_EQ(cam.HitTarget, c.event == TargetHited);
        if (c.event == TargetHited) {
            EXPECT_EQ(cam.PositionHit, kHitPoint);
        }
    }
}

// Outside an action a first detection slows the clock in all five styles, as the table shows. Here
// a five-second action is already running, so a changed duration (BulletFollow would make it 10),
// a moved camera or a slow-motion request would mean that the style took over a shot in progress.
TEST(ActionPresetTable, AFirstDetectionDuringARunningActionLeavesTheClockAndTheViewAlone) {
    for (Style style : kStyles) {
        SCOPED_TRACE(styleName(style));
        ActionRig rig;
        rig.frames(1);
        rig.cam->ActionBullet(5.0f);
        rig.cam->transform().setPosition({3.0f, 4.0f, 5.0f});
        fire(rig, style, Event::FirstDetected);
        EXPECT_FALSE(rig.cam->timeSetByASK);
        EXPECT_FLOAT_EQ(rig.cam->TimeDuration, 5.0f);
        EXPECT_FALSE(rig.cam->Follow);
        EXPECT_EQ(rig.cam->transform().position(), (engine::Vec3{3.0f, 4.0f, 5.0f}));
    }
}

// --- where the styles put the camera ---------------------------------------------------------

TEST(ActionPresetFollow, ASeenShotRidesBesideTheBulletAndStopsToWatchTheImpact) {
    ActionRig rig;
    rig.frames(1);
    auto& style = static_cast<ZoomedPreset&>(rig.style(Style::BulletFollow));
    // Pinned so that the positions can be worked out by hand: from the bullet at (0, 1.5, 0), 2 m
    // right and 2 m back gives (2, 1.5, -2).
    style.ZoomMulti = 2.0f;
    AS_ActionCamera& cam = *rig.cam;

    fire(rig, Style::BulletFollow, Event::Shoot);
    EXPECT_EQ(cam.transform().position(), (engine::Vec3{0.0f, 1.5f, 0.0f})) << "at the muzzle at once";
    EXPECT_EQ(cam.ObjectLookAt.get(), rig.bulletObject);

    fire(rig, Style::BulletFollow, Event::FirstDetected);
    // Right of the bullet by ZoomMulti and behind it by ZoomMulti, taken at once.
    EXPECT_EQ(cam.transform().position(), (engine::Vec3{2.0f, 1.5f, -2.0f}));
    EXPECT_EQ(cam.CameraOffset, (engine::Vec3{-1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(cam.LengthMult, 0.2f);
    EXPECT_TRUE(cam.Follow);

    // The bullet object is inactive, so the test moves it by hand, 2 m before each frame, ending
    // at z = 20.
    for (int i = 1; i <= 10; ++i) {
        rig.bulletObject->transform().setPosition({0.0f, 1.5f, 2.0f * static_cast<float>(i)});
        rig.frames(1);
    }
    const engine::Vec3 bullet = rig.bulletObject->transform().position();
    // A step behind a bullet doing 2 m a frame, 3 m back and 1 m to the left: about 5 m.
    EXPECT_LT(engine::distance(cam.transform().position(), bullet), 6.0f) << "kept up with the bullet";
    EXPECT_LT(cam.transform().position().z, bullet.z) << "from behind";

    fire(rig, Style::BulletFollow, Event::TargetHited);
    // From here the camera must hold still. The bullet is moved on to z = 40 and three frames run,
    // so a camera that still followed would leave this spot.
    const engine::Vec3 stopped = cam.transform().position();
    EXPECT_FALSE(cam.Follow);
    EXPECT_FALSE(cam.ObjectLookAt);
    EXPECT_FLOAT_EQ(cam.FOVTarget, 40.0f);
    rig.bulletObject->transform().setPosition({0.0f, 1.5f, 40.0f});
    rig.frames(3);
    EXPECT_NEAR(engine::distance(cam.transform().position(), stopped), 0.0f, 1e-4f);
}

TEST(ActionPresetFollow, AnUnseenHitCutsToAViewFromBehindTheImpactAndADetectionAfterTheHitIsIgnored) {
    ActionRig rig;
    rig.frames(1);
    static_cast<ZoomedPreset&>(rig.style(Style::BulletFollow)).ZoomMulti = 2.0f;
    AS_ActionCamera& cam = *rig.cam;
    fire(rig, Style::BulletFollow, Event::TargetHited);
    // No detection came before the hit, so there is no view to keep and the camera cuts to 10 m
    // short of the point: (0, 1.2, 39.85). The narrower field of view, 20 against 40 for a seen
    // shot, belongs to this branch too.
    EXPECT_EQ(cam.transform().position(), (kHitPoint - engine::Vec3{0.0f, 0.0f, 10.0f}));
    EXPECT_EQ(cam.lookAtPosition, kHitPoint);
    EXPECT_FLOAT_EQ(cam.FOVTarget, 20.0f);

    // Sets the values that the hit itself asks for. A detection that was not ignored would replace
    // them with 0.015 and stretch the action from 2 to 10 seconds.
    cam.Slowmotion(0.1f, 1.6f);
    fire(rig, Style::BulletFollow, Event::TargetDetected);
    EXPECT_FLOAT_EQ(cam.timeScaleTarget, 0.1f);
    EXPECT_FLOAT_EQ(cam.TimeDuration, 2.0f);
    EXPECT_FALSE(cam.Follow);
}

TEST(ActionPresetPlacement, TargetStylesStandLengthBackFromTheTargetUnlessItWasAlreadySeen) {
    struct Case {
        Style style;
        engine::Vec3 target; // what they stand back from
    };
    const Case cases[] = {
        {Style::FastHit, {0.0f, 1.2f, 50.0f}}, // the hit zone's object
        {Style::HitSlow, kHitPoint},
        {Style::SlowHit, kHitPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(styleName(c.style));
        ActionRig rig;
        rig.frames(1);
        AS_ActionCamera& cam = *rig.cam;
        cam.LengthMult = 1.0f; // as the idle camera's clearing leaves it
        // With no rotation, forward is +Z, so standing back is a plain subtraction along z. Set
        // after the frame, so that the camera's own update cannot change it before the event.
        cam.transform().setRotation(engine::Quat::identity());
        fire(rig, c.style, Event::TargetDetected);
        const engine::Vec3 standBack = c.target - engine::Vec3{0.0f, 0.0f, 15.0f};
        EXPECT_NEAR(engine::distance(cam.transform().position(), standBack), 0.0f, 1e-4f);
        EXPECT_NEAR(cam.lengthCast, 15.0f, 1e-6f);

        // Seen already: the hit leaves the camera where it stands.
        cam.transform().setPosition({7.0f, 7.0f, 7.0f});
        // The detection above is still on record in this rig, which is what selects the branch
        // that keeps the camera in place. The odd position (7, 7, 7) cannot result from any
        // placement.
        fire(rig, c.style, Event::TargetHited);
        EXPECT_EQ(cam.transform().position(), (engine::Vec3{7.0f, 7.0f, 7.0f}));
        EXPECT_FALSE(cam.ObjectLookAt);
        EXPECT_FALSE(cam.Follow);

        // Not seen: the hit places it.
        ActionRig fresh;
        // A second rig is needed because the first one has already seen the target and would take
        // the other branch.
        fresh.frames(1);
        fresh.cam->LengthMult = 1.0f;
        fresh.cam->transform().setRotation(engine::Quat::identity());
        fire(fresh, c.style, Event::TargetHited);
        EXPECT_NEAR(engine::distance(fresh.cam->transform().position(), standBack), 0.0f, 1e-4f);
    }
}

TEST(ActionPresetPlacement, TheQuickStyleLogsItsTargetAndTheSlowStylesWatchThePoint) {
    ActionRig rig;
    rig.frames(1);
    fire(rig, Style::FastHit, Event::TargetDetected);
    EXPECT_EQ(rig.h.log().count(">>>Body"), 1);
    // The quick style tracks the object, so its view would move with the body. The slow styles
    // below store a fixed point instead.
    EXPECT_EQ(rig.cam->ObjectLookAt.get(), &rig.zone->object());

    ActionRig slow;
    slow.frames(1);
    fire(slow, Style::HitSlow, Event::TargetDetected);
    EXPECT_EQ(slow.cam->lookAtPosition, kHitPoint);
    EXPECT_FLOAT_EQ(slow.cam->FOVTarget, 35.0f);
}

// All three events go to one rig, so a bad value stored by one of them can also be picked up by
// the next.
TEST(ActionPresetPlacement, ANonFinitePointNeverReachesTheCameraTransform) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Style style : kStyles) {
        SCOPED_TRACE(styleName(style));
        ActionRig rig;
        rig.frames(1);
        for (Event e : {Event::FirstDetected, Event::TargetDetected, Event::TargetHited})
            fire(rig, style, e, {nan, 1.0f, nan});
        // The camera works on from its stored targets each frame, so a bad number kept in a field
        // could reach the transform only now.
        rig.frames(3);
        EXPECT_TRUE(rig.cam->transform().position().isFinite());
        EXPECT_TRUE(rig.cam->transform().rotation().isFinite());
        EXPECT_TRUE(rig.cam->lookAtPosition.isFinite());
    }
}

// --- the end of a shot -----------------------------------------------------------------------

TEST(ActionPresetEnd, ABulletStoppedByAnythingButItsTargetEndsTheActionAtOnceAndAsksForNormalSpeed) {
    ActionRig rig;
    rig.frames(1);
    fire(rig, Style::HitSlow, Event::TargetDetected);
    ASSERT_TRUE(rig.cam->InAction);
    rig.frames(2);
    rig.style(Style::HitSlow).OnBulletDestroy();
    EXPECT_FALSE(rig.cam->InAction);
    EXPECT_FALSE(rig.cam->cameraTemp);
    EXPECT_TRUE(rig.mainCamera->enabled());
    EXPECT_FALSE(rig.ownCamera->enabled());
    EXPECT_TRUE(rig.cam->timeSetByASK);
    // Normal speed is requested through the same target and flag as a slow-down, so the check is
    // on the request and not on the clock's present scale.
    EXPECT_FLOAT_EQ(rig.cam->timeScaleTarget, 1.0f);
}

TEST(ActionPresetEnd, ABulletStoppedByItsTargetLeavesTheActionToRunOut) {
    ActionRig rig;
    rig.frames(1);
    fire(rig, Style::HitSlow, Event::TargetDetected);
    // These four frames separate the two possible end times. Counted from the detection, the
    // three-second action would end 44 frames after the hit; restarted by the hit, it ends after
    // 48 (3 / 0.0625).
    rig.frames(4);
    fire(rig, Style::HitSlow, Event::TargetHited);
    rig.style(Style::HitSlow).OnBulletDestroy();
    EXPECT_TRUE(rig.cam->InAction);
    EXPECT_FLOAT_EQ(rig.cam->timeScaleTarget, 0.03f);
    // Three real seconds after the hit restarted it: 48 frames.
    rig.frames(47);
    EXPECT_TRUE(rig.cam->InAction);
    rig.frames(1);
    EXPECT_FALSE(rig.cam->InAction);
    EXPECT_TRUE(rig.mainCamera->enabled());
}

// --- finding the camera ----------------------------------------------------------------------

TEST(ActionPresetSetUp, TheCameraHandsItselfToEveryListedStyleAndOthersFindItByType) {
    game::weapon::AP_FastHit* spare = nullptr;
    game::weapon::AP_HitSlowPreset* unlisted = nullptr;
    RigOptions options;
    // Runs while the rig's constructor builds the scene, so both pointers are set once the rig
    // exists. The spare sits on an inactive object and can get the camera only through the list;
    // the unlisted one can get it only by its own search.
    options.extra = [&](engine::Scene& s, AS_ActionCamera* cam) {
        engine::SceneObject& shelf = s.createObject("Shelf");
        shelf.setActive(false); // never updated itself
        spare = shelf.addComponent<game::weapon::AP_FastHit>();
        cam->ActionPresets.emplace_back(spare);
        unlisted = s.createObject("Unlisted").addComponent<game::weapon::AP_HitSlowPreset>();
    };
    ActionRig rig(options);
    rig.frames(1);
    EXPECT_EQ(spare->ActionCam.get(), rig.cam);
    EXPECT_EQ(unlisted->ActionCam.get(), rig.cam);
    for (const AS_ActionPreset* p : rig.styles) EXPECT_EQ(p->ActionCam.get(), rig.cam);
}

// The rig leaves its camera pointers null here, so only the styles, the clock and the main camera
// may be looked at.
TEST(ActionPresetSetUp, WithoutACameraEveryEventIsIgnored) {
    RigOptions options;
    options.actionCamera = false;
    ActionRig rig(options);
    rig.frames(1);
    for (Style style : kStyles) {
        SCOPED_TRACE(styleName(style));
        EXPECT_FALSE(rig.style(style).ActionCam);
        for (Event e : {Event::Shoot, Event::FirstDetected, Event::TargetDetected, Event::TargetHited})
            fire(rig, style, e);
        // The end of the bullet is called as well, since it too would otherwise reach for the
        // camera.
        rig.style(style).OnBulletDestroy();
    }
    rig.frames(2);
    EXPECT_FLOAT_EQ(rig.clock().timeScale(), 1.0f);
    EXPECT_TRUE(rig.mainCamera->enabled());
}

} // namespace
} // namespace action_test
