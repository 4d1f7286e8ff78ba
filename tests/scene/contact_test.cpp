/*
 * Holds contact::Touch to Exact, the plain comparison with a square root. One test walks the
 * neighbouring doubles around a squared contact distance, the other pairs special values with each
 * other and with themselves.
 */
#include "scene/contact.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// The comparison is strict, so a distance equal to the contact is no touch. A NaN, or a negative
// square whose root is NaN, gives false.
bool Exact(double contact, double squared)
{
    return contact > std::sqrt(squared);
}

// The squares decide only where the root cannot disagree: around contact^2, where the rounding
// of the root and of the squares meet, the answer must still be the root's.
TEST(Contact, AgreesWithTheRootRightAtTheBoundary)
{
    std::minstd_rand random(7);
    std::uniform_real_distribution<double> mantissa(1.0, 2.0);
    long checked = 0;
    // Squares stay between 2^-800 and 2^802, so none overflows or underflows here.
    for (const int exponent : {-400, -30, -1, 0, 1, 6, 7, 60, 400}) {
        for (int n = 0; n < 200; ++n) {
            const double contact = std::ldexp(mantissa(random), exponent);
            const double square = contact * contact;
            // 9 exponents, 200 contacts and 81 neighbours make 145800 checks.
            for (int steps = -40; steps <= 40; ++steps) {
                double squared = square;
                for (int s = 0; s < std::abs(steps); ++s)
                    squared = std::nextafter(squared, steps < 0 ? 0.0 : HUGE_VAL);
                ASSERT_EQ(contact::Touch(contact, squared), Exact(contact, squared))
                    << contact << " " << squared;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100000);
}

TEST(Contact, AgreesWithTheRootOnOddValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double big = std::numeric_limits<double>::max();
    // 1e160 squared overflows and 1e-300 squared underflows to zero; 3.0 against 9.0 is an exact
    // tie.
    const double values[] = {0.0,    -0.0,  1.0,   3.0, 9.0, -1.0, tiny, 1e-160,
                             1e-300, 1e150, 1e160, big, inf, -inf, nan,  std::nextafter(3.0, 4.0)};
    for (const double contact : values)
        for (const double squared : values)
            EXPECT_EQ(contact::Touch(contact, squared), Exact(contact, squared))
                << contact << " " << squared;
}

} // namespace
