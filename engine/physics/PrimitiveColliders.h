#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box, `size` metres along the object's local axes, centred on `center`.
class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::one();

    static void describe(TypeBuilder<BoxCollider>& type);
    bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const override;

protected:
    int watchedFields(float* out) const override;
};

/// A sphere of `radius` metres; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void describe(TypeBuilder<SphereCollider>& type);
    bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const override;

protected:
    int watchedFields(float* out) const override;
};

/// A capsule along the object's local Y axis: `height` metres tip to tip (at least two radii),
/// `radius` metres.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;

    static void describe(TypeBuilder<CapsuleCollider>& type);
    bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const override;

protected:
    int watchedFields(float* out) const override;
};

} // namespace engine
