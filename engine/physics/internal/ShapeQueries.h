#pragma once

// Internal to engine/physics: exact ray and sphere casts against the shapes the game uses
// most, so the hot queries skip Bullet's general convex-cast machinery.

#include "engine/physics/internal/BulletInternal.h"

class btHeightfieldTerrainShape;

namespace engine::physics_detail {

enum class CastResult { Miss, Hit, Unsupported };

/// The ray from `from` to `to` (world space) against a box, sphere or Y-up capsule placed at
/// `pose`. On a hit, `fraction` is the entry point's fraction of the ray (at most
/// `maxFraction`) and `normal` the unit outward world normal there. A ray starting inside the
/// shape misses. Other shape types give Unsupported, for the caller to hand to Bullet.
CastResult rayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                        float maxFraction, float& fraction, btVector3& normal);

/// A sphere of `radius` metres swept from `from` to `to` (world centres) against the
/// triangles of a height field placed at `pose`, both sides. Fills `hit` (world point and
/// normal) when the first touch lies before `hit.fraction`; a sphere already touching a
/// triangle and moving into it touches at fraction 0.
void sweepSphereTerrain(const btHeightfieldTerrainShape& terrain, const btTransform& pose, const btVector3& from,
                        const btVector3& to, float radius, SweepHit& hit);

} // namespace engine::physics_detail
