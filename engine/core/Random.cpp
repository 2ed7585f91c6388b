/*
 * Draws reproducible pseudo-random numbers, points and rotations from one 64-bit state. Everything
 * comes from nextU32: below removes its bias, value and the ranges scale the result, and the
 * vector draws retry until a point fits. Draws advance the state, so adding or reordering calls
 * changes the results that follow.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::reseed(std::uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the state to run through its full period.
    m_inc = (seed << 1u) | 1u;
    nextU32();
    m_state += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    const std::uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined and due when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::below(std::uint32_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint32_t threshold = (0u - bound) % bound;
    // The bound must not be 0. For 6 the threshold is 4, so an r of 0 to 3 is redrawn.
    for (;;) {
        const std::uint32_t r = nextU32();
        if (r >= threshold) return r % bound;
    }
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits first keeps the subtraction from overflowing int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + below(span));
}

float Random::value() {
    // 2^24 + 1 evenly spaced values from 0 to 1 inclusive.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps);
}

float Random::range(float min, float max) {
    const float t = value();
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrLength() <= 1.0f) return v;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 v = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, since normalized() turns tiny vectors into
        // zero.
        if (v.sqrLength() > 1e-4f) return v.normalized();
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const Vec2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

Quat Random::rotation() {
    // Separate statements fix the draw order, which an argument list would leave to the compiler.
    const float u1 = value();
    const float u2 = value();
    const float u3 = value();
    return Quat::fromUniform(u1, u2, u3);
}

} // namespace engine
