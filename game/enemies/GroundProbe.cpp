#include "game/enemies/GroundProbe.h"

#include "engine/core/Bounds.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

#include <vector>

namespace game::enemies {

namespace {

void includeBox(engine::Bounds& world, const engine::Transform& t, engine::Vec3 lo, engine::Vec3 hi) {
    for (int corner = 0; corner < 8; ++corner)
        world.include(t.transformPoint({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
}

engine::Bounds worldBox(const engine::Collider& collider) {
    engine::Bounds box;
    const engine::Transform& t = collider.transform();
    if (const auto* b = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        includeBox(box, t, b->center - b->size * 0.5f, b->center + b->size * 0.5f);
    } else if (const auto* terrain = dynamic_cast<const engine::TerrainCollider*>(&collider)) {
        float lo = 0.0f;
        float hi = 0.0f;
        if (!terrain->heights.empty()) {
            const auto [mn, mx] = std::minmax_element(terrain->heights.begin(), terrain->heights.end());
            lo = *mn;
            hi = *mx;
        }
        includeBox(box, t, terrain->center + engine::Vec3{0.0f, lo * terrain->size.y, 0.0f},
                   terrain->center + engine::Vec3{terrain->size.x, hi * terrain->size.y, terrain->size.z});
    } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
        for (const engine::Vec3& v : mesh->vertices) box.include(t.transformPoint(v + mesh->center));
    }
    return box;
}

/// The object whose own switch keeps `owner` out of play, outermost first; null when it is in
/// play (or nothing of its line is switched off).
const engine::SceneObject* levelRootOf(const engine::SceneObject& owner) {
    const engine::SceneObject* found = nullptr;
    for (const engine::SceneObject* o = &owner; o; o = o->parent())
        if (!o->activeSelf()) found = o;
    return found;
}

} // namespace

bool groundBelow(const engine::SceneObject& owner, engine::Vec3 point, float reach) {
    std::vector<engine::Collider*> colliders = owner.scene().findComponents<engine::Collider>(false);
    if (const engine::SceneObject* level = levelRootOf(owner)) {
        const auto more = level->getComponentsInChildren<engine::Collider>(true);
        colliders.insert(colliders.end(), more.begin(), more.end());
    }
    for (const engine::Collider* c : colliders) {
        if (c->isTrigger || !c->enabled()) continue;
        const engine::Bounds box = worldBox(*c);
        if (box.empty) continue;
        if (point.x < box.min.x || point.x > box.max.x || point.z < box.min.z || point.z > box.max.z) continue;
        if (box.min.y <= point.y && box.max.y >= point.y - reach) return true;
    }
    return false;
}

} // namespace game::enemies
