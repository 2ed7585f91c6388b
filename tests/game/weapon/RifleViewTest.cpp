/*
 * Exercises how the rifle drives the camera's field of view, look sensitivity, its own pose, the
 * HUD panels, the crosshair and the fire request. A test builds a RifleRig, which loads the whole
 * scene in its constructor, then sets public fields on Gun, advances frames of 1/16 s and reads
 * the effects back from the scene. Most tests run one frame before setting their state, because
 * the first update stores the camera's field of view in fovTemp, collects the panels, clears
 * Zooming and drops a pending fire request. Where a test walks a table of cases, each row gets its
 * own rig, so nothing carries over between rows.
 */
#include "engine/core/Clock.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "tests/game/weapon/RifleRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace rifle_test {
namespace {

using game::weapon::Gun;

TEST(RifleScope, TenTogglesStepThroughFiveScopedStepsThenUnscopeAndStartOver) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    rig.frames(1);
    // Each pair is Zooming and IndexZoom after one call. The sixth call wraps from step 5 to
    // unscoped at 0, and the seventh must enter at step 1 again, so ten calls cover the wrap and
    // the restart.
    const std::vector<std::pair<bool, int>> expected{{true, 1}, {true, 2}, {true, 3}, {true, 4}, {true, 5},
                                                     {false, 0}, {true, 1}, {true, 2}, {true, 3}, {true, 4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        gun.ZoomToggle();
        EXPECT_EQ(std::make_pair(gun.Zooming, gun.IndexZoom), expected[i]) << "call " << i + 1;
    }
}

TEST(RifleScope, ZoomDeltaStepsUpWithoutLimitAndDownNoFurtherThanZero) {
    struct Case {
        const char* label;
        bool active;
        int from;
        int plus;
        int to;
    };
    // Only the sign of plus matters: 7 with plus 3 goes to 8, not 10. Zero counts as down, so 2
    // with plus 0 gives 1. Going down stops at zero but does not repair a value already below it:
    // -2 stays -2.
    const Case cases[] = {
        {"up", true, 0, 1, 1},         {"up past five", true, 7, 3, 8},     {"down", true, 2, 0, 1},
        {"down at zero", true, 0, -4, 0}, {"down below zero", true, -2, 0, -2}, {"not in hand", false, 2, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RifleRig rig;
        rig.gun->Active = c.active;
        rig.gun->IndexZoom = c.from;
        rig.gun->ZoomDelta(c.plus);
        EXPECT_EQ(rig.gun->IndexZoom, c.to);
    }
}

TEST(RifleScope, OneScopedFrameTakesATenthOfTheGapAndTheSensitivityFollowsAFrameLater) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    gun.MouseSensitive = 1.5f;
    rig.frames(1);
    // The camera's default of 60 is the starting point for the sums below, so a different default
    // must stop the test here.
    ASSERT_FLOAT_EQ(gun.fovTemp, 60.0f);
    gun.ZoomFOVValue = 25.0f;
    gun.Zooming = true;
    rig.frames(1);
    // A tenth of the gap from 60 to 25 is 3.5, which leaves 56.5.
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 56.5f);
    // Works out to 25 × 0.024 = 0.6. The factor is the target ZoomFOVValue, not the camera's
    // current 56.5, so the scoped sensitivity is constant while the view is still closing in.
    const float scoped = 25.0f * (1.5f * 0.16f / 10.0f);
    EXPECT_FLOAT_EQ(gun.MouseSensitiveZoom, scoped);
    EXPECT_FLOAT_EQ(rig.look->sensitivityXMult, 0.5f) << "the look got last frame's scoped value";
    EXPECT_TRUE(rig.look->Noise);
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.look->sensitivityXMult, scoped);
    EXPECT_FLOAT_EQ(rig.look->sensitivityYMult, scoped);

    // Geometric from there: 25 + 35 × 0.9^n.
    rig.frames(8);
    // Ten scoped frames have run by now (1 + 1 + 8), hence the exponent; the view stands near
    // 37.2. The wider tolerance leaves room for rounding that builds up over repeated float steps.
    EXPECT_NEAR(rig.camera->fieldOfView, 25.0f + 35.0f * std::pow(0.9f, 10.0f), 1e-3f);

    gun.Zooming = false;
    const float before = rig.camera->fieldOfView;
    rig.frames(1);
    // Unscoping eases by the same tenth, from about 37.2 to 39.5, but the sensitivity returns to
    // MouseSensitive in the very same frame, without the one-frame delay seen on scoping.
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, before + (60.0f - before) / 10.0f);
    EXPECT_FLOAT_EQ(rig.look->sensitivityXMult, 1.5f);
    EXPECT_FALSE(rig.look->Noise);
}

TEST(RifleScope, TakingTheRifleInHandUnscopesItAndSnapsTheView) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    rig.frames(20);
    gun.Zooming = true;
    gun.IndexZoom = 3;
    rig.frames(10);
    ASSERT_LT(rig.camera->fieldOfView, 40.0f);

    // The scope state and field of view are set again in each pass because SetActive has just
    // reset them. Putting away comes first, so the second pass really goes from inactive to
    // active.
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "taken in hand" : "put away");
        gun.Zooming = true;
        gun.IndexZoom = 3;
        rig.camera->fieldOfView = 30.0f;
        gun.SetActive(active);
        EXPECT_EQ(gun.Active, active);
        EXPECT_EQ(rig.rifle->activeSelf(), active);
        EXPECT_FALSE(gun.Zooming);
        EXPECT_EQ(gun.IndexZoom, 0);
        // No frame runs after SetActive, so the view must be back at fovTemp through the call
        // itself; easing by a tenth per frame would still leave it near 30.
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, gun.fovTemp);
        const engine::Vec3 low = RifleRig::kRest - engine::Vec3::up();
        EXPECT_NEAR((rig.rifle->transform().localPosition() - low).length(), 0.0f, 1e-5f) << "one below its rest";
    }
}

TEST(RifleScope, WhileScopedTheRifleCameraIsHiddenIfTheRifleSaysSo) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hides" : "keeps the model");
        RigOptions options;
        // Runs after the rig is built, so the main camera and the look controller can already be
        // found here.
        options.extra = [](engine::Scene& s) {
            engine::SceneObject& view = s.createObject("Gun Camera", s.findByName("Main Camera"));
            s.findByName("Player")->getComponent<game::weapon::FPSController>()->GunView =
                view.addComponent<engine::Camera>();
        };
        RifleRig rig(options);
        rig.gun->HideGunWhileZooming = hide;
        engine::Camera& view = *rig.look->GunView;
        rig.frames(1);
        rig.gun->Zooming = true;
        rig.frames(1);
        EXPECT_EQ(view.enabled(), !hide);
        rig.gun->Zooming = false;
        rig.frames(1);
        EXPECT_TRUE(view.enabled());
    }
}

// Without an animation player, or out of hand, the rifle only shows or hides its model.
TEST(RifleScope, ARifleWithoutAnimationsOrOutOfHandNeitherCyclesNorZooms) {
    // Each pass takes away one condition only: without an animation player the rifle is in hand,
    // and with one it is out of hand.
    for (bool animations : {false, true}) {
        SCOPED_TRACE(animations ? "out of hand" : "no animation player");
        RigOptions options;
        options.animations = animations;
        RifleRig rig(options);
        Gun& gun = *rig.gun;
        rig.frames(1);
        gun.Active = !animations;
        // AmmoIn at 0 with Clip at 5 and the scope raised would give the rifle something to load
        // and something to zoom, so an unchanged state, Clip and field of view show that neither
        // happened. They are set after the first frame because the first update clears Zooming.
        gun.AmmoIn = 0;
        gun.Clip = 5;
        gun.Zooming = true;
        rig.frames(3);
        EXPECT_EQ(gun.gunState, Gun::kReady);
        EXPECT_EQ(gun.Clip, 5);
        EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60.0f);
    }
}

TEST(RifleSound, PitchFollowsTheTimeScaleButNeverDropsBelowHalf) {
    // The pitch is the larger of the time scale and 0.5: 0.7 passes through, while 0.1 and 0.001
    // both give 0.5.
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {0.7f, 0.7f}, {0.5f, 0.5f}, {0.1f, 0.5f}, {0.001f, 0.5f}};
    for (const auto& [scale, pitch] : cases) {
        SCOPED_TRACE(scale);
        RifleRig rig;
        rig.frames(1);
        rig.h.runtime().clock().setTimeScale(scale);
        rig.frames(1);
        EXPECT_FLOAT_EQ(rig.gun->audiosource->pitch, pitch);
    }
}

// The view panel (unscoped or scoped) and the normal panel give way to the bullet-time panel
// while the action camera shows; the other view's panel never stays up beside the view's own;
// nothing is switched while paused or without that camera.
TEST(RifleHud, PanelsFollowTheScopeAndTheBulletTimeCamera) {
    // None leaves the AS_ActionCamera object out of the scene, while Hidden creates it with its
    // camera disabled. The two differ: Hidden still switches the panels, None touches nothing.
    enum class Action { None, Shown, Hidden };
    struct Case {
        const char* label;
        Action action;
        bool scoped;
        bool paused;
        // Starting from all up or all down proves that the rifle does the switching: from all
        // down, the normal view must raise panels 0 and 1 itself.
        bool shownBefore; // every panel, when the checked frames start
        std::vector<bool> panels;
    };
    // By index the panels are 0 normal, 1 unscoped view, 2 scoped view and 3 bullet time. The
    // paused row has the action camera showing, so without the pause it would end with panel 3
    // alone.
    const Case cases[] = {
        {"no action camera", Action::None, false, false, true, {true, true, true, true}},
        {"bullet time", Action::Shown, false, false, true, {false, false, false, true}},
        {"bullet time, scoped", Action::Shown, true, false, true, {false, false, false, true}},
        {"normal view", Action::Hidden, false, false, false, {true, true, false, false}},
        {"normal view, scoped", Action::Hidden, true, false, false, {true, false, true, false}},
        {"scope lowered, both view panels up", Action::Hidden, false, false, true, {true, true, false, false}},
        {"scope raised, both view panels up", Action::Hidden, true, false, true, {true, false, true, false}},
        {"paused", Action::Shown, false, true, true, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RigOptions options;
        options.game = true;
        options.extra = [&](engine::Scene& s) {
            if (c.action == Action::None) return;
            auto* camera = s.createObject("AS_ActionCamera").addComponent<engine::Camera>();
            camera->setEnabled(c.action == Action::Shown);
        };
        RifleRig rig(options);
        rig.frames(1);
        ASSERT_EQ(rig.gun->panels.size(), 4u);
        // Has to follow the first frame, since the first update switches panels 1 and 2 on its
        // own.
        for (int i = 0; i < 4; ++i) rig.canvas->child(i)->setActive(c.shownBefore);
        rig.gun->Zooming = c.scoped;
        rig.h.scene().findByName("Game")->getComponent<game::mission::GameScript>()->isPause = c.paused;
        rig.frames(2);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rig.panelShown(i), c.panels[static_cast<std::size_t>(i)]) << "panel " << i;
    }
}

TEST(RifleHud, TheFirstUpdateTakesTheRigApart) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    // Everything is set opposite to what the first update must leave behind, and 50 differs from
    // the default 60, so fovTemp can only match if it was read from the camera.
    rig.camera->fieldOfView = 50.0f;
    gun.Zooming = true;
    rig.canvas->child(2)->setActive(true);
    rig.canvas->child(1)->setActive(false);
    rig.frames(1);
    ASSERT_EQ(gun.panels.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gun.panels[static_cast<std::size_t>(i)].get(), rig.canvas->child(i));
    EXPECT_EQ(gun.FPSmotor.get(), rig.look);
    EXPECT_EQ(gun.audiosource.get(), rig.rifle->getComponent<engine::AudioSource>());
    EXPECT_FLOAT_EQ(gun.fovTemp, 50.0f);
    EXPECT_TRUE(rig.anim->animateOffScreen);
    EXPECT_FALSE(gun.Zooming);
    EXPECT_TRUE(rig.panelShown(1));
    EXPECT_FALSE(rig.panelShown(2));
}

TEST(RifleHud, AShortCanvasIsReportedOnceAndThePanelsItHasStillSwitch) {
    RigOptions options;
    options.game = true;
    options.extra = [](engine::Scene& s) { s.createObject("AS_ActionCamera").addComponent<engine::Camera>(); };
    RifleRig rig(options);
    // The last child goes first so that index 2 still names the third panel. Both are gone before
    // the first frame, when the rifle collects its panels.
    rig.h.scene().destroyNow(*rig.canvas->child(3));
    rig.h.scene().destroyNow(*rig.canvas->child(2));
    rig.frames(1);
    rig.gun->Zooming = true;
    rig.frames(5);
    EXPECT_EQ(rig.gun->panels.size(), 2u);
    // Six frames have run, so a count of 1 shows that the message is not repeated per frame.
    EXPECT_EQ(rig.h.log().count("component Gun: field canvas: has 2 children, the HUD needs 4"), 1);
    EXPECT_FALSE(rig.panelShown(0)) << "bullet time still hides the normal panel";
}

// The crosshair is the rifle's only when it is in hand and unscoped under an enabled camera.
TEST(RifleHud, TheCrosshairIsDrawnCentredOnlyWhileUnscoped) {
    struct Case {
        const char* label;
        bool scoped;
        bool active;
        bool cameraOn;
        bool drawn;
        bool paused = false;
    };
    // Each later row changes one condition of the first, so a failure points at the condition that
    // was ignored.
    const Case cases[] = {{"unscoped", false, true, true, true},
                          {"scoped", true, true, true, false},
                          {"out of hand", false, false, true, false},
                          {"camera off", false, true, false, false},
                          {"paused, under the pause panel", false, true, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        RigOptions options;
        options.game = c.paused;
        RifleRig rig(options);
        if (c.paused) rig.h.scene().findByName("Game")->getComponent<game::mission::GameScript>()->isPause = true;
        rig.ui->setScreenSize({800, 600});
        auto crosshair = std::make_shared<engine::Texture>("crosshair", 40, 30);
        rig.gun->CrosshairImg = crosshair;
        rig.frames(1);
        rig.gun->Zooming = c.scoped;
        rig.gun->Active = c.active;
        rig.camera->setEnabled(c.cameraOn);
        rig.frames(1);
        const engine::DrawList2D& list = rig.ui->drawList();
        const engine::DrawList2D::Batch* found = nullptr;
        // The texture is used by nothing else, so a batch carrying it is the crosshair, and no
        // such batch means it was not drawn.
        for (const auto& b : list.batches())
            if (b.texture == crosshair.get()) found = &b;
        ASSERT_EQ(found != nullptr, c.drawn);
        if (!found) continue;
        // Relies on the quad's first triangle starting at the top left and having the bottom right
        // as its third index. The 40 × 30 image centred on 800 × 600 spans 400 ± 20 by 300 ± 15.
        const auto& topLeft = list.vertices()[list.indices()[found->firstIndex]];
        const auto& bottomRight = list.vertices()[list.indices()[found->firstIndex + 2]];
        EXPECT_FLOAT_EQ(topLeft.x, 380.0f);
        EXPECT_FLOAT_EQ(topLeft.y, 285.0f);
        EXPECT_FLOAT_EQ(bottomRight.x, 420.0f);
        EXPECT_FLOAT_EQ(bottomRight.y, 315.0f);
        EXPECT_EQ(topLeft.rgba, engine::DrawList2D::packColor({1, 1, 1, 0.8f}));
        EXPECT_EQ(rig.ui->gui().color, engine::Color::white()) << "the tint is put back";
    }
}

// A fire request must not outlive the moments the rifle changes hands, opens the scope or
// starts a reload; the flags are found on the rifle's root or, failing that, on the player.
TEST(RifleInput, TheFireRequestIsDroppedWhenTheRifleChangesState) {
    struct Case {
        const char* label;
        void (*act)(RifleRig&);
    };
    const Case cases[] = {
        {"first update", [](RifleRig& rig) { rig.frames(1); }},
        {"put away", [](RifleRig& rig) { rig.gun->SetActive(false); }},
        {"taken in hand", [](RifleRig& rig) { rig.gun->SetActive(true); }},
        {"scope toggled", [](RifleRig& rig) { rig.gun->Zoom(); }},
        {"reload started", [](RifleRig& rig) {
             // The request is raised again after the call, so it is the following frame, in which
             // the reload starts, that has to drop it.
             rig.gun->Reload();
             rig.flags->fire = true;
             rig.frames(1);
         }},
    };
    for (bool underPlayer : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (underPlayer ? ", rifle under the player" : ", rifle apart"));
            RifleRig rig;
            // Detached, the rifle is its own root and carries no input flags, which forces the
            // search through the player.
            if (!underPlayer) rig.rifle->setParent(nullptr);
            // The first update drops the request by itself, so it must be over before the other
            // actions are tried, or it could hide one that fails to.
            if (std::string(c.label) != "first update") rig.frames(1);
            rig.flags->fire = true;
            c.act(rig);
            EXPECT_FALSE(rig.flags->fire);
        }
    }
    // The counterpart: clearing the flag on every frame or every scope change would pass the table
    // above but lose real shots.
    RifleRig rig;
    rig.frames(1);
    rig.flags->fire = true;
    rig.gun->ZoomToggle();
    rig.gun->setZooming(false);
    rig.frames(2);
    EXPECT_TRUE(rig.flags->fire) << "other scope changes leave the request alone";
}

TEST(RifleSway, TheRifleRisesIntoPlaceAndLeansIntoSidewaysWalking) {
    RifleRig rig;
    const engine::Vec3 low = RifleRig::kRest - engine::Vec3::up();
    EXPECT_NEAR((rig.rifle->transform().localPosition() - low).length(), 0.0f, 1e-5f) << "made one below its rest";
    rig.look->direction = {0.5f, 0.0f, 0.0f};
    // Four seconds, long enough for the rifle to climb the whole unit from its low start and
    // settle.
    rig.frames(64);
    // Standing, the rifle only breathes: 0.05 × 0.3 above its rest.
    const engine::Vec3 at = rig.rifle->transform().localPosition();
    EXPECT_NEAR(at.x, RifleRig::kRest.x, 1e-3f);
    EXPECT_NEAR(at.y, RifleRig::kRest.y + 0.015f, 1e-3f);
    EXPECT_NEAR(at.z, RifleRig::kRest.z, 1e-3f);
    const engine::Quat leaning = engine::Quat::fromEuler(0.0f, 0.0f, 3.5f);
    EXPECT_LT(engine::angleBetween(rig.rifle->transform().localRotation(), leaning), 0.2f);
}

TEST(RifleSway, BrokenLookValuesNeverReachTheRifleOrTheCamera) {
    RifleRig rig;
    Gun& gun = *rig.gun;
    rig.frames(1);
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    gun.Zooming = true;
    // Easing towards NaN would make the field of view NaN, and each later frame would start from
    // that value, so a single bad frame would never heal.
    gun.ZoomFOVValue = kNaN;
    for (int i = 0; i < 10; ++i) {
        rig.look->direction = {kNaN, 0.0f, 0.0f};
        // 1e30 is finite and so passes a plain finiteness check, yet it is large enough to
        // overflow a float once squared.
        rig.look->rotationDif = {std::numeric_limits<float>::infinity(), kNaN, 1e30f};
        rig.frames(1);
    }
    EXPECT_TRUE(std::isfinite(rig.camera->fieldOfView));
    EXPECT_TRUE(rig.rifle->transform().localRotation().isFinite());
    EXPECT_TRUE(rig.rifle->transform().localPosition().isFinite());
    EXPECT_TRUE(rig.camera->transform().rotation().isFinite());
}

} // namespace
} // namespace rifle_test
