#include "app/host/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameTimes, PercentilesByNearestRank) {
    EXPECT_FALSE(app::summarizeFrameTimes({}));
    const auto one = app::summarizeFrameTimes({7.0});
    ASSERT_TRUE(one);
    EXPECT_DOUBLE_EQ(one->p50, 7.0);
    EXPECT_DOUBLE_EQ(one->p99, 7.0);

    // 1..200 ms in a shuffled order: p50 is the 100th, p99 the 198th, worst the last.
    std::vector<double> times;
    for (int i = 200; i >= 1; i -= 2) times.push_back(i);
    for (int i = 1; i <= 199; i += 2) times.push_back(i);
    const auto s = app::summarizeFrameTimes(times);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, 200u);
    EXPECT_DOUBLE_EQ(s->p50, 100.0);
    EXPECT_DOUBLE_EQ(s->p99, 198.0);
    EXPECT_DOUBLE_EQ(s->worst, 200.0);
}

} // namespace
