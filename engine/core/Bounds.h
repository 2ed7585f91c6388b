#pragma once

#include "engine/core/Vec.h"

#include <algorithm>

namespace engine {

/// An axis-aligned box, in metres. A default box is empty and takes the first point included.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool empty = true;

    static Bounds between(Vec3 lo, Vec3 hi) { return {lo, hi, false}; }

    void include(Vec3 p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

} // namespace engine
