#include "game/enemies/GroundProbe.h"

#include "engine/core/Bounds.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneIndex.h"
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

engine::Bounds worldBox(const engine::BoxCollider& b) {
    engine::Bounds box;
    includeBox(box, b.transform(), b.center - b.size * 0.5f, b.center + b.size * 0.5f);
    return box;
}

engine::Bounds worldBox(const engine::TerrainCollider& terrain) {
    engine::Bounds box;
    float lo = 0.0f;
    float hi = 0.0f;
    if (!terrain.heights.empty()) {
        const auto [mn, mx] = std::minmax_element(terrain.heights.begin(), terrain.heights.end());
        lo = *mn;
        hi = *mx;
    }
    includeBox(box, terrain.transform(), terrain.center + engine::Vec3{0.0f, lo * terrain.size.y, 0.0f},
               terrain.center + engine::Vec3{terrain.size.x, hi * terrain.size.y, terrain.size.z});
    return box;
}

engine::Bounds worldBox(const engine::MeshCollider& mesh) {
    engine::Bounds box;
    const engine::Transform& t = mesh.transform();
    for (const engine::Vec3& v : mesh.vertices) box.include(t.transformPoint(v + mesh.center));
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

GroundProbe::GroundProbe(const engine::SceneTree& placed, const std::vector<const engine::SceneObject*>& owners) {
    std::vector<const engine::SceneObject*> levels;
    for (const engine::SceneObject* owner : owners) levels.push_back(levelRootOf(*owner));
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // Each collider class is asked for on its own, so no collider needs a type test.
    const auto take = [&](const auto& c, const engine::SceneObject* level) {
        if (level && !std::binary_search(levels.begin(), levels.end(), level)) return;
        if (c.isTrigger || !c.enabled()) return;
        const engine::Bounds box = worldBox(c);
        if (!box.empty) m_pieces.push_back({box, level});
    };
    placed.forEachComponent<engine::BoxCollider>(take);
    placed.forEachComponent<engine::TerrainCollider>(take);
    placed.forEachComponent<engine::MeshCollider>(take);
}

bool GroundProbe::groundBelow(const engine::SceneObject& owner, engine::Vec3 point, float reach) const {
    // A collider in play has no switched-off object above it; one under the owner's level root
    // has that root as its own outermost switched-off object.
    const engine::SceneObject* level = levelRootOf(owner);
    for (const Piece& piece : m_pieces) {
        if (piece.level && piece.level != level) continue;
        const engine::Bounds& box = piece.box;
        if (point.x < box.min.x || point.x > box.max.x || point.z < box.min.z || point.z > box.max.z) continue;
        if (box.min.y <= point.y && box.max.y >= point.y - reach) return true;
    }
    return false;
}

} // namespace game::enemies
