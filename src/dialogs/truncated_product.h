#pragma once

#include "geometry/truncate.h"

#include <cmath>

// value * factor truncated toward zero as the exact product is, not as its rounded double:
// 0.99 * 100 rounds to 99.0, yet lies just below 99 and must show as 98. NaN gives 0 and
// values beyond the int range saturate.
inline int TruncatedProduct(double value, double factor)
{
    const double rounded = value * factor;
    if (!std::isfinite(rounded))
        return TruncToInt(rounded);
    const double error = std::fma(value, factor, -rounded); // exact: value * factor - rounded
    double whole = std::trunc(rounded);
    // Only a product rounded onto a whole number can have crossed one.
    if (whole == rounded) {
        if (rounded > 0 && error < 0)
            whole -= 1;
        else if (rounded < 0 && error > 0)
            whole += 1;
    }
    return TruncToInt(whole);
}
