/*
 * Checks TruncatedProduct against a table that covers products close to whole numbers, both zeros,
 * a denormal, NaN and results outside the int range.
 */
#include "dialogs/truncated_product.h"

#include <climits>
#include <gtest/gtest.h>
#include <limits>

TEST(TruncatedProduct, TruncatesTheExactProduct)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        double factor;
        int result;
    };
    // Truncation goes toward zero, so -0.99 gives -98 and not -99. NaN gives 0, and overflow stops
    // at INT_MAX or INT_MIN.
    const Case cases[] = {
        {0.99, 100, 98}, // the double 0.99 lies below 0.99; the rounded product is 99.0
        {-0.99, 100, -98},
        {0.3f, 100, 30}, // the float 0.3 lies above 0.3
        {0.3, 100, 29},  // the double 0.3 lies below 0.3
        {2.5, 10, 25},
        {1.5, 10, 15},
        {1.0, 100, 100},
        {0.0, 10, 0},
        {-0.0, 10, 0},
        {5e-324, 100, 0},
        {std::numeric_limits<double>::quiet_NaN(), 10, 0},
        {1e300, 10, INT_MAX},
        {-1e300, 10, INT_MIN},
        {inf, 10, INT_MAX},
        {-inf, 10, INT_MIN},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TruncatedProduct(c.value, c.factor), c.result) << c.value << " * " << c.factor;
}
