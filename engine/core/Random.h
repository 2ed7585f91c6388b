#pragma once

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

#include <cstdint>

namespace engine {

/// The runtime's one seeded generator (PCG32). Whole-number draws exclude their upper bound;
/// float draws include both bounds. The same seed gives the same sequence on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();

    /// A whole number in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// A float in [min, max], both bounds reachable.
    float range(float min, float max);
    /// A float in [0, 1], both bounds reachable.
    float value();

    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Vec2 insideUnitCircle();
    /// A uniformly random rotation.
    Quat rotation();

private:
    std::uint32_t below(std::uint32_t bound);

    std::uint64_t m_state = 0;
    std::uint64_t m_inc = 0;
};

} // namespace engine
