#include "figures/builders.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct PolygonCase {
    int radius, i, n, offsetDeg;
    Tochka expected;
};

// Corners 0..n-1 walk the n-gon from +x toward +y; corners n..2n-1 are turned by the offset.
const PolygonCase PolygonCases[] = {
    {100, 0, 5, 36, {100, 0, 0}},
    {100, 4, 5, 36, {30.9017, -95.1057, 0}},   // 288 degrees: no offset below n
    {100, 3, 5, 90, {-80.9017, -58.7785, 0}},  // 216 degrees: no offset below n
    {100, 5, 5, 36, {80.9017, 58.7785, 0}},    // 0 + 36
    {100, 6, 5, 90, {-95.1057, 30.9017, 0}},   // 72 + 90
    {150, 9, 5, 36, {121.3525, -88.1678, 0}},  // 288 + 36
    {80, 10, 10, 0, {80, 0, 0}},               // wraps round to the first corner
    {80, 11, 10, 0, {64.7214, 47.0228, 0}},    // 36
    {100, 13, 5, 36, {-30.9017, -95.1057, 0}}, // i mod n = 3: 216 + 36
    {100, 3, 0, 36, {100, 0, 0}},              // no polygon: its first corner, nothing divided
    {100, 3, -5, 36, {100, 0, 0}},
};

TEST(PolygonPoint, CornersOfTheTable)
{
    for (const PolygonCase &c : PolygonCases) {
        SCOPED_TRACE(testing::Message() << "PolygonPoint(" << c.radius << ", " << c.i << ", " << c.n
                                        << ", " << c.offsetDeg << ")");
        const Tochka p = PolygonPoint(c.radius, c.i, c.n, c.offsetDeg);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_EQ(p.z, 0.0);
    }
}

// The full turn uses pi to ten decimals, the offset the full value: the corner 7 of a pentagon
// turned by 36 degrees falls 0.8 (pi - 3.1415926535) short of half a turn.
TEST(PolygonPoint, TenDecimalTurnAndFullPrecisionOffset)
{
    const Tochka halfTurn = PolygonPoint(100, 7, 5, 36);
    EXPECT_NEAR(halfTurn.x, -100, 1e-12);
    EXPECT_NEAR(halfTurn.y, 7.18346607824e-9, 1e-13);

    const Tochka offsetOnly = PolygonPoint(100, 5, 5, 36); // exactly 36 degrees
    EXPECT_NEAR(offsetOnly.x, 80.90169943749474, 1e-12);
    EXPECT_NEAR(offsetOnly.y, 58.778525229247315, 1e-12);
}

struct OffsetCase {
    const char *what;
    Tochka p1, p2, p3;
    int d;
    Tochka expected;
};

const OffsetCase OffsetCases[] = {
    {"no distance: (p1 + 2 p2 + p3) / 4, not the centroid",
     {0, 0, 0},
     {4, 0, 0},
     {0, 4, 0},
     0,
     {2, 1, 0}},
    {"counter-clockwise about +z moves toward +z", {0, 0, 0}, {4, 0, 0}, {0, 4, 0}, 3, {2, 1, 3}},
    {"the opposite winding moves the other way", {0, 4, 0}, {4, 0, 0}, {0, 0, 0}, 3, {2, 1, -3}},
    {"moved by d whatever the triangle's size",
     {0, 0, 0},
     {400, 0, 0},
     {0, 400, 0},
     -2,
     {200, 100, -2}},
    {"a crystal pit: 15 inside the cap triangle",
     {0, 0, 115},
     {100, 0, 50},
     {30.9017, 95.1057, 50},
     -15,
     {50.1247, 18.2542, 54.5566}},
    {"collinear corners: no side to move toward", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, 5, {1, 1, 1}},
    {"a repeated corner likewise", {3, 0, 0}, {3, 0, 0}, {0, 3, 0}, 5, {2.25, 0.75, 0}},
};

TEST(OffsetPoint, PointsOfTheTable)
{
    for (const OffsetCase &c : OffsetCases) {
        SCOPED_TRACE(c.what);
        const Tochka p = OffsetPoint(c.p1, c.p2, c.p3, c.d);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4);
    }
}

} // namespace
