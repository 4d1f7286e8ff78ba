#include "body/figue.h"
#include "body/grani.h"
#include "body/spisok_object.h"
#include "case_names.h"
#include "geometry/spisok.h"
#include "scene/motion_step.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

// The default room: 700 wide, 400 high, back wall at 500, sizes vanishing 400 behind it, so the
// depth factor is 1 - z / 900 and at z = 450 the cross-section is exactly half the front plane.
constexpr int RoomWidth = 700;
constexpr int RoomHeight = 400;
constexpr int RoomLongZ = 500;
constexpr int RoomVanishZ = 400;
constexpr double DepthSum = RoomLongZ + RoomVanishZ;

double Factor(double z)
{
    return 1.0 - z / DepthSum;
}

// A flat triangle whose diameter pair is its base, slots 0 and 1: centre at the origin, radius 1.
void BuildSliver(Telo &body)
{
    body.View = std::make_shared<Spisok>(3);
    body.View->Add(-1, 0, 0).Add(1, 0, 0).Add(0, 0.5, 0);
    body.Faces = std::make_shared<Grani>(1);
    body.Faces->AddVertex(1).AddVertex(2).AddVertex(3);
}

void ExpectNear(Tochka actual, Tochka expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MotionStepTest : public ::testing::Test {
protected:
    // A sliver of the given radius about centre, shown at full size (Model equal to View), as a
    // figure is right after its insertion.
    Figue *Add(Tochka centre, double radius, Tochka velocity, Tochka spin = {})
    {
        auto fig = std::make_unique<Figue>(BuildSliver, "sliver");
        Telo &body = fig->GetTelo();
        for (int i = 0; i < body.View->Capacity(); ++i) {
            Tochka &p = body.View->Get(i);
            p = centre + p * radius;
        }
        body.Model = std::make_shared<Spisok>(body.View->Capacity());
        body.Model->CopySlots(*body.View);
        fig->Velocity = velocity;
        fig->Spin = spin;
        Figue *added = fig.get();
        Figures.Add(std::move(fig));
        return added;
    }

    void Step(int longZ = RoomLongZ, int vanishZ = RoomVanishZ)
    {
        MotionStep(Figures, RoomWidth, RoomHeight, longZ, vanishZ);
    }

    SpisokObject Figures;
};

// --- Pair tests -------------------------------------------------------------------------------

struct PairCase {
    const char *name;
    double gap;     // centre of B minus centre of A, along x
    double aSpeedX; // the x parts of the velocities; y and z parts differ too, see below
    double bSpeedX;
    bool exchanged;
};

class PairTest : public MotionStepTest, public ::testing::WithParamInterface<PairCase> {};

// Radii 2.5 and 2.5: contact when the look-ahead centres are closer than exactly 4.
TEST_P(PairTest, ExchangesWholeVelocitiesWhenTheLookAheadCentresOverlap)
{
    const PairCase &c = GetParam();
    // B's y and z velocities differ from A's; its centre is offset so they cancel one step ahead,
    // leaving the distance to the x parts while a partial exchange would still show.
    const Tochka aVelocity{c.aSpeedX, 0.5, 0.25};
    const Tochka bVelocity{c.bSpeedX, 0.25, 0.5};
    Figue *b = Add({300 + c.gap, 200.25, 199.75}, 2.5, bVelocity);
    Figue *a = Add({300, 200, 200}, 2.5, aVelocity);

    Step();

    EXPECT_EQ(a->Velocity, c.exchanged ? bVelocity : aVelocity);
    EXPECT_EQ(b->Velocity, c.exchanged ? aVelocity : bVelocity);
}

INSTANTIATE_TEST_SUITE_P(
    LookAhead, PairTest,
    ::testing::Values(PairCase{"ApartByExactlyTheContactDistance", 3.0, 0.0, 1.0, false},
                      PairCase{"ExactlyAtContactFromTheOtherSide", 4.5, 0.5, 0.0, false},
                      PairCase{"AMovesWithinContact", 4.0, 0.5, 0.0, true},
                      PairCase{"BMovesWithinContact", 4.0, 0.0, -0.5, true},
                      PairCase{"OverlappingNowApartNextStep", 3.0, 0.0, 2.0, false},
                      PairCase{"ApartNowOverlappingNextStep", 5.0, 0.0, -1.5, true}),
    ByName());

TEST_F(MotionStepTest, EqualVelocitiesStayAsTheyWere)
{
    Figue *b = Add({350, 200, 200}, 10, {1, 2, 3});
    Figue *a = Add({351, 200, 200}, 10, {1, 2, 3});

    Step();

    EXPECT_EQ(a->Velocity, (Tochka{1, 2, 3}));
    EXPECT_EQ(b->Velocity, (Tochka{1, 2, 3}));
}

TEST_F(MotionStepTest, ThreeTouchingFiguresEndWithTheirVelocitiesReversedInOrder)
{
    const Tochka va{1, 0, 0}, vb{0, 1, 0}, vc{0, 0, 1};
    Figue *atTwo = Add({350, 200, 200}, 10, vc);
    Figue *atOne = Add({350, 200, 200}, 10, vb);
    Figue *atZero = Add({350, 200, 200}, 10, va);
    // (0,1), then (0,2), then (1,2) exchange: a b c -> b a c -> c a b -> c b a.

    Step();

    EXPECT_EQ(atZero->Velocity, vc);
    EXPECT_EQ(atOne->Velocity, vb);
    EXPECT_EQ(atTwo->Velocity, va);
}

TEST_F(MotionStepTest, ALaterPairTestUsesTheVelocityAlreadyExchanged)
{
    // Radii 2.5: contact below a look-ahead distance of 4. Position 0 picks up 3 from position 1,
    // which carries it one step ahead to 303, within reach of position 2 at 306.
    Figue *atTwo = Add({306, 200, 200}, 2.5, {0, 0, 0});
    Figue *atOne = Add({300, 200, 200}, 2.5, {3, 0, 0});
    Figue *atZero = Add({300, 200, 200}, 2.5, {0, 0, 0});

    Step();

    EXPECT_EQ(atZero->Velocity, (Tochka{0, 0, 0}));
    EXPECT_EQ(atOne->Velocity, (Tochka{0, 0, 0}));
    EXPECT_EQ(atTwo->Velocity, (Tochka{3, 0, 0}));
}

// --- Walls ------------------------------------------------------------------------------------

struct WallCase {
    const char *name;
    Tochka onBound; // centre of a radius-10 figure touching the face exactly
    Tochka outward; // unit velocity toward the face
};

class WallTest : public MotionStepTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, TouchingTheFaceWhileMovingOutwardTurnsBack)
{
    const WallCase &c = GetParam();
    Figue *fig = Add(c.onBound, 10, c.outward);

    Step();

    EXPECT_EQ(fig->Velocity, Negate(c.outward));
}

TEST_P(WallTest, OneUnitShortOfTheFaceKeepsGoing)
{
    const WallCase &c = GetParam();
    Figue *fig = Add(c.onBound - c.outward, 10, c.outward);

    Step();

    EXPECT_EQ(fig->Velocity, c.outward);
}

TEST_P(WallTest, TouchingTheFaceWhileMovingInwardKeepsVelocityAndPosition)
{
    const WallCase &c = GetParam();
    const Tochka inward = Negate(c.outward);
    Figue *fig = Add(c.onBound, 10, inward);

    Step();

    EXPECT_EQ(fig->Velocity, inward);
    ExpectNear(fig->Center(), c.onBound + inward * Factor(c.onBound.z));
}

// At z = 450 the bounds are x 175..525 and y 100..300; at z = 10, front, they are wider still.
INSTANTIATE_TEST_SUITE_P(SixFaces, WallTest,
                         ::testing::Values(WallCase{"Right", {515, 200, 450}, {1, 0, 0}},
                                           WallCase{"Floor", {350, 290, 450}, {0, 1, 0}},
                                           WallCase{"Back", {350, 200, 490}, {0, 0, 1}},
                                           WallCase{"Left", {185, 200, 450}, {-1, 0, 0}},
                                           WallCase{"Ceiling", {350, 110, 450}, {0, -1, 0}},
                                           WallCase{"Front", {350, 200, 10}, {0, 0, -1}}),
                         ByName());

struct BackPushCase {
    const char *name;
    double speedZ;
};

class BackPushTest : public MotionStepTest, public ::testing::WithParamInterface<BackPushCase> {};

TEST_P(BackPushTest, OvershootIsPushedBackScaledByTheDepthFactor)
{
    // 5 units past the back wall at z 495: pushed by 5 * f(495), then moved away at speed 1.
    Figue *fig = Add({350, 200, 495}, 10, {0, 0, GetParam().speedZ});

    Step();

    const double pushed = 495 - 5 * Factor(495);
    EXPECT_EQ(fig->Velocity, (Tochka{0, 0, -1}));
    ExpectNear(fig->Center(), {350, 200, pushed - Factor(pushed)});
}

INSTANTIATE_TEST_SUITE_P(WhicheverWayItMoves, BackPushTest,
                         ::testing::Values(BackPushCase{"MovingIntoTheWall", 1},
                                           BackPushCase{"AlreadyMovingAway", -1}),
                         ByName());

struct BeyondBackWallCase {
    const char *name;
    double depth; // centre depth when the room is made shallower
};

class BeyondBackWallTest : public MotionStepTest,
                           public ::testing::WithParamInterface<BeyondBackWallCase> {};

// The room is made shallower (back wall at 200, sizes vanishing at 600) while a body still lies
// deep behind the new back wall: at the vanishing depth its factor is 0, beyond it negative.
// It must come back into the room at once and from then on be shown at its depth's size.
TEST_P(BeyondBackWallTest, ComesBackIntoTheRoomAndStaysThere)
{
    constexpr int ShallowLongZ = 200;
    const double shallowSum = ShallowLongZ + RoomVanishZ;
    Figue *fig = Add({350, 200, GetParam().depth}, 10, {1, 1, 2});

    Step(ShallowLongZ);
    EXPECT_LT(fig->Center().z + fig->Radius(), ShallowLongZ);

    for (int tick = 0; tick < 2000; ++tick) {
        Step(ShallowLongZ);
        const Tochka c = fig->Center();
        ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) << tick;
        ASSERT_LT(c.z, ShallowLongZ) << tick;
        ASSERT_GT(c.z, -20.0) << tick;
    }
    // Shown shrunk by the factor of its depth, as any body in the room (to the one tick of
    // movement between the shrinking and the reading).
    EXPECT_NEAR(fig->Radius(), 10 * (1 - fig->Center().z / shallowSum), 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    RoomMadeShallower, BeyondBackWallTest,
    ::testing::Values(BeyondBackWallCase{"BehindTheWallFactorPositive", 450},
                      BeyondBackWallCase{"AtTheVanishingDepthFactorZero", 600},
                      BeyondBackWallCase{"BeyondTheVanishingDepthFactorNegative", 2000},
                      BeyondBackWallCase{"AtTheDeepestDepthTheDialogAllows", 9990}),
    ByName());

struct PushThenSideCase {
    const char *name;
    double centreX;
    bool turned;
};

class PushThenSideTest : public MotionStepTest,
                         public ::testing::WithParamInterface<PushThenSideCase> {};

// At z 495 the left bound is 350 - trunc(f(495) * 350) = 193; after the push to z 492.75 it would
// be 192. The push also shrinks the shown radius from 10 to 10 * f(495) = 4.5.
TEST_P(PushThenSideTest, LeftBoundIsTheOneOfTheDepthBeforeThePush)
{
    const PushThenSideCase &c = GetParam();
    Figue *fig = Add({c.centreX, 200, 495}, 10, {-1, 0, -1});

    Step();

    EXPECT_EQ(fig->Velocity.x, c.turned ? 1.0 : -1.0);
}

INSTANTIATE_TEST_SUITE_P(
    BoundsBeforeBodyAfter, PushThenSideTest,
    ::testing::Values(
        // 192.5 after the push: inside the old bound 193, outside a recomputed 192.
        PushThenSideCase{"BoundFromTheDepthBeforeThePush", 197.0, true},
        // 195 after the push, though 189.5 with the radius before it.
        PushThenSideCase{"RadiusFromTheBodyAfterThePush", 199.5, false}),
    ByName());

TEST_F(MotionStepTest, NewcomerInFrontOfTheRoomEntersUntouched)
{
    // Where placement leaves a figure: 50 in front of the front plane, moving in.
    const Tochka velocity{1.5, 2.5, 3.5};
    Figue *fig = Add({350, 200, -50}, 10, velocity);

    Step();

    EXPECT_EQ(fig->Velocity, velocity);
    ExpectNear(fig->Center(), Tochka{350, 200, -50} + velocity * Factor(-50));
}

// --- Move, spin, update -----------------------------------------------------------------------

struct MoveCase {
    const char *name;
    Tochka centre;
    Tochka velocity;
    Tochka viewSlot1; // the base's right end, radius 10 away from the centre at the start
    Tochka modelSlot1;
    double viewRadius;
};

class MoveTest : public MotionStepTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesByTheScaledVelocityThenSpinsAboutTheMovedCentre)
{
    const MoveCase &c = GetParam();
    Figue *fig = Add(c.centre, 10, c.velocity, {0, 0, 90});

    Step();

    const Telo &body = fig->GetTelo();
    ExpectNear(body.View->Get(1), c.viewSlot1);
    ExpectNear(body.Model->Get(1), c.modelSlot1);
    EXPECT_NEAR(fig->Radius(), c.viewRadius, 1e-9);
    // Update ran on the moved body: the face has a unit normal again.
    EXPECT_NEAR(std::abs(body.Faces->Faces[0].Normal.z), 1.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    DepthFactor, MoveTest,
    ::testing::Values(
        // f(0) = 1: moved by 10 to x 360, then (370, 200) turned a quarter about (360, 200).
        MoveCase{"AtTheFrontPlane", {350, 200, 0}, {10, 0, 0}, {360, 210, 0}, {360, 210, 0}, 10},
        // f(450) = 0.5: moved by 1 and shown at half size about the new centre (351, 200).
        MoveCase{
            "HalfwayToVanishing", {350, 200, 450}, {2, 0, 0}, {351, 205, 450}, {351, 210, 450}, 5}),
    ByName());

// --- Degenerate lists and rooms ---------------------------------------------------------------

TEST_F(MotionStepTest, EmptyListIsLeftEmpty)
{
    Step();
    EXPECT_EQ(Figures.Count, 0);
}

TEST_F(MotionStepTest, SingleFigureStillBouncesAndMoves)
{
    Figue *fig = Add({515, 200, 450}, 10, {1, 0, 0});

    Step();

    EXPECT_EQ(fig->Velocity, (Tochka{-1, 0, 0}));
    ExpectNear(fig->Center(), {514.5, 200, 450});
}

TEST_F(MotionStepTest, DepthsBeyondTheIntRangeSaturateTheBounds)
{
    // Far in front of the room the depth factor is enormous and the side bounds saturate far
    // outside, so a figure moving left and up keeps going. A wrapped conversion (INT_MIN) would
    // put the left wall far to the right and the ceiling far below, turning it.
    Figue *far = Add({350, 200, -1e300}, 10, {-1, -1, 0});
    // A NaN depth has no bound at all; under the sanitizer build its conversion must be defined.
    Figue *undefinedDepth = Add({350, 200, std::nan("")}, 10, {-1, -1, 0});

    Step();

    EXPECT_EQ(far->Velocity, (Tochka{-1, -1, 0}));
    EXPECT_TRUE(std::isfinite(undefinedDepth->Velocity.x));
    EXPECT_TRUE(std::isfinite(undefinedDepth->Velocity.y));
}

struct RoomCase {
    const char *name;
    int longZ;
    int vanishZ;
};

class DegenerateRoomTest : public MotionStepTest, public ::testing::WithParamInterface<RoomCase> {};

// Without a positive depth sum there is no depth factor to divide by: the room stands still.
TEST_P(DegenerateRoomTest, RoomWithoutDepthLeavesItsFiguresAlone)
{
    Figue *fig = Add({515, 200, 450}, 10, {1, 0, 0});

    Step(GetParam().longZ, GetParam().vanishZ);

    EXPECT_EQ(fig->Velocity, (Tochka{1, 0, 0}));
    EXPECT_EQ(fig->Center(), (Tochka{515, 200, 450}));
}

INSTANTIATE_TEST_SUITE_P(
    NoDepthFactor, DegenerateRoomTest,
    ::testing::Values(RoomCase{"ZeroDepth", -400, 400}, RoomCase{"NegativeDepth", -900, 400},
                      RoomCase{"DepthBeyondTheIntRange", std::numeric_limits<int>::max(), 400}),
    ByName());

} // namespace
