#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/ActionCameraChoice.h"
#include "game/core/MissionPanels.h"
#include "game/mission/GameScript.h"
#include "tests/support/Headless.h"

namespace test {

/// Counts how often the controller asks for its panels.
class PanelCounter : public game::core::MissionPanels {
public:
    void checkGamePanelControl() override { ++calls; }
    int calls = 0;
};

/// A mission scene built in code: the "Game" object with the controller, a player, `levels` level
/// roots (inactive, each with a "StartPoint" at x = level number), the objective button with its
/// label and picture, and the read-outs. Scene 1 is this scene, scene 0 a one-object menu.
class MissionScene {
public:
    explicit MissionScene(int levels = 36, HeadlessOptions options = {});

    /// Loads scene 1 now; false when it did not load.
    bool start();
    game::mission::GameScript& game();
    /// By path among active objects, else by name among all.
    engine::SceneObject& find(std::string_view name);
    std::string objectiveText();
    /// Presses the back key for one frame (seen in the next frame).
    void pressBack();

    Headless h;
    int levelCount;
    int builds = 0;
    /// Applied to the controller right after it is added (before set-up).
    std::function<void(game::mission::GameScript&)> tweak;
    engine::Input* input = nullptr;
};

} // namespace test
