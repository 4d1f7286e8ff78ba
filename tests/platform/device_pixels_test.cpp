/*
 * Checks the conversion of logical sizes and points to device pixels. For ordinary input Qt itself
 * supplies the expected value, through QSize multiplication and QPointF::toPoint. Tables of fixed
 * results cover scaled points and the extremes, where a product leaves the range or a ratio can't
 * be used.
 */
#include "platform/device_pixels.h"

#include <QPointF>
#include <QSize>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace beside
// QSize, not in the unnamed one below.
void PrintTo(const QSize &s, std::ostream *os)
{
    *os << s.width() << " x " << s.height();
}

void PrintTo(const QPoint &p, std::ostream *os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace {

constexpr int Largest = 16777215; // QWIDGETSIZE_MAX
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int IntMin = std::numeric_limits<int>::min();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Sizes in device pixels the way Qt sizes a backing store and a grab, over the sizes and ratios
// windows meet: QSize * qreal is Qt's own rule.
TEST(DeviceSizeTest, RoundsAsQtSizesABackingStore)
{
    for (const qreal ratio : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0}) {
        for (int w = 0; w < 600; ++w) {
            // The sides run in opposite directions, from 0 x 600 to 599 x 1, so swapped sides
            // would show.
            const QSize logical(w, 600 - w);
            ASSERT_EQ(DeviceSize(logical, ratio), logical * ratio) << "ratio " << ratio;
        }
    }
}

TEST(DeviceSizeTest, StaysWithinTheLargestWidgetAndTakesUnusableRatiosAsOne)
{
    // Each side is capped by itself: in {Largest, 1} at 2.0 the height still doubles. A tiny
    // positive ratio is used as given, so 100 * 1e-300 rounds to 0.
    const struct {
        QSize logical;
        double ratio;
        QSize device;
    } cases[] = {
        {{101, 51}, 1.25, {126, 64}}, // 126.25 and 63.75
        {{1, 3}, 1.5, {2, 5}},        // halves away from 0
        {{0, 0}, 2.0, {0, 0}},
        {{Largest, 1}, 2.0, {Largest, 2}},
        {{Largest, Largest}, 1e300, {Largest, Largest}},
        {{100, 100}, 1e-300, {0, 0}},
        {{100, 40}, NaN, {100, 40}},
        {{100, 40}, Infinity, {100, 40}},
        {{100, 40}, 0.0, {100, 40}},
        {{100, 40}, -2.0, {100, 40}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeviceSize(c.logical, c.ratio), c.device) << "ratio " << c.ratio;
}

// Picking at ratio 1 takes the point as it always has: QPointF::toPoint.
TEST(DevicePointTest, AtRatioOneIsToPoint)
{
    for (const double v :
         {0.0, 0.25, 0.5, 0.75, 1.5, 2.5, 250.49, 250.5, -0.5, -1.5, -2.5, -250.5, 2e9, -2e9}) {
        const QPointF logical(v, -v);
        EXPECT_EQ(DevicePoint(logical, 1.0), logical.toPoint()) << v;
    }
}

TEST(DevicePointTest, ScalesAndStaysWithinInt)
{
    // Scaling comes before rounding: 250.5 * 2 is 501, while rounding first would give 502. A NaN
    // coordinate becomes 0 and leaves the other alone, but a NaN ratio counts as 1.
    const struct {
        QPointF logical;
        double ratio;
        QPoint device;
    } cases[] = {
        {{250.5, 150.5}, 2.0, {501, 301}},
        {{245.25, 0.75}, 2.0, {491, 2}},
        {{101, -3}, 1.25, {126, -4}},
        {{1e300, -1e300}, 1.0, {IntMax, IntMin}},
        {{1e6, -1e6}, 1e30, {IntMax, IntMin}},
        {{NaN, 7}, 1.0, {0, 7}},
        {{Infinity, -Infinity}, 1.0, {IntMax, IntMin}},
        {{3, 4}, NaN, {3, 4}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DevicePoint(c.logical, c.ratio), c.device)
            << "(" << c.logical.x() << ", " << c.logical.y() << ") at ratio " << c.ratio;
}

} // namespace
