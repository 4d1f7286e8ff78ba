#pragma once

#include "dialogs/truncated_product.h"

#include <cmath>
#include <limits>

// What a typed number is stored as when the edit shows value * factor truncated
// (TruncatedProduct): the double nearest shown / factor that shows as shown again. The plain
// quotient is the nearest double, but it can lie just short (30 / 100 gives the double below
// 0.3, which shows 29); the next double away from zero then lies beyond shown / factor, so one
// step is enough. For factor > 0.
inline double QuotientShownAs(int shown, double factor)
{
    const double quotient = shown / factor;
    if (TruncatedProduct(quotient, factor) == shown)
        return quotient;
    constexpr double inf = std::numeric_limits<double>::infinity();
    return std::nextafter(quotient, shown > 0 ? inf : -inf);
}
