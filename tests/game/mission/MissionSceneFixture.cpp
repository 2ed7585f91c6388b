/*
 * Builds the mission scene in code and gives tests short ways to reach into it. The constructor
 * only registers the input system and two scene builders; the objects appear when start() loads
 * scene 1, so game(), find() and pressBack() are of use only after that.
 */
#include "tests/game/mission/MissionSceneFixture.h"

#include <gtest/gtest.h>

namespace test {

using engine::SceneObject;

MissionScene::MissionScene(int levels, HeadlessOptions options) : h(options), levelCount(levels) {
    input = &h.runtime().addSystem(std::make_unique<engine::Input>());
    h.runtime().setSceneBuilder(0, "menu", [](engine::Scene& s) { s.createObject("Menu"); });
    // The builder runs at load time and reads levelCount and tweak through the captured this, so
    // the fixture must stay at the same address for as long as scenes are loaded.
    h.runtime().setSceneBuilder(1, "mission", [this](engine::Scene& s) {
        ++builds;
        SceneObject& player = s.createObject("Player");
        player.setTag("Player");
        SceneObject& levelRoot = s.createObject("Levels");
        for (int i = 1; i <= levelCount; ++i) {
            SceneObject& root = s.createObject("Level" + std::to_string(i), &levelRoot);
            root.setActive(false);
            s.createObject("Cover", &root);
            SceneObject& start = s.createObject("StartPoint", &root);
            start.transform().setPosition({static_cast<float>(i), 0, 0});
            start.transform().setEulerAngles({0, 90, 0});
        }
        SceneObject& button = s.createObject("MissionButton");
        s.createObject("Label", &button).addComponent<engine::ui::Label>();
        s.createObject("Frame", &button);
        s.createObject("Leader", &button).setActive(false);
        SceneObject& camera = s.createObject("AS_ActionCamera");
        auto* choice = camera.addComponent<game::core::ActionCameraChoice>();

        SceneObject& gameObject = s.createObject("Game");
        auto* gs = gameObject.addComponent<game::mission::GameScript>();
        gs->levelTransform = &levelRoot.transform();
        gs->missionButton = &button;
        gs->asc = choice;
        gs->gameTimeText = s.createObject("Time").addComponent<engine::ui::Label>();
        gs->gamePointText = s.createObject("Points").addComponent<engine::ui::Label>();
        gs->soundImage = &s.createObject("SoundIcon");
        // Read at each build, so a test has to set tweak before start() for it to reach the first
        // controller.
        if (tweak) tweak(*gs);
    });
}

bool MissionScene::start() { return h.runtime().loadSceneNow(1); }

game::mission::GameScript& MissionScene::game() {
    auto* gs = h.scene().findComponent<game::mission::GameScript>();
    EXPECT_NE(gs, nullptr);
    return *gs;
}

SceneObject& MissionScene::find(std::string_view name) {
    SceneObject* o = h.scene().findByName(name);
    // The fallback compares bare names, so an inactive object cannot be found by path. The loop
    // does not stop at a hit: with duplicate names the last one is returned.
    if (!o)
        for (SceneObject* any : h.scene().allObjects(true))
            if (any->name() == name) o = any;
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

std::string MissionScene::objectiveText() { return find("MissionButton/Label").getComponent<engine::ui::Label>()->text; }

void MissionScene::pressBack() {
    // The key is held across exactly one frame and released after it, so a second call counts as a
    // new press.
    input->keyDown(engine::Key::Escape);
    h.frames(1);
    input->keyUp(engine::Key::Escape);
}

} // namespace test
