#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/mission/GameScript.h"

namespace healthtest {

/// The object named "Game" with a mission controller playing level 1, and the one level root it
/// needs, for tests of the parts that read and write the controller. Call inside a scene build.
/// The controller puts the player at the start point, 20 m behind the origin, clear of whatever
/// a test places around the origin.
inline game::mission::GameScript& addController(engine::Scene& scene) {
    engine::SceneObject& levels = scene.createObject("Levels");
    engine::SceneObject& first = scene.createObject("Level 1", &levels);
    first.setActive(false);
    scene.createObject("StartPoint", &first).transform().setPosition({0, 1, -20});
    engine::SceneObject& game = scene.createObject("Game");
    auto* controller = game.addComponent<game::mission::GameScript>();
    controller->levelTransform = &levels.transform();
    return *controller;
}

} // namespace healthtest
