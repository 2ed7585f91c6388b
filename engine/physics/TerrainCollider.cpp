/*
 * Turns a grid of height samples into a Bullet height field placed so that the grid starts at the
 * object's origin. buildShape checks the grid dimensions, sample count and extents in turn, then
 * scales the samples into a buffer the shape reads from, and finally sets spacing and offset. A
 * failed check fills the error text and returns false before any shape is stored.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletInternal.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

void TerrainCollider::describe(TypeBuilder<TerrainCollider>& type) {
    describeCollider(type);
    type.field("heights", &TerrainCollider::heights)
        .field("columns", &TerrainCollider::columns)
        .field("rows", &TerrainCollider::rows)
        .field("size", &TerrainCollider::size);
}

// The samples count only through their number, so editing one in place leaves these six values
// unchanged.
int TerrainCollider::watchedFields(float* out) const {
    out[0] = static_cast<float>(columns);
    out[1] = static_cast<float>(rows);
    out[2] = static_cast<float>(heights.size());
    out[3] = size.x;
    out[4] = size.y;
    out[5] = size.z;
    return 6;
}

bool TerrainCollider::buildShape(Vec3 lossyScale, physics_detail::ShapeData& out, std::string& error) const {
    if (columns < 2 || rows < 2) {
        error = cat("fields columns ", columns, " and rows ", rows, " must both be at least 2");
        return false;
    }
    // Counted in 64 bits: a scene file may ask for a grid whose sample count no int holds.
    const std::size_t samples = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (heights.size() != samples) {
        error = cat("field heights holds ", heights.size(), " samples, columns x rows is ", samples);
        return false;
    }
    // Extents take the scale's magnitude while center keeps its sign: at X scale -2, a size of 10
    // spans 20 and a center of 1 moves to -2.
    const Vec3 extent = scaled(size, Vec3{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    // Written as negated comparisons so NaN fails too. A zero Y extent passes and gives flat
    // ground.
    if (!(extent.x > 0.0f) || !(extent.z > 0.0f) || !std::isfinite(extent.x) || !std::isfinite(extent.z) ||
        !std::isfinite(extent.y) || !center.isFinite()) {
        error = cat("field size (", size.x, ", ", size.y, ", ", size.z, ") or center is not finite with positive X and Z");
        return false;
    }
    // Bullet keeps a pointer to these samples instead of copying them, so the buffer must outlive
    // the shape and never be resized under it.
    out.floats.resize(heights.size());
    float lo = 0.0f, hi = 0.0f;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        if (!std::isfinite(heights[i])) {
            error = cat("field heights: sample ", i, " is not finite");
            return false;
        }
        const float h = heights[i] * extent.y;
        out.floats[i] = h;
        // The first sample seeds the range; starting from 0 would stretch the box of terrain lying
        // wholly above or below it.
        lo = i == 0 ? h : std::min(lo, h);
        hi = i == 0 ? h : std::max(hi, h);
    }
    // Bullet centres a height field on the middle of its box; shift it so sample (0, 0) sits
    // at the object's origin.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(columns, rows, out.floats.data(), lo, hi, 1, false);
    // Five columns over 10 m give a spacing of 2.5. Y stays 1 because the samples already include
    // the vertical scale.
    shape->setLocalScaling(btVector3(extent.x / float(columns - 1), 1.0f, extent.z / float(rows - 1)));
    out.shape = std::move(shape);
    out.local.setIdentity();
    const Vec3 c = scaled(center, lossyScale);
    out.local.setOrigin(btVector3(extent.x * 0.5f + c.x, (lo + hi) * 0.5f + c.y, extent.z * 0.5f + c.z));
    return true;
}

} // namespace engine
