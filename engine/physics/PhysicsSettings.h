#pragma once

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <vector>

namespace engine {

/// A scene's physics set-up, for scene files: gravity and the pairs of collision layers that
/// never touch (for example the player's bullet and the player's own capsule, which the bullet
/// starts inside). Put one on any object of the scene. Applied to the runtime's physics world
/// when enabled, that is when its scene is built; the world goes back to its defaults (gravity
/// (0, −9.81, 0), every pair of layers touching) when the component is disabled or its scene
/// ends, so the next scene starts clean. Pairs of colliders that already touch keep touching
/// until they part: set layers up before play. Main thread only.
class PhysicsSettings : public Component {
public:
    /// Metres per second squared.
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    /// Layer pairs (x, y), each a whole number 0..31, whose solid colliders neither collide
    /// with each other nor touch each other's triggers. Queries are not affected. A pair out of
    /// range is skipped with one log line naming the object and the field.
    std::vector<Vec2> ignoredLayerPairs;

    static void describe(TypeBuilder<PhysicsSettings>& type);
    void onEnable() override;
    void onDisable() override;
    /// Applies the fields again after changing them at run time.
    void apply();
};

} // namespace engine
