#pragma once

#include <cmath>
#include <limits>

// Whether two bodies touch: contact > sqrt(squared), with sqrt rounded as the library rounds it.
// The root is taken only when the squares alone cannot settle the comparison.
//
// With contact^2 in the normal range, the rounded c2 = contact * contact and the rounded bounds
// c2 * (1 -+ 2^-40) lie within 2^-51 of their exact values, so squared below the lower bound
// means sqrt(squared) < contact * (1 - 2^-42), whose rounding (at most 2^-53 away) still stays
// under contact; above the upper bound the root stays over it. Between the bounds, and for a
// contact that is not positive or not of moderate size, the exact comparison decides.
struct ContactBounds {
    static constexpr double Below = 1.0 - 0x1p-40;
    static constexpr double Above = 1.0 + 0x1p-40;

    explicit ContactBounds(double c) : contact(c)
    {
        const double c2 = c * c;
        if (c > 0.0 && c2 >= 0x1p-1000 && c2 <= 0x1p1000) {
            surelyInside = c2 * Below;
            surelyOutside = c2 * Above;
        }
    }

    bool Touch(double squared) const
    {
        if (squared < surelyInside && squared >= 0.0) // a negative one has no root
            return true;
        if (squared > surelyOutside)
            return false;
        return contact > std::sqrt(squared);
    }

private:
    double contact;
    // Without a fast path nothing is surely inside (below 0) or outside (above infinity): a
    // NaN squared fails both comparisons too.
    double surelyInside = 0.0;
    double surelyOutside = std::numeric_limits<double>::infinity();
};
