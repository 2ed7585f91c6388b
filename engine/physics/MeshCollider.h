#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// Level geometry as triangles: `vertices` in local space (metres) and `triangles`, three
/// vertex indices per triangle. Always static; both faces of a triangle are solid.
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;

    static void describe(TypeBuilder<MeshCollider>& type);
    bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const override;
    bool staticOnly() const override { return true; }

protected:
    int watchedFields(float* out) const override;
};

} // namespace engine
