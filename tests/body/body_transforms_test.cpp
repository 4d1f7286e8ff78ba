/*
 * Checks how a body is moved, turned and resized about a centre, and how a new figure gets its
 * place, speed, spin and colour from a clock reading. The transform tests build small bodies whose
 * results can be worked out by hand, then compare View, the shown shape, and Model, the full-size
 * one, slot by slot. The placement tests replace the clock with one that gives a chosen second, so
 * the random draws repeat. That clock is shared by the whole process, so a test that replaces it
 * must put the system clock back before the next one runs.
 */
#include "body/body_transforms.h"
#include "test_bodies.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <vector>

namespace {

using testbodies::ExpectNear;

// A centre at depth 0 gives a depth factor of 1, and one at 450 gives 0.5; the move tests use
// these two depths.
constexpr int DepthSum = 900; // LongZ 500 + VanishZ 400

// A triangle around q = (100, 50, z) with both lists equal, as after insertion.
class BodyTransform : public ::testing::Test {
protected:
    // The vertex table must be filled before the body is built from it, and Model made after View.
    // The slots are then copied, because the transforms change the lists in place and the tests
    // need the starting points.
    void Make(double z)
    {
        testbodies::TableVertices() = {{90, 50, z}, {110, 50, z}, {100, 40, z}};
        testbodies::BuildFromTable(body);
        testbodies::MakeModel(body);
        model0 = Slots(*body.Model);
        view0 = Slots(*body.View);
    }

    // Copies the points out, so later changes to the list do not reach the result.
    static std::vector<Tochka> Slots(const Spisok &list)
    {
        std::vector<Tochka> slots;
        for (int i = 0; i < list.Capacity(); ++i)
            slots.push_back(list.Get(i));
        return slots;
    }

    Telo body;
    std::vector<Tochka> model0, view0;
};

TEST_F(BodyTransform, MoveAtTheFrontShiftsBothListsByTheWholeStep)
{
    Make(0);
    body.View->Get(0) = {-1, -1, -1}; // View is rebuilt from Model, whatever it held
    const Tochka d{3, -2, 5};
    MoveBody(body, d, {100, 50, 0}, DepthSum);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(body.Model->Get(i), model0[static_cast<std::size_t>(i)] + d, 1e-12);
        ExpectNear(body.View->Get(i), model0[static_cast<std::size_t>(i)] + d, 1e-12);
    }
}

// At depth 450 the factor is 0.5, and it applies to the step as well as to the shape. For the
// first vertex, Model goes from x = 90 to 91, while View gets (90 - 100) * 0.5 + 100 + 1 = 96.
TEST_F(BodyTransform, MoveAtHalfTheDepthSumHalvesTheViewAndTheStep)
{
    const double z = DepthSum / 2.0;
    Make(z);
    const Tochka q{100, 50, z};
    MoveBody(body, {2, 0, 0}, q, DepthSum);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Tochka m = model0[static_cast<std::size_t>(i)];
        ExpectNear(body.Model->Get(i), m + Tochka{1, 0, 0}, 1e-12);
        ExpectNear(body.View->Get(i), (m - q) * 0.5 + q + Tochka{1, 0, 0}, 1e-12);
    }
}

TEST_F(BodyTransform, RepeatedMovesShrinkFromModelNotFromTheLastView)
{
    const double z = DepthSum / 2.0;
    Make(z);
    // The step is zero, so only the shrinking can change View. Taken from Model each time, the
    // first vertex stays at 100 - 10 / 2 = 95; taken from the last View, three ticks would bring
    // it to 100 - 10 / 8 = 98.75.
    for (int tick = 0; tick < 3; ++tick)
        MoveBody(body, {0, 0, 0}, {100, 50, z}, DepthSum);
    ExpectNear(body.View->Get(0), {95, 50, z}, 1e-12); // half size once, not 1/8
    ExpectNear(body.Model->Get(0), model0[0], 1e-12);
}

// With no depth sum to divide by, the factor counts as 1: the shape keeps its size and takes the
// whole step, although the centre lies at depth 100.
TEST_F(BodyTransform, MoveWithAZeroDepthSumDoesNotDivideByZero)
{
    Make(100);
    MoveBody(body, {1, 1, 1}, {100, 50, 100}, 0);
    for (int i = 0; i < 3; ++i)
        ExpectNear(body.View->Get(i), model0[static_cast<std::size_t>(i)] + Tochka{1, 1, 1}, 1e-12);
}

// The spin is in degrees, and the turns are made about x, then y, then z. The cases with two
// angles pin that order, since another order would end elsewhere.
TEST_F(BodyTransform, RotationsAboutTheCentre)
{
    struct Case {
        Tochka spin, from, to;
    };
    const Case cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}, {0, 0, 1}},
        {{90, 90, 0}, {0, 1, 0}, {-1, 0, 0}}, // x first: to (0,0,1), then y
        {{90, 0, 90}, {0, 1, 0}, {0, 0, 1}},  // z last leaves the z axis alone
        {{0, 0, 180}, {2, 1, 0}, {-2, -1, 0}}, {{0, 0, -90}, {0, 1, 0}, {1, 0, 0}},
    };
    const Tochka q{100, 50, 200};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.spin.x << "," << c.spin.y << "," << c.spin.z);
        Telo b;
        b.View = std::make_shared<Spisok>(2);
        b.Model = std::make_shared<Spisok>(2);
        b.View->Add(q.x + c.from.x, q.y + c.from.y, q.z + c.from.z).Add(q.x, q.y, q.z);
        // Model gets twice the offset of View, so the test can tell that each list is turned from
        // its own points and neither is copied from the other.
        b.Model->Add(q.x + 2 * c.from.x, q.y + 2 * c.from.y, q.z + 2 * c.from.z);
        b.Model->Add(q.x, q.y, q.z);
        RotateBody(b, q, c.spin);
        // The cosine of 90 degrees does not come out as an exact zero in floating point, so the
        // points are compared within a tolerance.
        ExpectNear(b.View->Get(0), q + c.to);
        ExpectNear(b.Model->Get(0), q + c.to * 2);
        ExpectNear(b.View->Get(1), q); // the centre itself stays
    }
}

// Resizing starts from View, not from Model. The move first makes them differ: the first vertex is
// at x = 95 in View and 90 in Model. With 20 tenths it goes to (95 - 100) * 2 + 100 = 90, with 5
// to 97.5, and with 0 every vertex falls on the centre.
TEST_F(BodyTransform, ResizeScalesTheShownShapeAndCopiesItToModel)
{
    Make(450);
    MoveBody(body, {0, 0, 0}, {100, 50, 450}, DepthSum); // View now half of Model
    const Tochka q{100, 50, 450};
    const std::vector<Tochka> shown = Slots(*body.View);

    struct Case {
        int tenths;
        double factor;
    };
    for (const Case c : {Case{20, 2.0}, Case{10, 1.0}, Case{5, 0.5}, Case{0, 0.0}}) {
        SCOPED_TRACE(c.tenths);
        // ResizeBody scales View in place, so each case has to start again from the saved shape.
        // Model needs no reset, as it is overwritten from View.
        for (int i = 0; i < 3; ++i)
            body.View->Get(i) = shown[static_cast<std::size_t>(i)];
        ResizeBody(body, q, c.tenths);
        for (int i = 0; i < 3; ++i) {
            const Tochka expected = (shown[static_cast<std::size_t>(i)] - q) * c.factor + q;
            ExpectNear(body.View->Get(i), expected, 1e-12);
            // Exact equality, because Model must be a copy of View and not a second calculation.
            EXPECT_EQ(body.Model->Get(i), body.View->Get(i));
        }
    }
}

// Each of the three calls would change the vertex (3, 0, 0) if it acted: the move adds 1 to each
// coordinate, the turn takes it to the y axis and the resize doubles it. None may create the
// absent Model either.
TEST(BodyTransformIncomplete, BodiesWithoutBothListsAreLeftAlone)
{
    Telo viewOnly;
    testbodies::BuildTriangle(viewOnly);
    Telo empty;
    for (Telo *b : {&viewOnly, &empty}) {
        MoveBody(*b, {1, 1, 1}, {}, DepthSum);
        RotateBody(*b, {}, {0, 0, 90});
        ResizeBody(*b, {}, 20);
    }
    EXPECT_EQ(viewOnly.View->Get(1), (Tochka{3, 0, 0}));
    EXPECT_EQ(viewOnly.Model, nullptr);
}

// A figure of one vertex at the origin, so its Model shows the placement's shift directly.
class Placement : public ::testing::Test {
protected:
    // Runs even when a test stops at a failed assertion, so a replaced clock does not reach the
    // next test.
    ~Placement() override { SetPlacementClock({}); }

    struct Placed {
        Tochka position, velocity, spin;
        int red, green, blue;
    };

    // Places a one-point figure with the clock fixed at the given second. As its vertex starts at
    // the origin, slot 0 of Model is the placement's shift itself.
    static Placed Place(std::int64_t seconds, int width = 700, int height = 400)
    {
        SetPlacementClock([seconds] { return seconds; });
        Figue fig(testbodies::BuildPoint, "point");
        testbodies::MakeModel(fig.Body);
        PlaceFigure(fig, width, height, DepthSum);
        EXPECT_EQ(fig.Body.View->Get(0), fig.Body.Model->Get(0)); // k = 1 at q.z = 0
        return {fig.Body.Model->Get(0), fig.Velocity,   fig.Spin,
                fig.Body.Red,           fig.Body.Green, fig.Body.Blue};
    }
};

TEST_F(Placement, AFixedClockGivesAKnownPlacement)
{
    // MINSTD (multiplier 48271, modulus 2^31 - 1) seeded with 1 draws 48271, 182605794,
    // 1291394886, 1914720637, 2078669041, 407355683, 1105902161, 854716505, 564586691,
    // 1596680831, 192302371.
    const Placed p = Place(1);
    // The first two draws give x and y as remainders by the room's sides: 48271 mod 700 = 671 and
    // 182605794 mod 400 = 194.
    EXPECT_EQ(p.position, (Tochka{671, 194, -50}));
    EXPECT_EQ(p.velocity, (Tochka{4.5, 4.5, 5.5}));
    // From the sixth to the eighth draw, as the last digit plus 2: 3 + 2, 1 + 2 and 5 + 2.
    EXPECT_EQ(p.spin, (Tochka{5, 3, 7}));
    // The last three draws modulo 200 are 91, 31 and 171. The largest is raised to 200, and the
    // same 29 is added to the other two.
    EXPECT_EQ(p.red, 91 + 29);
    EXPECT_EQ(p.green, 31 + 29);
    EXPECT_EQ(p.blue, 171 + 29);
}

TEST_F(Placement, TheSameSecondGivesTheSamePlacement)
{
    for (std::int64_t seconds : {std::int64_t{0}, std::int64_t{1766400000}, std::int64_t{-5}}) {
        const Placed a = Place(seconds);
        const Placed b = Place(seconds);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.velocity, b.velocity);
        EXPECT_EQ(a.spin, b.spin);
        EXPECT_EQ(a.red, b.red);
        EXPECT_EQ(a.green, b.green);
        EXPECT_EQ(a.blue, b.blue);
    }
}

// Adding 2^32 to the second leaves its low 32 bits at 1, so both readings must start the same
// series of draws.
TEST_F(Placement, TheSeedIsTheClockModuloTwoToThe32)
{
    const Placed a = Place(1);
    const Placed b = Place((std::int64_t{1} << 32) + 1);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.velocity, b.velocity);
}

TEST_F(Placement, EveryValueStaysInItsRange)
{
    // Halves are exact in binary, so looking a speed up in the set by equality is reliable.
    const std::set<double> speeds{1.5, 2.5, 3.5, 4.5, 5.5};
    std::set<double> seenSpeeds;
    for (std::int64_t seconds = 1766400000; seconds < 1766400300; ++seconds) {
        SCOPED_TRACE(seconds);
        const Placed p = Place(seconds);
        EXPECT_GE(p.position.x, 0);
        EXPECT_LT(p.position.x, 700);
        EXPECT_GE(p.position.y, 0);
        EXPECT_LT(p.position.y, 400);
        EXPECT_EQ(p.position.x, std::trunc(p.position.x));
        EXPECT_EQ(p.position.z, -50);
        for (double v : {p.velocity.x, p.velocity.y, p.velocity.z}) {
            EXPECT_TRUE(speeds.count(v)) << v;
            seenSpeeds.insert(v);
        }
        for (double s : {p.spin.x, p.spin.y, p.spin.z}) {
            EXPECT_GE(s, 2);
            EXPECT_LE(s, 11);
            EXPECT_EQ(s, std::trunc(s));
        }
        for (int c : {p.red, p.green, p.blue}) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 200);
        }
        EXPECT_EQ(std::max({p.red, p.green, p.blue}), 200);
    }
    // The loop shows that no other speed turns up; this shows that each of the five does.
    EXPECT_EQ(seenSpeeds, speeds);
}

// An empty or negative side gives 0 but still uses up its draw. If a width of 0 skipped it, y
// would take the first draw and become 48271 mod 400 = 271 instead of 194. Blue comes from the
// last draw, so it shows a shift anywhere before it.
TEST_F(Placement, AnEmptyRoomSideGivesZeroWithoutShiftingTheOtherDraws)
{
    const Placed full = Place(1);
    struct Case {
        int width, height;
        double x, y;
    };
    for (const Case c : {Case{0, 400, 0, 194}, Case{700, 0, 671, 0}, Case{-3, -1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Placed p = Place(1, c.width, c.height);
        EXPECT_EQ(p.position, (Tochka{c.x, c.y, -50}));
        EXPECT_EQ(p.velocity, full.velocity);
        EXPECT_EQ(p.blue, full.blue);
    }
}

TEST_F(Placement, PlacementMovesEveryVertexByTheSameShift)
{
    SetPlacementClock([] { return std::int64_t{1}; });
    Figue fig(testbodies::BuildSquare, "square");
    testbodies::MakeModel(fig.Body);
    PlaceFigure(fig, 700, 400, DepthSum);
    ExpectNear(fig.Body.View->Get(0), {671, 193, -49}, 1e-12); // (0,-1,1) + (671,194,-50)
    ExpectNear(fig.Body.Model->Get(3), {670, 194, -49}, 1e-12);
}

// A placement made again from its recorded reading (a room's restart) matches the first one
// and leaves the clock unread, so the figures placed after it see the clock as they would.
TEST_F(Placement, AGivenReadingPlacesAsThatClockWouldAndReadsNoClock)
{
    const Placed byClock = Place(1766400007);
    int reads = 0;
    // This clock gives another second than the recorded one, so a read would show in the count,
    // and using its value would show in the placement.
    SetPlacementClock([&reads] {
        ++reads;
        return std::int64_t{1};
    });
    Figue fig(testbodies::BuildPoint, "point");
    testbodies::MakeModel(fig.Body);
    PlaceFigure(fig, 700, 400, DepthSum, 1766400007);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(fig.Body.Model->Get(0), byClock.position);
    EXPECT_EQ(fig.Velocity, byClock.velocity);
    EXPECT_EQ(fig.Spin, byClock.spin);
    EXPECT_EQ(fig.Body.Red, byClock.red);
    EXPECT_EQ(fig.Body.Blue, byClock.blue);
}

TEST(PlacementClockSeam, AnEmptyClockRestoresTheSystemClock)
{
    // Holds only if the tests run before this one have put the system clock back.
    EXPECT_FALSE(PlacementClockReplaced());
    SetPlacementClock([] { return std::int64_t{42}; });
    EXPECT_TRUE(PlacementClockReplaced());
    EXPECT_EQ(ReadPlacementClock(), 42);
    SetPlacementClock({});
    EXPECT_FALSE(PlacementClockReplaced());
    const auto now = [] {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    };
    // The reading is taken between two readings of the system clock and must lie between them;
    // equal values are allowed, since all three usually fall within one second.
    const std::int64_t before = now();
    const std::int64_t read = ReadPlacementClock();
    EXPECT_GE(read, before);
    EXPECT_LE(read, now());
}

// Tools start the clock wherever the user asks, the largest second included.
TEST(PlacementClockSeam, ACountingClockCountsOnAndWrapsAtTheLargestSecond)
{
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t first;
        std::int64_t reads[3];
    };
    // The second case crosses the end of the range: after the largest value comes the smallest,
    // where a plain signed increment would overflow, which is undefined in C++.
    for (const Case c : {Case{-1, {-1, 0, 1}}, Case{most - 1, {most - 1, most, least}},
                         Case{least, {least, least + 1, least + 2}}}) {
        SCOPED_TRACE(c.first);
        const PlacementClock counting = CountingClock(c.first);
        for (std::int64_t expected : c.reads)
            EXPECT_EQ(counting(), expected);
    }
}

} // namespace
