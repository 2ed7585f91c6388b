#pragma once

// What the enemy and prop test rigs share: making an object where a test wants it, and finding
// the live ones a behaviour made.

#include "engine/core/Vec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string>
#include <vector>

namespace test {

/// A new object of the scene named `name` at `at`.
inline engine::SceneObject& objectAt(engine::Scene& scene, const std::string& name, engine::Vec3 at = {}) {
    engine::SceneObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    return o;
}

/// The scene's live objects named `name` (copies of a template are named after it with
/// "(Clone)"); objects destroyed this frame are left out.
inline std::vector<engine::SceneObject*> liveObjectsNamed(engine::Scene& scene, const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (engine::SceneObject* o : scene.allObjects())
        if (o->name() == name && !o->isDestroyed()) out.push_back(o);
    return out;
}

} // namespace test
