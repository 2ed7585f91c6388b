// The HUD read-outs and the scope picture in the generated mission scene, on screens of several
// shapes and at several magnifications.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/SceneNames.h"
#include "game/mission/GameScript.h"
#include "game/weapon/Gun.h"
#include "game/weapon/WeaponZoom.h"
#include "tests/app/MissionHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

/// How far the corner of `path`'s rectangle farthest from the middle of the screen lies beyond
/// the scope's clear lens, in pixels (negative: inside).
float beyondTheLens(test::MissionSession& m, const std::string& path) {
    engine::SceneObject* o = m.find(path);
    if (!o) return 1e9f;
    const engine::Vec2 screen = engine::ui::UiSystem::find(m.rt())->screenSize();
    const engine::Vec2 centre = screen * 0.5f;
    // The art generator's scope picture is clear within 0.44 of its side.
    const float lens = screen.y * game::weapon::WeaponZoom::kOverlayScale * 0.44f;
    float worst = -1e9f;
    for (const engine::Vec2 c : o->getComponent<engine::ui::RectTransform>()->worldCorners())
        worst = std::max(worst, (c - centre).length() - lens);
    return worst;
}

// While the scope picture covers the screen, the objective and the whole health bar (its red
// fill starts at the left end) sit inside its clear lens, whatever the screen's shape and the
// magnification; once the scope is down they are back in their corners.
TEST(ScopeReadouts, TheObjectiveAndTheHealthBarStayInsideTheLens) {
    const char* readouts[] = {"Canvas/GamePanel/MissionButton", "Canvas/GamePanel/HPSlider"};
    test::MissionSession m;
    m.open(3);
    ASSERT_TRUE(m.host);
    ASSERT_TRUE(m.rt().loadSceneNow(game::core::kMissionScene));
    m.seconds(1.5f);
    auto* ui = engine::ui::UiSystem::find(m.rt());
    auto* gun = m.rt().scene().findComponent<game::weapon::Gun>();
    ASSERT_NE(gun, nullptr);
    float home[2];
    for (int i = 0; i < 2; ++i) {
        home[i] = m.find(readouts[i])->getComponent<engine::ui::RectTransform>()->worldCorners()[0].x;
        EXPECT_GT(beyondTheLens(m, readouts[i]), 0.0f) << readouts[i] << " sits in its corner, beyond the lens";
    }
    m.rt().scene().findComponent<game::mission::GameScript>()->playerHP = 10.0f;

    gun->Zooming = true;
    m.host->run(2);
    engine::SceneObject* sliderObject = m.find("Canvas/ScopedPanel/ZoomSlider");
    ASSERT_NE(sliderObject, nullptr) << "the scoped panel is up";
    auto* slider = sliderObject->getComponent<engine::ui::Slider>();
    const struct {
        float width, height, slider;
    } views[] = {{1280, 720, 28.5f}, {1280, 720, 8.0f}, {1280, 720, 38.0f},
                 {1600, 720, 20.0f}, {960, 720, 20.0f}, {2340, 1080, 20.0f}};
    for (const auto& v : views) {
        SCOPED_TRACE(std::to_string(v.width) + "x" + std::to_string(v.height) + " at " + std::to_string(v.slider));
        ui->setScreenSize({v.width, v.height});
        slider->setValue(v.slider);
        m.seconds(1.0f);
        ASSERT_TRUE(gun->Zooming);
        ASSERT_TRUE(m.rt().scene().findComponent<game::weapon::WeaponZoom>()->IsZoom) << "the scope picture shows";
        for (const char* r : readouts) EXPECT_LT(beyondTheLens(m, r), 0.0f) << r;
    }

    ui->setScreenSize({1280, 720});
    gun->Zooming = false;
    m.seconds(1.0f);
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(m.find(readouts[i])->getComponent<engine::ui::RectTransform>()->worldCorners()[0].x, home[i])
            << readouts[i] << " is back in its corner";
}

} // namespace
