/*
 * Runs the MotionStep under test and a plainly written one on rooms filled from the same seeds,
 * and compares their whole state after every tick. Fill and AddOddities build the rooms, SameRooms
 * compares them bit by bit, and the plain step counts its exchanges and pushes in a shared counter
 * that the parameterized test resets first and checks last. Further tests change the list between
 * ticks, and hold several thread counts to the one-thread result. Both rooms must get the same
 * calls in the same order, or they differ for reasons outside the step.
 */
#include "body/figue.h"
#include "body/grani.h"
#include "body/spisok_object.h"
#include "case_names.h"
#include "figures/figure_kinds.h"
#include "geometry/matrica.h"
#include "geometry/spisok.h"
#include "geometry/truncate.h"
#include "parallel/work_crew.h"
#include "plain_forms.h"
#include "scene/motion_step.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>

// The motion step keeps centres, radii and a broad phase to go fast; its results must be those
// of the step written out plainly, bit for bit. The plain step below recomputes everything at
// every use, walks the list by Select and GetCurrent, and builds every matrix per call.
namespace plain {

// What a run went through, so that a case cannot pass without exchanges and pushes.
struct Events {
    long Exchanges = 0;
    long Pushes = 0;
};
// Shared by every plain step in the program, so a test that reads the counts has to reset them
// first.
Events events;

// Half the room's extent shrunk by the depth factor and cut to an integer. With z 450, extent 700
// and depthSum 900 it is 0.5 * 700 * 0.5 = 175, which puts the side walls at 350 - 175 and 350 +
// 175.
int DepthBound(double z, int extent, int depthSum)
{
    return TruncToInt((1.0 - z / static_cast<double>(depthSum)) * static_cast<double>(extent) *
                      0.5);
}

// Visibility flags are refreshed only for figures that cull back faces; SameRooms compares the
// flags of the others too.
void Update(Figue &f)
{
    ComputeNormals(*f.Body.Faces, *f.Body.View);
    SortForPainting(*f.Body.Faces, *f.Body.View);
    if (f.CullBackFaces != 0)
        f.Body.Faces->ComputeVisibility();
}

// The side bounds are fixed from the depth on entry, while centre and radius are read again at
// each test, so the left, top and front tests see the body after a push. A velocity part is turned
// only while it points outward; without that condition a body still touching a wall would be
// flipped back into it on the next tick.
void BounceOffWalls(Figue &a, int width, int height, int longZ, int depthSum)
{
    const Tochka start = a.Center();
    const int kx = DepthBound(start.z, width, depthSum);
    const int ky = DepthBound(start.z, height, depthSum);
    Tochka &v = a.Velocity;
    if (a.Center().x + a.Radius() >= static_cast<double>(width / 2) + kx && v.x > 0)
        v.x = -v.x;
    if (a.Center().y + a.Radius() >= static_cast<double>(height / 2) + ky && v.y > 0)
        v.y = -v.y;
    // The push happens whichever way the body moves; only the turn depends on the sign of v.z.
    if (a.Center().z + a.Radius() >= longZ) {
        const Tochka c = a.Center();
        if (v.z > 0)
            v.z = -v.z;
        // MoveBody scales the push by the depth factor of the reference point. A centre behind the
        // wall has a small, zero or negative factor, so depth 0 with factor 1 is used instead.
        // With longZ 200, z 450 and radius 10 the push is 260 and the centre lands at 190.
        const Tochka reference = c.z > longZ ? Tochka{c.x, c.y, 0.0} : c;
        ++events.Pushes;
        MoveBody(a.GetTelo(), {0.0, 0.0, -(c.z + a.Radius() - longZ)}, reference, depthSum);
    }
    if (a.Center().x - a.Radius() <= static_cast<double>(width / 2) - kx && v.x < 0)
        v.x = -v.x;
    if (a.Center().y - a.Radius() <= static_cast<double>(height / 2) - ky && v.y < 0)
        v.y = -v.y;
    if (a.Center().z - a.Radius() <= 0.0 && v.z < 0)
        v.z = -v.z;
}

// Figure i is tested against all later ones, then bounced, moved, spun and updated before i + 1
// gets its turn. Pair tests therefore see only bodies that have not yet moved in this tick.
// Splitting this into a pass of pairs and a pass of moves must keep the same results.
void MotionStep(SpisokObject &figures, int width, int height, int longZ, int vanishZ)
{
    const int depthSum = longZ + vanishZ;
    for (int i = 0; i < figures.Count; ++i) {
        figures.Select(i);
        Figue &a = *figures.GetCurrent();
        for (int j = i + 1; j < figures.Count; ++j) {
            figures.Select(j);
            Figue &b = *figures.GetCurrent();
            // Velocities are read afresh for each pair, so an exchange with one j already counts
            // in the test against the next.
            const Tochka pa = a.Center() + a.Velocity;
            const Tochka pb = b.Center() + b.Velocity;
            const double d =
                std::sqrt((pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y) +
                          (pa.z - pb.z) * (pa.z - pb.z));
            // Contact begins at 0.8 of the summed radii: two radii of 2.5 touch below a distance
            // of 4, and not at exactly 4. A NaN distance compares false and exchanges nothing.
            if (0.8 * (a.Radius() + b.Radius()) > d) {
                std::swap(a.Velocity, b.Velocity);
                ++events.Exchanges;
            }
        }
        BounceOffWalls(a, width, height, longZ, depthSum);
        MoveBody(a.GetTelo(), a.Velocity, a.Center(), depthSum);
        // The centre is read again here, so the spin is about the moved centre.
        RotateBody(a.GetTelo(), a.Center(), a.Spin);
        Update(a);
    }
}

} // namespace plain

namespace {

// The vanishing distance behind longZ is not part of a case; the tests pass 400 for it.
struct RoomCase {
    const char *name;
    int figures;
    int ticks;
    int width;
    int height;
    int longZ;
    double speed;  // largest velocity component
    bool oddities; // a few figures far away, huge, or with NaN and infinite speeds
};

void PrintTo(const RoomCase &c, std::ostream *out)
{
    *out << c.name;
}

struct Room {
    SpisokObject Figures;
    std::vector<int> Kinds;
};

// A room of catalogue figures strewn over the room and a little beyond it, with speeds in both
// directions, so that bodies collide, crowd the walls and are pushed off the back wall.
void Fill(Room &room, const RoomCase &c, unsigned seed)
{
    // All draws come from this one generator, so equal seeds give equal rooms. Adding or
    // reordering a draw changes every figure after it. The braced lists below evaluate their draws
    // from left to right.
    std::minstd_rand random(seed);
    const auto uniform = [&random](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int i = 0; i < c.figures; ++i) {
        const int kind = static_cast<int>(random() % FigureKindCount);
        const FigureKind &entry = FigureKinds()[static_cast<std::size_t>(kind)];
        auto fig = std::make_unique<Figue>(entry.Builder, entry.Name);
        Telo &body = fig->GetTelo();
        const Tochka at{uniform(-50, c.width + 50), uniform(-50, c.height + 50),
                        uniform(-80, c.longZ + 120)};
        const double size = uniform(0.3, 1.6);
        for (int k = 0; k < body.View->Capacity(); ++k)
            body.View->Get(k) = at + body.View->Get(k) * size;
        // The Model is copied after the View has been scaled and placed; copied earlier, it would
        // keep the vertices the builder made.
        body.Model = std::make_shared<Spisok>(body.View->Capacity());
        body.Model->CopySlots(*body.View);
        fig->Velocity = {uniform(-c.speed, c.speed), uniform(-c.speed, c.speed),
                         uniform(-c.speed, c.speed)};
        fig->Spin = {uniform(-12, 12), uniform(-12, 12), uniform(-12, 12)};
        if (kind == 2)
            fig->SetDiameter(11, 12);
        // Makes some figures take the visibility branch of the update.
        if (kind == 4)
            fig->CullBackFaces = 1;
        room.Figures.Add(std::move(fig));
    }
}

// Draws nothing at random, so two rooms filled alike stay alike after it.
void AddOddities(Room &room, const RoomCase &c)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A NaN speed makes the look-ahead distance NaN, and 1e300 overflows to infinity when squared,
    // so the pair test is driven through both.
    const Tochka velocities[] = {{nan, 1, 1}, {inf, -inf, 2}, {1e300, 0, -1e300}, {0, 0, 0}};
    const Tochka places[] = {{100, 100, 100}, {300, 200, 250}, {1e6, -1e6, 1e5}, {350, 200, 50}};
    for (int i = 0; i < 4; ++i) {
        const FigureKind &entry = FigureKinds()[static_cast<std::size_t>(i)];
        auto fig = std::make_unique<Figue>(entry.Builder, entry.Name);
        Telo &body = fig->GetTelo();
        const double size = i == 3 ? 8.0 : 1.0; // one body larger than the room
        for (int k = 0; k < body.View->Capacity(); ++k)
            body.View->Get(k) = places[i] + body.View->Get(k) * size;
        body.Model = std::make_shared<Spisok>(body.View->Capacity());
        body.Model->CopySlots(*body.View);
        fig->Velocity = velocities[i];
        fig->Spin = {3, 5, 7};
        room.Figures.Add(std::move(fig));
        (void)c;
    }
}

// Comparing with == would call a NaN different from itself and 0.0 equal to -0.0. Comparing the
// bits settles both cases.
bool Same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool Same(Tochka a, Tochka b)
{
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

// Everything a tick may change, compared bit for bit; the first difference is reported.
::testing::AssertionResult SameRooms(Room &fast, Room &slow)
{
    // Checked before the loop, because Select moves the cursors of both lists.
    if (fast.Figures.Count != slow.Figures.Count || fast.Figures.Current != slow.Figures.Current ||
        (fast.Figures.CursorFigure() == nullptr) != (slow.Figures.CursorFigure() == nullptr))
        return ::testing::AssertionFailure() << "list state differs";
    for (int p = 0; p < fast.Figures.Count; ++p) {
        fast.Figures.Select(p);
        slow.Figures.Select(p);
        const Figue &a = *fast.Figures.GetCurrent();
        const Figue &b = *slow.Figures.GetCurrent();
        if (!Same(a.Velocity, b.Velocity))
            return ::testing::AssertionFailure() << "velocity of position " << p;
        for (int k = 0; k < a.Body.View->Capacity(); ++k)
            if (!Same(a.Body.View->Get(k), b.Body.View->Get(k)) ||
                !Same(a.Body.Model->Get(k), b.Body.Model->Get(k)))
                return ::testing::AssertionFailure() << "vertex " << k << " of position " << p;
        const Grani &fa = *a.Body.Faces;
        const Grani &fb = *b.Body.Faces;
        if (fa.Current != fb.Current || fa.Order != fb.Order)
            return ::testing::AssertionFailure() << "face order of position " << p;
        for (std::size_t i = 0; i < fa.Faces.size(); ++i)
            if (!Same(fa.Faces[i].Normal, fb.Faces[i].Normal) ||
                fa.Faces[i].Visible != fb.Faces[i].Visible ||
                fa.Faces[i].Cursor != fb.Faces[i].Cursor)
                return ::testing::AssertionFailure() << "face " << i << " of position " << p;
    }
    return ::testing::AssertionSuccess();
}

class MotionStepEqualityTest : public testing::TestWithParam<RoomCase> {};

TEST_P(MotionStepEqualityTest, EveryTickEqualsThePlainStepBitForBit)
{
    const RoomCase &c = GetParam();
    // Clears what earlier cases counted, so the checks at the end speak for this case alone.
    plain::events = {};
    for (const unsigned seed : {1U, 2U}) {
        Room fast;
        Room slow;
        Fill(fast, c, seed);
        Fill(slow, c, seed);
        if (c.oddities) {
            AddOddities(fast, c);
            AddOddities(slow, c);
        }
        // Shows that the rooms start equal, so a later difference comes from the steps.
        ASSERT_TRUE(SameRooms(fast, slow));
        for (int tick = 1; tick <= c.ticks; ++tick) {
            MotionStep(fast.Figures, c.width, c.height, c.longZ, 400);
            plain::MotionStep(slow.Figures, c.width, c.height, c.longZ, 400);
            ASSERT_TRUE(SameRooms(fast, slow)) << "seed " << seed << ", tick " << tick;
        }
    }
    // Counted over both seeds. For 4200 figures, more than 2100 exchanges must occur in two ticks
    // each.
    EXPECT_GT(plain::events.Exchanges, c.figures / 2);
    EXPECT_GT(plain::events.Pushes, 0);
}

// Figures come and go between ticks: the step's kept buffers must follow the list.
TEST(MotionStepEquality, FiguresAddedAndRemovedBetweenTicks)
{
    // The ticks field is 0 because the loop below sets its own length.
    const RoomCase c{"Changing", 30, 0, 700, 400, 500, 6.0, false};
    Room fast;
    Room slow;
    Fill(fast, c, 5);
    Fill(slow, c, 5);
    std::minstd_rand random(17);
    for (int tick = 1; tick <= 400; ++tick) {
        if (tick % 7 == 0 && fast.Figures.Count > 2) {
            // Drawn once for both rooms; a draw inside the loop would remove different figures.
            const int position = static_cast<int>(random() % fast.Figures.Count);
            for (Room *room : {&fast, &slow}) {
                room->Figures.Select(position);
                room->Figures.GetCurrent();
                room->Figures.RemoveCurrent();
            }
        }
        if (tick % 11 == 0) {
            const RoomCase one{"One", 1, 0, 700, 400, 500, 6.0, false};
            // The seed changes with the tick, so newcomers differ from each other but match across
            // the rooms. Over 400 ticks, 57 removals and 36 additions take the 30 figures down to
            // 9.
            const unsigned seed = static_cast<unsigned>(100 + tick);
            Fill(fast, one, seed);
            Fill(slow, one, seed);
        }
        MotionStep(fast.Figures, c.width, c.height, c.longZ, 400);
        plain::MotionStep(slow.Figures, c.width, c.height, c.longZ, 400);
        ASSERT_TRUE(SameRooms(fast, slow)) << "tick " << tick;
    }
}

// The per-figure half of the step runs over the tick's threads: with any number of them every
// tick must be the one-thread step's (which the cases above hold to the plain step), in a crowd
// large enough to be split in many parts, and with the oddities that make every pair be tested.
TEST(MotionStepEquality, EveryThreadCountGivesTheOneThreadStep)
{
    const int kept = TickThreads();
    constexpr int counts[] = {1, 2, 3, 8};
    for (const bool oddities : {false, true}) {
        const RoomCase c{"Threads", 300, 100, 700, 400, 500, 6.0, oddities};
        Room rooms[std::size(counts)];
        for (Room &room : rooms) {
            Fill(room, c, 9);
            if (oddities)
                AddOddities(room, c);
        }
        for (int tick = 1; tick <= c.ticks; ++tick) {
            // The one-thread room comes first, so it has already made this tick when the others
            // are compared with it. SameRooms has also walked its list by then, so the other steps
            // must leave their cursor where that walk ends.
            for (std::size_t k = 0; k < std::size(counts); ++k) {
                SetTickThreads(counts[k]);
                MotionStep(rooms[k].Figures, c.width, c.height, c.longZ, 400);
                ASSERT_TRUE(SameRooms(rooms[k], rooms[0]))
                    << counts[k] << " threads, oddities " << oddities << ", tick " << tick;
            }
        }
    }
    SetTickThreads(kept);
}

// The plain step tests every pair, so large rooms run few ticks: 4200 figures make 8817900 pairs a
// tick, while three figures make only 3 and run for 3000 ticks.
INSTANTIATE_TEST_SUITE_P(Rooms, MotionStepEqualityTest,
                         testing::Values(RoomCase{"Few", 3, 3000, 700, 400, 500, 6.0, false},
                                         RoomCase{"Crowded", 60, 600, 700, 400, 500, 6.0, false},
                                         RoomCase{"Shallow", 40, 500, 700, 400, 200, 9.0, false},
                                         RoomCase{"Tall", 40, 500, 700, 1200, 500, 3.0, false},
                                         RoomCase{"Many", 400, 40, 700, 400, 500, 6.0, false},
                                         // more figures than the step keeps a pair matrix for
                                         RoomCase{"Crowd", 4200, 2, 700, 400, 500, 6.0, false},
                                         RoomCase{"Oddities", 30, 300, 700, 400, 500, 6.0, true}),
                         ByName());

} // namespace
