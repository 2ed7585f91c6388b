#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Vec.h"

#include <vector>

namespace engine {
class SceneObject;
class SceneTree;
} // namespace engine

namespace game::enemies {

/// The solid ground level data lays out (box, terrain and mesh colliders that are no triggers),
/// read from the colliders' fields, so it answers for levels that are not active and whose
/// colliders are therefore not in the physics world. The shapes are taken by their world boxes,
/// worked out once, which is exact for the flat, unrotated ground levels are laid on and
/// generous for the rest.
class GroundProbe {
public:
    /// The ground of the scene's placed objects that is in play whenever one of `owners` is:
    /// everything active in the scene, and everything under the outermost switched-off ancestor
    /// of an owner (its level root). Other levels' ground is left out: working out the world
    /// boxes of every level's meshes costs more than all the rest of the scene's checks.
    GroundProbe(const engine::SceneTree& placed, const std::vector<const engine::SceneObject*>& owners);

    /// Whether there is ground straight below `point` within `reach` metres, counting only
    /// ground that is in play whenever `owner` (one of the owners) is.
    bool groundBelow(const engine::SceneObject& owner, engine::Vec3 point, float reach) const;

private:
    struct Piece {
        engine::Bounds box;
        /// The outermost switched-off object above the collider; null when it is in play.
        const engine::SceneObject* level;
    };
    std::vector<Piece> m_pieces;
};

} // namespace game::enemies
