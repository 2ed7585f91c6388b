// The game holds a scene to its rules when it first starts, also when the menu leads to it.
#include "app/host/GameHost.h"
#include "app/host/SceneRulesGate.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/weapon/Gun.h"
#include "tests/support/Headless.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneRulesGate, AMissionSceneReachedFromTheMenuThatBreaksTheRulesStopsTheRun) {
    app::registerAllComponents(engine::Registry::global());
    test::Headless h;
    auto& rt = h.runtime();
    auto& gate = rt.addSystem(std::make_unique<app::SceneRulesGate>(
        [](int index) { return index == 1 ? std::string("scenes/mission.json") : std::string("scenes/menu.json"); }));
    // A rifle without the mission around it: no game object, no bullet.
    rt.setSceneBuilder(1, "mission",
                       [](engine::Scene& s) { s.createObject("M24_Gun").addComponent<game::weapon::Gun>(); });
    h.load([](engine::Scene& s) { s.createObject("Menu"); }, "menu");
    h.frames(2);
    EXPECT_FALSE(gate.failed()) << "a sound scene";
    EXPECT_FALSE(rt.quitRequested());

    rt.loadScene(1);
    h.frames(1);
    EXPECT_TRUE(gate.failed());
    EXPECT_TRUE(rt.quitRequested());
    EXPECT_TRUE(h.log().contains("scenes/mission.json: ")) << "the problems name the file";
    EXPECT_EQ(h.log().count("not played"), 1);
}

} // namespace
