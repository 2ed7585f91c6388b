#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

namespace engine {

/// A 4x4 matrix in column-major order (as OpenGL reads it), acting on column vectors. The
/// engine's frame is left-handed with Z forward, which is also the direction OpenGL's clip
/// space looks, so view and projection matrices need no axis flip.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point: T * R * S.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    /// Perspective projection; `fovYDegrees` is the vertical field of view in degrees, planes in
    /// metres. Depth maps near to -1 and far to +1 in normalised device coordinates.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// The world-to-view matrix of a camera at `position` turned by `rotation` (scale ignored).
    static Mat4 view(Vec3 position, Quat rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    /// General inverse; the identity when the matrix is singular.
    Mat4 inverse() const;
};

} // namespace engine
