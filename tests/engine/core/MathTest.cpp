/*
 * Compares rotation and scalar maths results with values worked out by hand. The rotation tests
 * turn quaternions back into Euler angles or apply them to a vector, then go through expectNear,
 * since those round trips leave float error. The scalar test needs no such allowance and compares
 * directly.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The tolerance serves degrees as well as unit vectors. Nothing wraps here, so 359.999 against an
// expected 0 would fail.
void expectNear(engine::Vec3 a, engine::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotations, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        engine::Vec3 in, out;
    };
    // Angles come back modulo 360: 735 reads as 735 - 720 = 15, and -5 as 355.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{-10, 0, 0}, {350, 0, 0}},   {{0, -90, 0}, {0, 270, 0}},
        {{30, 45, 60}, {30, 45, 60}}, {{0, 720 + 15, 0}, {0, 15, 0}}, {{10, 370, -5}, {10, 10, 355}},
    };
    for (const Case& c : cases) expectNear(engine::Quat::fromEuler(c.in).euler(), c.out);
}

TEST(Rotations, AxesFollowTheLeftHandedYUpConvention) {
    // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 points it down.
    expectNear(engine::Quat::fromEuler(0, 90, 0) * engine::Vec3::forward(), {1, 0, 0});
    expectNear(engine::Quat::fromEuler(90, 0, 0) * engine::Vec3::forward(), {0, -1, 0});
    // Roll is applied first, then pitch, then yaw.
    const engine::Quat q = engine::Quat::fromEuler(20, 30, 40);
    // In a product the rightmost factor reaches the vector first, so this is roll 40, pitch 20,
    // yaw 30.
    const engine::Quat composed = engine::Quat::fromEuler(0, 30, 0) * engine::Quat::fromEuler(20, 0, 0) *
                                  engine::Quat::fromEuler(0, 0, 40);
    expectNear(q * engine::Vec3{1, 2, 3}, composed * engine::Vec3{1, 2, 3});
}

TEST(Rotations, LookRotationAndInterpolation) {
    const engine::Vec3 dir = engine::Vec3{1, 1, 1}.normalized();
    expectNear(engine::Quat::lookRotation(dir) * engine::Vec3::forward(), dir);
    // Looking straight up must not produce NaNs.
    const engine::Quat up = engine::Quat::lookRotation({0, 1, 0});
    expectNear(up * engine::Vec3::forward(), {0, 1, 0});
    const engine::Quat a = engine::Quat::fromEuler(0, 0, 0), b = engine::Quat::fromEuler(0, 90, 0);
    expectNear(engine::slerp(a, b, 0.5f).euler(), {0, 45, 0});
    // Halfway between these two the raw blend has length cos 22.5°, about 0.92, so it must be
    // rescaled before it is a rotation.
    expectNear(engine::lerp(a, b, 0.5f).euler(), {0, 45, 0}); // normalised
    expectNear(engine::lerp(a, b, 2.0f).euler(), {0, 90, 0}); // clamped
    EXPECT_NEAR(engine::angleBetween(a, b), 90.0f, 1e-3f);
}

TEST(MathUtil, AnglesAndSaturatingConversions) {
    EXPECT_FLOAT_EQ(engine::wrapDegrees360(-30.0f), 330.0f);
    EXPECT_FLOAT_EQ(engine::deltaAngle(350.0f, 10.0f), 20.0f);
    // The signed short way round: 350 - 10 = 340, less 360 gives -20.
    EXPECT_FLOAT_EQ(engine::deltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(engine::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 1 is left and the step is 3, so the result stops at the target.
    EXPECT_FLOAT_EQ(engine::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(engine::truncToInt(-2.7), -2);
    EXPECT_EQ(engine::floorToInt(-2.2), -3);
    // Casting an out-of-range double or a NaN to int is undefined in C++, so the helper has to
    // clamp before it converts.
    EXPECT_EQ(engine::truncToInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(engine::truncToInt(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::truncToInt(std::nan("")), 0);
}

} // namespace
