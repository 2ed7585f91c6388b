#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace game::enemies::soldier {

/// The terrain spawner ("soldier.Spawner"): drops copies of `Objectman` onto the terrain at a
/// random whole-metre point of the square `radiun` metres round it, one every `timeSpawn`
/// seconds while fewer than `enemyCount` objects bear the template's tag. The copy stands 1 m
/// above the ground found by a ray from 100 m up; without a terrain in the scene ("No Terrain")
/// or under a missed ray it stands at height 1. Its marker is hidden in play.
class Spawner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spawner>& type);

    engine::Ref<engine::SceneObject> Objectman;
    /// Game time of the last spawn (of the first update before any).
    float timetemp = 0.0f;
    /// Seconds between spawns.
    float timeSpawn = 3.0f;
    /// The most objects bearing the template's tag.
    int enemyCount = 0;
    /// Half-width of the spawn square, metres.
    int radiun = 0;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    float groundHeight(float x, float y, float z);
};

} // namespace game::enemies::soldier
