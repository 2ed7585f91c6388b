#pragma once

#include "engine/core/Vec.h"

/// Rotations. Euler angles are in degrees and are applied Z first, then X, then Y
/// (roll, pitch, yaw); a positive X angle pitches the forward axis down, a positive Y
/// angle turns it to the right. Angles read back from a rotation lie in 0..360.
namespace engine {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    /// Rotation from Euler angles in degrees.
    static Quat fromEuler(Vec3 degrees);
    static Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }
    /// Rotation of `degrees` about `axis` (any length but zero).
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Rotation whose forward axis is `forward` and whose up axis is as close to `up` as it can be.
    /// A zero forward gives the identity.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    /// Shortest rotation carrying direction `from` onto direction `to`.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    /// A rotation drawn from two floats in 0..1 and a third; uniform over all rotations.
    static Quat fromUniform(float u1, float u2, float u3);

    /// Euler angles in degrees, each in 0..360.
    Vec3 euler() const;

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const {
        // v + 2w(q×v) + 2q×(q×v), with q the vector part.
        const Vec3 q{x, y, z};
        const Vec3 t = cross(q, v) * 2.0f;
        return v + t * w + cross(q, t);
    }
    constexpr bool operator==(const Quat&) const = default;

    Quat conjugate() const { return {-x, -y, -z, w}; }
    /// Inverse of a unit rotation.
    Quat inverse() const { return conjugate(); }
    Quat normalized() const;
    bool isFinite() const;
};

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
/// Angle in degrees between two rotations, 0..180.
float angleBetween(Quat a, Quat b);
/// Normalised linear interpolation along the shorter arc, t clamped to 0..1.
Quat lerp(Quat a, Quat b, float t);
/// Spherical interpolation along the shorter arc, t clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
/// Turns `from` towards `to` by at most `maxDegrees`.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

} // namespace engine
