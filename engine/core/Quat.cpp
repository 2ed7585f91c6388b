/*
 * Builds rotations from angles, axes and directions, reads Euler angles back, and measures and
 * blends rotations. Look rotations and Euler angles go through a 3x3 matrix in double precision.
 * Directions or quaternions too degenerate to define a rotation fall back to identity. A
 * quaternion and its negation are the same rotation, which is why the blends and the angle measure
 * look at the sign of the dot product.
 */
#include "engine/core/Quat.h"

#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Mat3 {
    double m[3][3];
};

// Holds only for a unit quaternion, so euler() normalises first. The columns are the rotated x, y
// and z axes.
Mat3 toMatrix(Quat q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Each branch takes a root for a component that is safely far from zero, then divides by s, which
// is four times that component. Always using w would divide by zero on half turns: 180 degrees
// about y has the diagonal -1, 1, -1, so the trace is -1, the third branch gives s = 4 and y = 1.
Quat fromMatrix(const Mat3& r) {
    const double trace = r.m[0][0] + r.m[1][1] + r.m[2][2];
    double x, y, z, w;
    if (trace > 0) {
        const double s = std::sqrt(trace + 1.0) * 2;
        w = 0.25 * s;
        x = (r.m[2][1] - r.m[1][2]) / s;
        y = (r.m[0][2] - r.m[2][0]) / s;
        z = (r.m[1][0] - r.m[0][1]) / s;
    } else if (r.m[0][0] > r.m[1][1] && r.m[0][0] > r.m[2][2]) {
        const double s = std::sqrt(1.0 + r.m[0][0] - r.m[1][1] - r.m[2][2]) * 2;
        w = (r.m[2][1] - r.m[1][2]) / s;
        x = 0.25 * s;
        y = (r.m[0][1] + r.m[1][0]) / s;
        z = (r.m[0][2] + r.m[2][0]) / s;
    } else if (r.m[1][1] > r.m[2][2]) {
        const double s = std::sqrt(1.0 + r.m[1][1] - r.m[0][0] - r.m[2][2]) * 2;
        w = (r.m[0][2] - r.m[2][0]) / s;
        x = (r.m[0][1] + r.m[1][0]) / s;
        y = 0.25 * s;
        z = (r.m[1][2] + r.m[2][1]) / s;
    } else {
        const double s = std::sqrt(1.0 + r.m[2][2] - r.m[0][0] - r.m[1][1]) * 2;
        w = (r.m[1][0] - r.m[0][1]) / s;
        x = (r.m[0][2] + r.m[2][0]) / s;
        y = (r.m[1][2] + r.m[2][1]) / s;
        z = 0.25 * s;
    }
    return Quat{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)}
        .normalized();
}

float wrapped(double radians) { return wrapDegrees360(static_cast<float>(radians * 180.0 / 3.14159265358979323846)); }

} // namespace

Quat Quat::fromEuler(Vec3 degrees) {
    const double hx = degrees.x * 0.5 * 3.14159265358979323846 / 180.0;
    const double hy = degrees.y * 0.5 * 3.14159265358979323846 / 180.0;
    const double hz = degrees.z * 0.5 * 3.14159265358979323846 / 180.0;
    const Quat qx{static_cast<float>(std::sin(hx)), 0, 0, static_cast<float>(std::cos(hx))};
    const Quat qy{0, static_cast<float>(std::sin(hy)), 0, static_cast<float>(std::cos(hy))};
    const Quat qz{0, 0, static_cast<float>(std::sin(hz)), static_cast<float>(std::cos(hz))};
    // Applies z first, then x, then y. euler() takes its angles from the matrix of this same
    // order, so the two must change together.
    return qy * qx * qz;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 a = axis.normalized();
    if (a == Vec3{}) return identity();
    const double h = degrees * 0.5 * 3.14159265358979323846 / 180.0;
    const float s = static_cast<float>(std::sin(h));
    return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(h))};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f == Vec3{}) return identity();
    Vec3 r = cross(up, f).normalized();
    if (r == Vec3{}) {
        // Forward is parallel to up: any right axis perpendicular to forward will do.
        r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::forward(), f).normalized();
    }
    // Already unit length, since f and r are unit vectors at right angles. `up` therefore only
    // settles the roll; forward is kept exactly.
    const Vec3 u = cross(f, r);
    Mat3 m{{{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}}};
    return fromMatrix(m);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a == Vec3{} || b == Vec3{}) return identity();
    const float d = dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, leaving no axis. Any axis
    // perpendicular to `a` gives the half turn; up replaces right when `a` lies almost along
    // right.
    if (d < -0.999999f) {
        Vec3 axis = cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    // The cross product and 1 + d are in the ratio of the half angle's sine and cosine, so
    // normalising is enough and no trigonometry is needed. From x to y, (0, 0, 1, 1) becomes about
    // (0, 0, 0.707, 0.707), a quarter turn about z.
    const Vec3 c = cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::fromUniform(float u1, float u2, float u3) {
    // Shoemake's method: uniform over the rotation group for uniform u1, u2, u3 in 0..1.
    const double a = std::sqrt(1.0 - u1), b = std::sqrt(static_cast<double>(u1));
    const double t2 = 2 * 3.14159265358979323846 * u2, t3 = 2 * 3.14159265358979323846 * u3;
    return Quat{static_cast<float>(a * std::sin(t2)), static_cast<float>(a * std::cos(t2)),
                static_cast<float>(b * std::sin(t3)), static_cast<float>(b * std::cos(t3))}
        .normalized();
}

Vec3 Quat::euler() const {
    const Mat3 r = toMatrix(normalized());
    // The middle row of the matrix is (cos x sin z, cos x cos z, -sin x), which gives x directly.
    // Rounding can push the value just past 1, where asin would return NaN.
    const double sx = std::clamp(-r.m[1][2], -1.0, 1.0);
    const double ex = std::asin(sx);
    double ey, ez;
    // Both atan2 calls use terms scaled by cos x, which fade to zero near the vertical. The limit
    // lies about 0.06 degrees from it.
    if (std::fabs(sx) < 0.9999995) {
        ey = std::atan2(r.m[0][2], r.m[2][2]);
        ez = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        ey = std::atan2(-r.m[2][0], r.m[0][0]);
        ez = 0.0;
    }
    return {wrapped(ex), wrapped(ey), wrapped(ez)};
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    // Written as a negated test so that a NaN length also gives identity; isfinite catches an
    // overflowed one.
    if (!(len > 1e-12f) || !std::isfinite(len)) return identity();
    return {x / len, y / len, z / len, w / len};
}

bool Quat::isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

float angleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q as equal and keeps the result in 0..180 degrees; the min
    // stops rounding from making acos return NaN.
    const float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    return static_cast<float>(2.0 * std::acos(static_cast<double>(d)) * 180.0 / 3.14159265358979323846);
}

Quat lerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (dot(a, b) < 0.0f) b = Quat{-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = Quat{-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations, less than about 3.6 degrees apart, make sin(theta) too small to
    // divide by safely, and the straight blend is then almost identical.
    if (d > 0.9995f) return lerp(a, b, t);
    const double theta = std::acos(static_cast<double>(d));
    const double s = std::sin(theta);
    // theta is half the turn between the rotations: for 90 degrees at t = 0.5 it is 45 degrees and
    // both weights are about 0.541.
    const float wa = static_cast<float>(std::sin((1 - t) * theta) / s);
    const float wb = static_cast<float>(std::sin(t * theta) / s);
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    // Returning `to` itself avoids overshoot, and the small-angle test avoids dividing by zero.
    // Otherwise a limit of 10 on a 40 degree gap gives t = 0.25; a negative limit is clamped to 0
    // by slerp().
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return slerp(from, to, maxDegrees / angle);
}

float angleBetween(Vec3 a, Vec3 b) {
    const float denom = std::sqrt(a.sqrLength() * b.sqrLength());
    // A zero-length vector has no direction, so the angle is reported as 0 instead of dividing by
    // zero.
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

} // namespace engine
