#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

namespace engine {
class Transform;
}

namespace game::enemies::props {

/// The scaled spawner ("props.Spawner"): counts frames, and once `timeSpawnMax` of them (10
/// when that is 0 or less) have passed while fewer than `enemyCount` objects are tagged "Enemy",
/// copies `Objectman` 20 m above a random whole-metre point of the square `radiun` metres round
/// it, at a random whole size from 5 to 19. The count keeps growing while the number is full, so
/// a free place is filled at once. Its marker is hidden in play.
class Spawner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Spawner>& type);

    engine::Ref<engine::Transform> Objectman;
    /// Frames since the last spawn.
    int timeSpawn = 0;
    /// Frames between spawns; 0 or less means 10.
    int timeSpawnMax = 0;
    /// The most objects tagged "Enemy".
    int enemyCount = 0;
    /// Half-width of the spawn square, metres.
    int radiun = 0;

    void onFirstUpdate() override;
    void onFrame() override;
};

} // namespace game::enemies::props
