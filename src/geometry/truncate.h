#pragma once

#include <cmath>
#include <limits>

// Truncation toward zero that is defined for every double: NaN gives 0 and values beyond the
// int range saturate, where a bare static_cast would be undefined behaviour.
constexpr int TruncToInt(double v)
{
    constexpr double lo = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    if (!(v == v)) // NaN
        return 0;
    if (v <= lo)
        return std::numeric_limits<int>::min();
    if (v >= hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

static_assert(TruncToInt(-0.5) == 0);
static_assert(TruncToInt(2.999) == 2);
static_assert(TruncToInt(-2.999) == -2);
static_assert(TruncToInt(1e300) == std::numeric_limits<int>::max());
static_assert(TruncToInt(-1e300) == std::numeric_limits<int>::min());
