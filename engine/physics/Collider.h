#pragma once

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct Entry;
struct ShapeData;
} // namespace physics_detail

/// Base of every collision volume on a scene object. A collider takes part in the physics
/// world while it is enabled on an object active in the scene: it leaves the world at once
/// when disabled, deactivated or destroyed. Solid colliders on an object with a Rigidbody
/// move with that body; all others follow their transform (static colliders). A trigger
/// (`isTrigger`) stops nothing and reports enter / stay / leave instead.
/// Shape fields are in the object's local space, metres, and scale with the object.
class Collider : public Component {
public:
    /// Offset of the shape from the object's origin, local space, metres.
    Vec3 center;
    bool isTrigger = false;
    /// For a trigger: the layers (bit n for layer n) whose colliders it reports; every layer
    /// by default. A mover on a layer left out never pairs with the trigger, so it costs the
    /// physics nothing while it stands inside. Read when a pair forms: a collider already
    /// inside keeps its pair until it leaves. Solid colliders ignore it.
    int triggerLayers = -1;

    void onEnable() override;
    void onDisable() override;

    /// The object's tag; triggers and bullets filter on it.
    const std::string& tag() const;
    /// Whether this trigger reports colliders on `layer` (see triggerLayers).
    bool reportsLayer(int layer) const { return (static_cast<std::uint32_t>(triggerLayers) & layerBit(layer)) != 0; }
    /// The rigid body this collider moves with, or null for a static collider or a trigger.
    Rigidbody* attachedRigidbody() const;
    /// World box around the shape; a point box at the object's position while the collider is
    /// out of the world.
    Bounds bounds() const;
    /// True while the collider is part of the physics world.
    bool inWorld() const { return m_entry != nullptr; }
    /// Rebuilds the shape from its fields; needed only after changing the contents of mesh or
    /// height arrays (other fields are watched every physics step).
    void refreshShape();

    // --- for the physics world -----------------------------------------------------------
    /// Builds the Bullet shape for a world scale; false, with the reason in `error`, when the
    /// fields describe no usable shape.
    virtual bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const = 0;
    /// Mesh and height-field shapes never move with a dynamic body.
    virtual bool staticOnly() const { return false; }
    /// True when a watched field changed since the shape was last built.
    bool shapeFieldsChanged() const;
    void rememberShapeFields();

protected:
    template <class T>
    static void describeCollider(TypeBuilder<T>& type) {
        type.field("center", static_cast<Vec3 T::*>(&T::center))
            .field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
            .field("triggerLayers", static_cast<int T::*>(&T::triggerLayers));
    }
    /// Subclasses write up to kWatched values of their size fields, so changes to them are
    /// noticed; returns how many.
    static constexpr int kWatched = 8;
    virtual int watchedFields(float* out) const = 0;
    PhysicsWorld* world() const;

private:
    friend class PhysicsWorld;
    physics_detail::Entry* m_entry = nullptr;
    int m_childIndex = -1;
    bool m_rejected = false; // refused once; logged once until its fields change
    float m_builtFields[kWatched + 4] = {};
    int m_builtCount = -1;
};

} // namespace engine
