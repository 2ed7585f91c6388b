/*
 * Exercises the random generator through long seeded runs and the clock through a short sequence
 * of frames. Fixed seeds make every run repeatable, so the statistical bounds cannot fail by
 * chance from one run to the next. The clock test carries its state from frame to frame, so its
 * later totals depend on the earlier calls.
 */
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <set>

namespace {

TEST(Random, WholeNumbersExcludeTheTopAndFloatsReachBothEnds) {
    engine::Random r(7);
    std::set<int> ints;
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        ints.insert(r.range(-5, 5));
        const float f = r.range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_EQ(ints, (std::set<int>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4}));
    // Among 200000 even draws about 20 fall below 1e-4, so missing that band would point to a
    // skewed range.
    EXPECT_LT(lowest, 1e-4f);
    EXPECT_GT(highest, 1.0f - 1e-4f);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.range(3, 3), 3);
    EXPECT_EQ(r.range(3, 1), 3);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.nextU32();
        EXPECT_EQ(x, b.nextU32());
        differs = differs || x != c.nextU32();
    }
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) EXPECT_LE(a.insideUnitSphere().length(), 1.0f + 1e-6f);
}

TEST(Clock, TimeScaleClampingAndRefusals) {
    engine::Clock c;
    EXPECT_FALSE(c.setTimeScale(-1.0f));
    EXPECT_FALSE(c.setTimeScale(std::nanf("")));
    EXPECT_FALSE(c.setPhysicsStep(0.0f));
    EXPECT_FLOAT_EQ(c.timeScale(), 1.0f);
    ASSERT_TRUE(c.setTimeScale(0.5f));
    c.beginFrame(0.1f, 0.1);
    EXPECT_FLOAT_EQ(c.delta(), 0.05f);
    EXPECT_FLOAT_EQ(c.unscaledDelta(), 0.1f);
    c.beginFrame(5.0f, 5.1); // a stall: game time advances by at most a third of a second
    // The first frame adds 0.1 x 0.5 = 0.05; the stall is cut to 1/3 before scaling and adds 1/6.
    // Unscaled time is not cut.
    EXPECT_NEAR(c.frameGameTime(), 0.05 + 0.5 / 3.0, 1e-6);
    EXPECT_NEAR(c.unscaledTime(), 5.1, 1e-6);
    // A negative delta counts as zero, yet the frame itself is still counted.
    c.beginFrame(-1.0f, 5.2);
    EXPECT_FLOAT_EQ(c.unscaledDelta(), 0.0f);
    EXPECT_EQ(c.frameCount(), 3u);
}

} // namespace
