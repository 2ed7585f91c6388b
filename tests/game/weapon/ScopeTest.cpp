/*
 * Drives the rifle's scope, its HUD and the target marker through headless frames and compares
 * what they leave behind: label text, gun state, object visibility and drawn quads. The ScopeLabel
 * tests use ScopeHud, where a slider value reaches the gun through the controls, and the label and
 * panels through ZoomClose. The overlay and marker tests build a GuiScene, place a camera and read
 * the UI draw list back through quadsOf. The order is the same throughout: set up or change the
 * scene, run frames, then read the result.
 */
#include "engine/core/MathUtil.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Gui.h"
#include "game/mission/GameScript.h"
#include "game/weapon/OpenZoomValue.h"
#include "game/weapon/WeaponZoom.h"
#include "game/weapon/ZoomClose.h"
#include "game/weapon/crossHair.h"
#include "tests/game/weapon/ControlsRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using controls_test::ControlsRig;
using game::weapon::Gun;
using game::weapon::OpenZoomValue;
using game::weapon::WeaponZoom;
using game::weapon::ZoomClose;

namespace {

/// The rifle rig plus the scope's HUD: the zoom slider (bound to the control handlers) with
/// its label, the scope panel and the normal panel.
struct ScopeHud {
    // With withOpener an extra object carries an OpenZoomValue aimed at the slider, which moves
    // the slider at startup; tests that choose their own values leave it off. The slider's
    // listener is bound in the constructor body because rig.controls can be used only once rig is
    // built.
    explicit ScopeHud(bool withOpener = false)
        : rig(1, [&](engine::Scene& s, engine::SceneObject& player) {
              // This callback runs while rig is still being constructed, so it may fill the
              // pointer members but must not use rig itself.
              scopePanel = &s.createObject("ScopePanel");
              normalPanel = &s.createObject("NormalPanel");
              engine::SceneObject& zoom = s.createObject("ZoomSlider");
              slider = zoom.addComponent<engine::ui::Slider>();
              // A maximum of 45 leaves room for the 40 that the closing test drags to.
              slider->setMaxValue(45.0f);
              slider->setValue(9.0f);
              label = zoom.addComponent<engine::ui::Label>();
              close = zoom.addComponent<ZoomClose>();
              close->zooom = scopePanel;
              close->fpsmain = normalPanel;
              close->_player_fps = &player;
              close->zoomX = label;
              if (withOpener) s.createObject("Opener").addComponent<OpenZoomValue>()->zoomClose = &zoom;
          }) {
        // Bound the way the HUD scene binds it: by operation name.
        slider->onValueChanged.bindings.push_back({&rig.controls->object(), "", "zoomCountChange", {}});
    }

    Gun& gun() { return *rig.rifles[0]; }

    // These pointers must stay declared above rig. Members are initialised in declaration order,
    // so with rig first, the nullptr initialisers would run after the scene callback and wipe the
    // pointers it had just stored.
    engine::SceneObject* scopePanel = nullptr;
    engine::SceneObject* normalPanel = nullptr;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Label* label = nullptr;
    ZoomClose* close = nullptr;
    ControlsRig rig;
};

/// Top-left and bottom-right corners of a drawn quad, GUI pixels.
struct Quad {
    float left, top, right, bottom;
    std::uint32_t rgba;
};

// Collects the quads drawn with one texture, in draw order; an empty result means that nothing was
// drawn with it. Textures are compared by pointer, so the caller passes the same object the
// component holds.
std::vector<Quad> quadsOf(const engine::DrawList2D& list, const engine::Texture* texture) {
    std::vector<Quad> out;
    for (const auto& b : list.batches()) {
        if (b.texture != texture) continue;
        // A quad takes six indices, two triangles. The first index names its top-left vertex and
        // the third its bottom-right one, so these two corners are enough to rebuild the
        // rectangle. The colour is read from the top-left vertex alone.
        for (std::uint32_t i = 0; i < b.indexCount; i += 6) {
            const auto& tl = list.vertices()[list.indices()[b.firstIndex + i]];
            const auto& br = list.vertices()[list.indices()[b.firstIndex + i + 2]];
            out.push_back({tl.x, tl.y, br.x, br.y, tl.rgba});
        }
    }
    return out;
}

/// A bare scene with a UI system of the given screen size.
struct GuiScene {
    explicit GuiScene(engine::Vec2 screen = {1280, 720}) {
        // The runtime owns the UI system; ui is only a borrowed pointer, good for as long as h
        // lives.
        ui = &h.runtime().addSystem(std::make_unique<engine::ui::UiSystem>());
        ui->setScreenSize(screen);
    }
    test::Headless h;
    engine::ui::UiSystem* ui = nullptr;
};

} // namespace

TEST(ScopeLabel, TheSliderValueNamesTheMagnification) {
    struct Case {
        float degrees;
        const char* label;
    };
    // The values sit close to both sides of the label boundaries: 14.4 still reads 12x while 14.5
    // reads 10x. A null label marks a value between two ranges, 34.8, where the text must be left
    // as it was.
    const Case cases[] = {
        {5.0f, "15x"}, {8.9f, "15x"}, {8.95f, "12x"}, {14.4f, "12x"},   {14.5f, "10x"}, {19.6f, "10x"}, {24.6f, "8x"},
        {29.6f, "5x"}, {29.7f, "3x"}, {34.6f, "3x"},  {34.8f, nullptr}, {35.0f, "1x"},  {39.7f, "1x"},
    };
    ScopeHud hud;
    hud.rig.frames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Resetting the text stops a label left by the previous case from passing for this one,
        // and shows whether the 34.8 case wrote anything.
        hud.label->text = "before";
        hud.slider->setValue(c.degrees);
        hud.rig.frames();
        EXPECT_EQ(hud.label->text, c.label ? c.label : "before");
        EXPECT_FLOAT_EQ(hud.slider->value(), c.degrees) << "no close at or below 39.7";
    }
}

TEST(ScopeLabel, DraggingToTheWideEndClosesTheScopeAndSpringsBack) {
    ScopeHud hud;
    hud.rig.frames();
    // The gun has to be ready before Zoom is called; the assertion below stops the test if the
    // zoom did not take, since the later check for a closed scope would then prove nothing.
    hud.rig.untilReady(hud.gun());
    hud.gun().Zoom();
    // Hidden by hand so that closing the scope has something visible to restore.
    hud.normalPanel->setActive(false);
    ASSERT_TRUE(hud.gun().Zooming);

    // 40 lies just past 39.7, the highest value that the label test expects to stay put, so it
    // triggers the close. The value the slider springs back to falls inside the 1x range, hence
    // the label expected below.
    hud.slider->setValue(40.0f);
    hud.rig.frames();
    EXPECT_FLOAT_EQ(hud.slider->value(), ZoomClose::kSpringBack);
    EXPECT_EQ(hud.label->text, "1x");
    EXPECT_FALSE(hud.gun().Zooming);
    EXPECT_FALSE(hud.scopePanel->activeSelf());
    EXPECT_TRUE(hud.normalPanel->activeSelf());
    // The spring-back reaches the slider's listeners like a drag.
    EXPECT_FLOAT_EQ(hud.gun().ZoomFOVValue, 38.8f);
    EXPECT_FLOAT_EQ(hud.rig.controls->zoomCount, 38.8f);
}

TEST(ScopeLabel, TheSliderStartsAtFiveTimesAndTheRifleFollows) {
    // 9.0 makes the opener move the slider, while 28.5 is already the starting value, so the gun
    // must be told even though nothing changes.
    for (float start : {9.0f, 28.5f}) {
        SCOPED_TRACE(start);
        ScopeHud hud(true);
        // Set silently, so the gun cannot learn the value from this call and has to get it from
        // the opener.
        hud.slider->setValueWithoutNotify(start);
        hud.rig.frames(2);
        EXPECT_FLOAT_EQ(hud.slider->value(), OpenZoomValue::kStartDegrees);
        EXPECT_EQ(hud.label->text, "5x");
        // Also when the slider already rested there and so had no change to report.
        EXPECT_FLOAT_EQ(hud.gun().ZoomFOVValue, 28.5f);
    }
}

TEST(ScopeOverlay, ZoomedAtOrBelowTheThresholdOnAnEnabledCameraOnly) {
    struct Case {
        float fov;
        bool enabled;
        bool zoomed;
    };
    // 45 itself counts as zoomed and 45.1 does not. The 20 degree case is well inside the zoom
    // range but its camera is disabled, so it must not count.
    for (const Case& c :
         {Case{45.0f, true, true}, Case{45.1f, true, false}, Case{20.0f, false, false}, Case{60.0f, true, false}}) {
        SCOPED_TRACE(c.fov);
        GuiScene g;
        engine::Camera* camera = nullptr;
        WeaponZoom* zoom = nullptr;
        engine::SceneObject* model = nullptr;
        g.h.load([&](engine::Scene& s) {
            camera = s.createObject("Eye").addComponent<engine::Camera>();
            engine::SceneObject& rifle = s.createObject("Rifle");
            // The rifle gets a renderer of its own, so the test also shows that hiding the models
            // skips the object that carries WeaponZoom.
            rifle.addComponent<engine::MeshRenderer>();
            zoom = rifle.addComponent<WeaponZoom>();
            zoom->FPSCamera = camera;
            model = &s.createObject("Model", &rifle);
            model->addComponent<engine::MeshRenderer>();
        });
        camera->fieldOfView = c.fov;
        camera->setEnabled(c.enabled);
        g.h.frames();
        EXPECT_EQ(zoom->IsZoom, c.zoomed);
        EXPECT_EQ(model->activeSelf(), !c.zoomed);
        EXPECT_TRUE(zoom->object().activeSelf()) << "the scope never hides itself";

        // And back: leaving the zoom shows the model again.
        camera->fieldOfView = 60.0f;
        // Enabled again so that in the 20 degree case the missing zoom comes from the wide view
        // and not from the disabled camera.
        camera->setEnabled(true);
        g.h.frames();
        EXPECT_FALSE(zoom->IsZoom);
        EXPECT_TRUE(model->activeSelf());
    }
}

TEST(ScopeOverlay, ModelsAddedBeforeTheFirstHideAreHiddenToo) {
    GuiScene g;
    WeaponZoom* zoom = nullptr;
    g.h.load([&](engine::Scene& s) {
        engine::SceneObject& rifle = s.createObject("Rifle");
        zoom = rifle.addComponent<WeaponZoom>();
        s.createObject("Stock", &rifle).addComponent<engine::MeshRenderer>();
    });
    g.h.frames(); // no camera yet: nothing hidden, nothing saved
    EXPECT_FALSE(zoom->saved);
    // Added after a frame has already run: a list of models gathered at startup would miss it. The
    // list is therefore taken at the first hide, which is when saved turns true.
    engine::SceneObject& scope = g.h.scene().createObject("ChosenModel", &zoom->object());
    scope.addComponent<engine::MeshRenderer>();
    auto* camera = g.h.scene().createObject("Eye").addComponent<engine::Camera>();
    camera->fieldOfView = 30.0f;
    zoom->FPSCamera = camera;
    g.h.frames();
    EXPECT_TRUE(zoom->saved);
    EXPECT_FALSE(scope.activeSelf());
    EXPECT_FALSE(zoom->object().findChild("Stock")->activeSelf());
}

TEST(ScopeOverlay, UnsetCameraFallsBackToTheObjectNamedFPSCamera) {
    GuiScene g;
    WeaponZoom* zoom = nullptr;
    g.h.load([&](engine::Scene& s) {
        // The camera is outside the rifle's own hierarchy and is never assigned, so it can only be
        // found by its name. Its 30 degrees then give a zoom, which shows that the found camera is
        // really used.
        s.createObject("FPSCamera").addComponent<engine::Camera>()->fieldOfView = 30.0f;
        engine::SceneObject& rig = s.createObject("Rig");
        zoom = s.createObject("Rifle", &rig).addComponent<WeaponZoom>();
    });
    g.h.frames();
    ASSERT_TRUE(zoom->FPSCamera);
    EXPECT_TRUE(zoom->IsZoom);
}

TEST(ScopeOverlay, DrawsTheScopeSquareWhenZoomedAndTheCrosshairOtherwise) {
    struct Case {
        engine::Vec2 screen;
    };
    for (const Case& c : {Case{{1280, 720}}, Case{{800, 600}}}) {
        SCOPED_TRACE(c.screen.x);
        GuiScene g(c.screen);
        engine::Camera* camera = nullptr;
        WeaponZoom* zoom = nullptr;
        g.h.load([&](engine::Scene& s) {
            camera = s.createObject("Eye").addComponent<engine::Camera>();
            zoom = s.createObject("Rifle").addComponent<WeaponZoom>();
            zoom->FPSCamera = camera;
            zoom->CrosshairImg = std::make_shared<engine::Texture>("cross", 32, 16);
            zoom->CrosshairZoom = std::make_shared<engine::Texture>("scope", 512, 512);
        });
        const float w = c.screen.x, h = c.screen.y;

        g.h.frames();
        auto cross = quadsOf(g.ui->drawList(), zoom->CrosshairImg.get());
        ASSERT_EQ(cross.size(), 1u);
        // The crosshair is centred at its texture's own size, 32 by 16: on a 1280 by 720 screen it
        // runs from 624 to 656 across and from 352 to 368 down.
        EXPECT_FLOAT_EQ(cross[0].left, w / 2 - 16);
        EXPECT_FLOAT_EQ(cross[0].top, h / 2 - 8);
        EXPECT_FLOAT_EQ(cross[0].right, w / 2 + 16);
        EXPECT_FLOAT_EQ(cross[0].bottom, h / 2 + 8);
        EXPECT_EQ(cross[0].rgba, engine::DrawList2D::packColor({1, 1, 1, 0.8f}));
        // The GUI colour is shared state; if the 0.8 alpha stayed set, it would carry over to
        // whatever is drawn next.
        EXPECT_EQ(g.ui->gui().color, engine::Color::white()) << "the tint is put back";
        EXPECT_TRUE(quadsOf(g.ui->drawList(), zoom->CrosshairZoom.get()).empty());

        camera->fieldOfView = 20.0f;
        g.h.frames(2);
        auto scope = quadsOf(g.ui->drawList(), zoom->CrosshairZoom.get());
        ASSERT_EQ(scope.size(), 1u);
        // The scope is a square sized from the screen height only, whatever its texture's size. At
        // 720 the side is 1296, so it spans -8 to 1288 across and -288 to 1008 down, past the
        // screen's edges.
        const float side = 1.8f * h;
        EXPECT_FLOAT_EQ(scope[0].left, w / 2 - side / 2);
        EXPECT_FLOAT_EQ(scope[0].top, h / 2 - side / 2);
        EXPECT_FLOAT_EQ(scope[0].right, w / 2 + side / 2);
        EXPECT_FLOAT_EQ(scope[0].bottom, h / 2 + side / 2);
        EXPECT_LT(scope[0].top, 0.0f);
        EXPECT_TRUE(quadsOf(g.ui->drawList(), zoom->CrosshairImg.get()).empty());
    }
}

// The pause and end panels lie under the GUI pass: while the mission is paused (an end pauses it
// too) neither the scope picture nor the crosshair is drawn across their buttons.
TEST(ScopeOverlay, NothingIsDrawnOverThePauseAndEndPanels) {
    GuiScene g({1280, 720});
    engine::Camera* camera = nullptr;
    WeaponZoom* zoom = nullptr;
    game::mission::GameScript* game = nullptr;
    g.h.load([&](engine::Scene& s) {
        game = s.createObject("Game").addComponent<game::mission::GameScript>();
        camera = s.createObject("Eye").addComponent<engine::Camera>();
        zoom = s.createObject("Rifle").addComponent<WeaponZoom>();
        zoom->FPSCamera = camera;
        zoom->CrosshairImg = std::make_shared<engine::Texture>("cross", 32, 16);
        zoom->CrosshairZoom = std::make_shared<engine::Texture>("scope", 512, 512);
    });
    camera->fieldOfView = 20.0f;
    g.h.frames(2);
    // Seeing the scope drawn first proves that the empty results below come from the pause and not
    // from a broken setup.
    ASSERT_EQ(quadsOf(g.ui->drawList(), zoom->CrosshairZoom.get()).size(), 1u);
    game->isPause = true;
    g.h.frames(1);
    EXPECT_TRUE(quadsOf(g.ui->drawList(), zoom->CrosshairZoom.get()).empty());
    // Widening the view during the pause switches from the scope picture to the crosshair, so both
    // are checked while paused.
    camera->fieldOfView = 60.0f;
    g.h.frames(2);
    EXPECT_TRUE(quadsOf(g.ui->drawList(), zoom->CrosshairImg.get()).empty());
    game->isPause = false;
    g.h.frames(1);
    EXPECT_EQ(quadsOf(g.ui->drawList(), zoom->CrosshairImg.get()).size(), 1u) << "back on resuming";
}

TEST(TargetMarker, DrawsA64PixelSquareOverTheProjectedPoint) {
    struct Case {
        const char* name;
        engine::Vec3 world;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}},
        {"above and right", {2, 1, 10}},
        {"behind, mirrored", {0, 1, -10}},
    };
    const float w = 1280, h = 720;
    // Half of the 60 degree vertical field of view gives the tangent; the horizontal extent is
    // that times the aspect ratio.
    const float t = std::tan(30.0f * engine::kDegToRad), aspect = w / h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiScene g({w, h});
        game::weapon::crossHair* marker = nullptr;
        g.h.load([&](engine::Scene& s) {
            s.createObject("Main Camera").addComponent<engine::Camera>()->fieldOfView = 60.0f;
            engine::SceneObject& target = s.createObject("Target");
            target.transform().setPosition(c.world);
            marker = target.addComponent<game::weapon::crossHair>();
            marker->crossHair = std::make_shared<engine::Texture>("marker", 16, 16);
        });
        g.h.frames();
        // Screen coordinates count up from the bottom; the GUI counts down from the top.
        const float x = (c.world.x / (c.world.z * t * aspect) * 0.5f + 0.5f) * w;
        // For the point behind the camera the negative z flips the sign: y comes to about 297.6
        // instead of 422.4, so the marker lands below the centre although the target is above it.
        // It is still drawn.
        const float y = (c.world.y / (c.world.z * t) * 0.5f + 0.5f) * h;
        auto quads = quadsOf(g.ui->drawList(), marker->crossHair.get());
        ASSERT_EQ(quads.size(), 1u);
        // 32 is half of the 64 pixel side, which does not depend on the 16 pixel texture.
        EXPECT_NEAR(quads[0].left, x - 32, 0.01f);
        EXPECT_NEAR(quads[0].top, h - y - 32, 0.01f);
        EXPECT_NEAR(quads[0].right - quads[0].left, 64, 0.01f);
        EXPECT_NEAR(quads[0].bottom - quads[0].top, 64, 0.01f);
    }
}

TEST(TargetMarker, NothingIsDrawnWithoutAMainCamera) {
    GuiScene g;
    game::weapon::crossHair* marker = nullptr;
    g.h.load([&](engine::Scene& s) {
        marker = s.createObject("Target").addComponent<game::weapon::crossHair>();
        // The marker has its texture, so the camera is the one thing lacking.
        marker->crossHair = std::make_shared<engine::Texture>("marker", 16, 16);
    });
    g.h.frames();
    EXPECT_TRUE(quadsOf(g.ui->drawList(), marker->crossHair.get()).empty());
}
