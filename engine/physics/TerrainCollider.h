#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

/// Ground made of a grid of heights. Sample (x, z) sits at local
/// (x / (columns − 1) × size.x, heights[z × columns + x] × size.y, z / (rows − 1) × size.z)
/// plus `center`, so the grid starts at the object's origin and spans size.x by size.z metres.
/// Always static.
class TerrainCollider : public Collider {
public:
    /// Row-major, `columns` samples per row along X, `rows` rows along Z.
    std::vector<float> heights{0.0f, 0.0f, 0.0f, 0.0f};
    int columns = 2;
    int rows = 2;
    /// Extent along X and Z in metres; Y multiplies the heights.
    Vec3 size{10.0f, 1.0f, 10.0f};

    static void describe(TypeBuilder<TerrainCollider>& type);
    bool buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const override;
    bool staticOnly() const override { return true; }

protected:
    int watchedFields(float* out) const override;
};

} // namespace engine
