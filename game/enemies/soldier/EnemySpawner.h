#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace game::enemies::soldier {

/// A soldiers' spawn point. Its local x scale is how near an object tagged `PlayerTag` must
/// come to wake it, its x and z scales the size of the box it spawns in, and its children are
/// the waypoints every soldier it creates patrols. Awake, it copies one of its templates (the
/// copy named like the template with "(Clone)", so "Adam" becomes the leader "Adam(Clone)") onto
/// the ground at a random whole-metre point of its box, at most one per `TimeSpawn` seconds and
/// while fewer than `MaxObject` of its soldiers live, and stops for good once it has created
/// `finishObj`. An empty template slot drawn as the next one stops it too: the slot is drawn
/// again only after a spawn.
class EnemySpawner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<EnemySpawner>& type);

    /// Soldier templates; each carries an Enemy to take the waypoints.
    std::vector<engine::Ref<engine::SceneObject>> Objectman;
    /// Least seconds between two spawns.
    float TimeSpawn = 3.0f;
    /// Most soldiers of this spawner alive at once.
    int MaxObject = 10;
    /// Soldiers this spawner ever creates.
    int finishObj = 10;
    std::string PlayerTag = "Player";
    /// Spawn only while a `PlayerTag` object is within the x scale; false spawns regardless.
    bool PlayerEnter = true;
    /// Game time of the last spawn (of the first update before any).
    float timetemp = 0.0f;
    /// The template to copy next.
    int indexSpawn = 0;
    /// Every soldier created, in order; destroyed ones read as empty and still count.
    std::vector<engine::Ref<engine::SceneObject>> spawnList;
    /// Woken this frame.
    bool OnActive = false;
    /// The waypoints: the spawner's children, in order, taken at the first update.
    std::vector<engine::Ref<engine::Transform>> targetSpawnList;
    /// Soldiers of this spawner still alive, counted before each spawn.
    int ObjectsNumber = 0;

    /// What in the level data keeps this spawner from working as meant, one line each: no
    /// templates, a template slot unset or without an Enemy, an x or z scale not above zero.
    /// The scene checker names them; in play each is logged once.
    std::vector<std::string> badData() const;

    void onFirstUpdate() override;
    void onFrame() override;

private:
    bool awake();
    /// A point of the spawn box on the ground below it (at the spawner's height when no
    /// ground is there).
    engine::Vec3 spawnPoint();
    void spawn(const engine::SceneObject& source);

    /// The objects tagged `PlayerTag` last found. Looking for them walks the whole scene, so
    /// they are kept while they stay in it under that tag and looked for again only when one
    /// goes, or, while none is known, twice a second.
    std::vector<engine::Ref<engine::SceneObject>> m_players;
    std::string m_playersTag;
    double m_nextPlayerSearch = 0.0;
};

} // namespace game::enemies::soldier
