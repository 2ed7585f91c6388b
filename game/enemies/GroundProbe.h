#pragma once

#include "engine/core/Vec.h"

namespace engine {
class SceneObject;
}

namespace game::enemies {

/// Whether level data puts solid ground (a box, terrain or mesh collider that is no trigger)
/// straight below `point` within `reach` metres, counting only ground that is in play whenever
/// `owner` is: everything active in the scene, and everything under the outermost switched-off
/// ancestor of `owner` (its level root). Read from the colliders' fields, so it answers for
/// levels that are not active and whose colliders are therefore not in the physics world; the
/// shapes are taken by their world boxes, which is exact for the flat, unrotated ground levels
/// are laid on and generous for the rest.
bool groundBelow(const engine::SceneObject& owner, engine::Vec3 point, float reach);

} // namespace game::enemies
