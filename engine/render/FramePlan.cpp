#include "engine/render/FramePlan.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Each plane is the fourth row plus or minus one of the others (clip-space bounds).
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            const float s = sign == 0 ? 1.0f : -1.0f;
            Vec4& p = m_planes[i * 2 + sign];
            p = {m.at(3, 0) + s * m.at(i, 0), m.at(3, 1) + s * m.at(i, 1), m.at(3, 2) + s * m.at(i, 2),
                 m.at(3, 3) + s * m.at(i, 3)};
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
        }
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty) return false;
    for (const Vec4& p : m_planes) {
        // The box corner farthest along the plane's normal; if even that is behind, all are.
        const Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

} // namespace engine
