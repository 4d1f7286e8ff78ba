/*
 * Checks a double to int conversion that drops the fraction and, where a plain cast would be
 * undefined, gives the nearer int bound, or 0 for NaN.
 */
#include "geometry/truncate.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(TruncToInt, TowardZeroAndSaturatingAtTheIntRange)
{
    constexpr int lo = std::numeric_limits<int>::min();
    constexpr int hi = std::numeric_limits<int>::max();
    struct Case {
        double value;
        int expected;
    };
    // 2147483646.9 is still in range and loses its fraction; 2147483648.5 is past the top and
    // stops at hi.
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {0.999, 0},
        {-0.999, 0},
        {349.5, 349},
        {-349.5, -349},
        {2147483646.9, 2147483646},
        {2147483647.0, hi},
        {2147483648.5, hi},
        {-2147483648.0, lo},
        {-2147483649.5, lo},
        {std::numeric_limits<double>::infinity(), hi},
        {-std::numeric_limits<double>::infinity(), lo},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TruncToInt(c.value), c.expected) << c.value;
}

} // namespace
