#include "dialogs/quotient_shown_as.h"
#include "dialogs/truncated_product.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every double that shows k lies at or beyond k / factor, so the nearest one is the first that
// shows k: the next double toward zero must show one less.
void ExpectFirstShowing(int k, double factor)
{
    const double stored = QuotientShownAs(k, factor);
    EXPECT_EQ(TruncatedProduct(stored, factor), k) << k << " / " << factor;
    const double nearer = std::nextafter(stored, 0.0);
    EXPECT_EQ(TruncatedProduct(nearer, factor), k > 0 ? k - 1 : k + 1) << k << " / " << factor;
}

} // namespace

TEST(QuotientShownAs, EveryThreeDigitNumberIsTheFirstDoubleShowingIt)
{
    for (double factor : {100.0, 10.0}) {
        EXPECT_EQ(QuotientShownAs(0, factor), 0.0);
        for (int k = 1; k <= 999; ++k) {
            ExpectFirstShowing(k, factor);
            ExpectFirstShowing(-k, factor); // only the program can set a sign, yet it holds
        }
    }
}

TEST(QuotientShownAs, HoldsAtTheEndsOfTheIntRange)
{
    for (double factor : {100.0, 10.0}) {
        for (int k : {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1})
            ExpectFirstShowing(k, factor);
    }
}
