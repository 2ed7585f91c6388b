/*
 * Carries a scene's gravity and its non-colliding layer pairs into the runtime's physics world
 * through apply, which runs on enable and as a registered operation, and puts the world's defaults
 * back on disable.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace engine {

namespace {

// True for 0, 1 and so on up to 31, false for 31.5, 32, negatives and NaN, so the casts to int in
// apply lose nothing.
bool wholeLayer(float v) { return std::isfinite(v) && v >= 0.0f && v < kLayerCount && std::floor(v) == v; }

} // namespace

void PhysicsSettings::describe(TypeBuilder<PhysicsSettings>& type) {
    type.field("gravity", &PhysicsSettings::gravity)
        .field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs)
        .operation("apply", &PhysicsSettings::apply);
}

void PhysicsSettings::onEnable() { apply(); }

void PhysicsSettings::onDisable() {
    if (PhysicsWorld* w = runtime().system<PhysicsWorld>()) w->resetSettings();
}

void PhysicsSettings::apply() {
    PhysicsWorld* w = runtime().system<PhysicsWorld>();
    if (!w) {
        log::warning(cat("PhysicsSettings on '", object().name(), "': the runtime has no physics world"));
        return;
    }
    // Starting from the defaults means a pair dropped from the list since the last call collides
    // again, and a refused gravity leaves the default one.
    w->resetSettings();
    if (gravity.isFinite()) w->setGravity(gravity);
    else log::error(cat("PhysicsSettings on '", object().name(), "': field gravity is not finite; default gravity kept"));
    for (std::size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        const Vec2 p = ignoredLayerPairs[i];
        if (!wholeLayer(p.x) || !wholeLayer(p.y)) {
            log::error(cat("PhysicsSettings on '", object().name(), "': field ignoredLayerPairs[", i, "] (", p.x, ", ", p.y,
                           ") is not a pair of layers 0..31; skipped"));
            continue;
        }
        w->setLayerCollision(static_cast<int>(p.x), static_cast<int>(p.y), false);
    }
}

} // namespace engine
