/*
 * Drives a SpisokObject, which owns figures with the newest at position 0. It keeps a selected
 * position, Current, apart from a cursor on a figure. Select changes just the position, GetCurrent
 * walks there and brings the cursor along, and RemoveCurrent takes the cursor's figure, so a
 * removal needs Select, GetCurrent and RemoveCurrent in that order. SortByDepth fills Order with
 * list positions, farthest first, and SelectByOrder goes through it. The closing test holds the
 * sort against a bubble sort written out here.
 */
#include "body/spisok_object.h"
#include "test_bodies.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A one-vertex figure: its centre is its vertex, so a test sets its depth directly.
std::unique_ptr<Figue> MakeFigure(const std::string &name, double z = 0)
{
    auto fig = std::make_unique<Figue>(testbodies::BuildPoint, name);
    // The depth can be set after construction because Center reads View when it is called.
    fig->Body.View->Get(0).z = z;
    return fig;
}

void SetDepth(Figue *fig, double z)
{
    fig->Body.View->Get(0).z = z;
}

// Every figure by position, read through the list's own selection.
std::vector<Figue *> Positions(SpisokObject &list)
{
    std::vector<Figue *> figures;
    // The walk leaves the selection and the cursor on the last position, so a test that relies on
    // either must set them again afterwards.
    for (int i = 0; i < list.Count; ++i) {
        list.Select(i);
        figures.push_back(list.GetCurrent());
    }
    return figures;
}

// f1, f2, f3 added in that order: positions 0, 1, 2 hold f3, f2, f1.
class ThreeFigures : public ::testing::Test {
protected:
    ThreeFigures()
    {
        for (const char *name : {"f1", "f2", "f3"}) {
            auto fig = MakeFigure(name);
            // Taken before the move, which leaves fig null. These pointers own nothing: the list
            // destroys the figures, or whoever receives them from RemoveCurrent.
            figures.push_back(fig.get());
            list.Add(std::move(fig));
        }
    }
    // n counts from one in order of adding, the reverse of list positions: f(1) is the oldest
    // figure, at position 2.
    Figue *f(int n) const { return figures[static_cast<std::size_t>(n - 1)]; }

    SpisokObject list;
    std::vector<Figue *> figures; // f1, f2, f3
};

TEST(SpisokObjectEmpty, AnswersWithoutAFigure)
{
    SpisokObject list;
    EXPECT_EQ(list.Count, 0);
    EXPECT_EQ(list.Current, 0);
    EXPECT_EQ(list.GetCurrent(), nullptr);
    EXPECT_EQ(list.CursorFigure(), nullptr);
    EXPECT_EQ(list.RemoveCurrent(), nullptr);
    list.Add(nullptr); // nothing to list
    EXPECT_EQ(list.Count, 0);
    list.SortByDepth();
    EXPECT_TRUE(list.Order.empty());
    list.Select(0);
    EXPECT_EQ(list.Current, 0); // 0 <= i <= Count
    // An index outside 0..Count falls back to the last position, Count - 1, which is -1 in an
    // empty list.
    list.Select(3);
    EXPECT_EQ(list.Current, -1);
    list.SelectByOrder(0);
    EXPECT_EQ(list.Current, -1);
    EXPECT_EQ(list.GetCurrent(), nullptr);
}

TEST_F(ThreeFigures, TheNewestFigureComesFirst)
{
    EXPECT_EQ(list.Count, 3);
    EXPECT_EQ(Positions(list), (std::vector<Figue *>{f(3), f(2), f(1)}));
}

// Current is a number, not a hold on a figure. Adding f4 shifts the others up by one, so position
// 2 changes from f1 to f2.
TEST_F(ThreeFigures, AddMovesTheCursorButNotTheSelection)
{
    list.Select(2);
    auto fig = MakeFigure("f4");
    Figue *f4 = fig.get();
    list.Add(std::move(fig));
    EXPECT_EQ(list.Current, 2);
    EXPECT_EQ(list.CursorFigure(), f4);
    EXPECT_EQ(list.GetCurrent(), f(2)); // position 2 is now one figure older
}

TEST_F(ThreeFigures, SelectClampsAndAWalkPastTheEndWrapsToTheNewest)
{
    struct Case {
        int index, current, figure, currentAfterGet;
    };
    // Select accepts 3, the Count, as it stands; GetCurrent then runs off the end, wraps to the
    // newest figure and sets Current to 0. Other indexes out of range become 2, so even -1 leads
    // to the oldest figure, not the newest.
    const Case cases[] = {
        {0, 0, 3, 0}, {1, 1, 2, 1},  {2, 2, 1, 2},   {3, 3, 3, 0}, // Count itself is accepted
        {4, 2, 1, 2}, {-1, 2, 1, 2}, {100, 2, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        list.Select(c.index);
        EXPECT_EQ(list.Current, c.current);
        EXPECT_EQ(list.GetCurrent(), f(c.figure));
        EXPECT_EQ(list.Current, c.currentAfterGet);
        EXPECT_EQ(list.CursorFigure(), f(c.figure));
    }
}

TEST_F(ThreeFigures, SortByDepthPutsTheFarthestFirst)
{
    struct Case {
        double z3, z2, z1; // by position
        std::vector<int> order;
    };
    // Order holds list positions, not figure numbers. Depths 10, 30, 20 at positions 0, 1, 2 give
    // 1, 2, 0.
    const Case cases[] = {
        {10, 30, 20, {1, 2, 0}}, // f2, f1, f3
        {5, 5, 5, {0, 1, 2}},    {1, 2, 3, {2, 1, 0}},
        {3, 2, 1, {0, 1, 2}},    {7, 9, 7, {1, 0, 2}}, // a tie keeps list order: newer first
        {-4, -4, 2, {2, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.z3 << "," << c.z2 << "," << c.z1);
        SetDepth(f(3), c.z3);
        SetDepth(f(2), c.z2);
        SetDepth(f(1), c.z1);
        list.SortByDepth();
        EXPECT_EQ(list.Order, c.order);
    }
}

// The final comparison ends on the last entry of Order, here position 0 with f3. The selection
// made before the sort is lost, so callers must select again.
TEST_F(ThreeFigures, SortLeavesTheSelectionOnTheLastFigureCompared)
{
    SetDepth(f(3), 10);
    SetDepth(f(2), 30);
    SetDepth(f(1), 20);
    list.Select(1);
    list.SortByDepth();
    EXPECT_EQ(list.Current, 0); // Order = 1, 2, 0
    EXPECT_EQ(list.CursorFigure(), f(3));
}

TEST_F(ThreeFigures, SelectByOrderFollowsTheOrderAndClamps)
{
    SetDepth(f(3), 10);
    SetDepth(f(2), 30);
    SetDepth(f(1), 20);
    list.SortByDepth();
    struct Case {
        int pos, current;
    };
    // With Order = 1, 2, 0 the valid positions go through Order. For 3 and -1 the result is 2, the
    // last list position, and not the last entry of Order, which is 0.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{3, 2}, Case{-1, 2}}) {
        list.SelectByOrder(c.pos);
        EXPECT_EQ(list.Current, c.current) << c.pos;
    }
}

TEST_F(ThreeFigures, OrderIsUsableBeforeAnySort)
{
    ASSERT_EQ(list.Order.size(), 3u);
    std::vector<Figue *> seen;
    for (int pos = 0; pos < list.Count; ++pos) {
        list.SelectByOrder(pos);
        seen.push_back(list.GetCurrent());
    }
    // The order before a sort is left open, so both lists are sorted by address and compared as
    // sets.
    std::sort(seen.begin(), seen.end());
    std::vector<Figue *> all = figures;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(seen, all); // every figure once
}

TEST_F(ThreeFigures, RemoveTakesTheCursorsFigureWhateverIsSelected)
{
    list.Select(1);
    ASSERT_EQ(list.GetCurrent(), f(2));
    // No GetCurrent follows, so the cursor stays on f2 and RemoveCurrent takes f2 rather than f1
    // at position 2.
    list.Select(2);
    std::unique_ptr<Figue> removed = list.RemoveCurrent();
    EXPECT_EQ(removed.get(), f(2));
    EXPECT_EQ(removed->Name, "f2"); // handed over alive
    EXPECT_EQ(list.Count, 2);
    EXPECT_EQ(list.Current, 2);           // untouched, though now past the end
    EXPECT_EQ(list.CursorFigure(), f(3)); // back at the head
    EXPECT_EQ(Positions(list), (std::vector<Figue *>{f(3), f(1)}));
}

TEST_F(ThreeFigures, RemovingTheHeadAndTheTail)
{
    list.Select(0);
    list.GetCurrent();
    // The returned pointer is a temporary, so the figure is destroyed when this statement ends;
    // after that f(3) is good only as an address.
    EXPECT_EQ(list.RemoveCurrent().get(), f(3));
    // With the head gone, f1 has moved from position 2 to 1.
    list.Select(1);
    list.GetCurrent();
    EXPECT_EQ(list.RemoveCurrent().get(), f(1));
    EXPECT_EQ(Positions(list), (std::vector<Figue *>{f(2)}));
}

TEST_F(ThreeFigures, RemovingEveryFigureLeavesNoCursor)
{
    for (int left = 3; left > 0; --left) {
        // Position 0 serves every round because the remaining figures move down after each
        // removal.
        list.Select(0);
        ASSERT_NE(list.GetCurrent(), nullptr);
        ASSERT_NE(list.RemoveCurrent(), nullptr);
        EXPECT_EQ(list.Count, left - 1);
    }
    EXPECT_EQ(list.CursorFigure(), nullptr);
    EXPECT_EQ(list.RemoveCurrent(), nullptr);
    EXPECT_EQ(list.GetCurrent(), nullptr);
}

TEST_F(ThreeFigures, RemovalKeepsThePaintingOrderOfTheOthers)
{
    SetDepth(f(3), 10);
    SetDepth(f(2), 30);
    SetDepth(f(1), 20);
    list.SortByDepth(); // f2, f1, f3
    list.Select(1);
    list.GetCurrent();
    list.RemoveCurrent(); // f2; positions are now f3, f1
    // Order was 1, 2, 0. The entry for position 1 goes and the larger 2 drops to 1, which leaves
    // 1, 0 for f1 and f3.
    EXPECT_EQ(list.Order, (std::vector<int>{1, 0}));

    // The new figure takes position 0, so the entries 1, 0 rise to 2, 1 and a 0 is appended. Its
    // depth of 50 would put it first, but Add does not sort; it waits for the next SortByDepth.
    list.Add(MakeFigure("f4", 50)); // positions f4, f3, f1; the new figure painted last
    EXPECT_EQ(list.Order, (std::vector<int>{2, 1, 0}));
}

TEST(SpisokObjectOwnership, TheListDestroysItsFiguresButNotOnesHandedOut)
{
    // Static because a local struct cannot use the function's automatic variables. It keeps its
    // value if the test runs again in the same process, hence the reset below.
    static int destroyed = 0;
    struct Counted : Figue {
        Counted() : Figue(testbodies::BuildPoint, "counted") {}
        ~Counted() override { ++destroyed; }
    };
    destroyed = 0;
    // Declared outside the block so that it outlives the list: three figures die with the list,
    // and the fourth only at reset.
    std::unique_ptr<Figue> kept;
    {
        SpisokObject list;
        for (int i = 0; i < 4; ++i)
            list.Add(std::make_unique<Counted>());
        list.Select(2);
        list.GetCurrent();
        kept = list.RemoveCurrent();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 3);
    kept.reset();
    EXPECT_EQ(destroyed, 4);
}

TEST(SpisokObjectCapacity, HoldsMoreThanAHundredFigures)
{
    SpisokObject list;
    // Figure i has depth i and ends at position 149 - i, so depths already fall along the list and
    // Order must come out as 0, 1, 2 and so on.
    for (int i = 0; i < 150; ++i)
        list.Add(MakeFigure("f", i)); // older figures shallower
    list.SortByDepth();
    ASSERT_EQ(list.Order.size(), 150u);
    for (int pos = 0; pos < 150; ++pos)
        EXPECT_EQ(list.Order[static_cast<std::size_t>(pos)], pos); // newest is deepest
    list.Select(149);
    EXPECT_EQ(list.GetCurrent()->Center().z, 0);
}

// NaN compares false with everything, so a bare > would not give a consistent order. Here NaNs
// come after all numbers and tie among themselves: 10 at position 3, 5 at position 1, then
// positions 0 and 2.
TEST(SpisokObjectNaN, NaNDepthsAreOrderedAsTheNearest)
{
    SpisokObject list;
    const double nan = std::nan("");
    for (double z : {10.0, nan, 5.0, nan}) // positions 0..3 hold the reverse
        list.Add(MakeFigure("f", z));
    list.SortByDepth(); // depths by position: NaN, 5, NaN, 10
    EXPECT_EQ(list.Order, (std::vector<int>{3, 1, 0, 2}));
}

// The order and selection the straightforward bubble sort leaves, through the list's own walk.
struct BubbleResult {
    std::vector<int> order;
    int current;
    // Not owned, and null when the list is empty.
    Figue *cursor;
};

BubbleResult BubbleSortByDepth(SpisokObject &list)
{
    std::vector<int> order(static_cast<std::size_t>(list.Count));
    for (int i = 0; i < list.Count; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Reading a depth moves the list's selection and cursor on purpose: the state left by the last
    // reading is part of the result.
    const auto depthAt = [&list](int position) {
        list.Select(position);
        return list.GetCurrent()->Center().z;
    };
    // The loop ends only after a full pass without an exchange, so with two or more figures the
    // last depth read is that of the final entry in order.
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i < list.Count; ++i) {
            // za must be read before zb, since the later reading decides where the selection
            // stays.
            const double za = depthAt(order[static_cast<std::size_t>(i - 1)]);
            const double zb = depthAt(order[static_cast<std::size_t>(i)]);
            // Strictly greater, so ties keep list order; with >= two equal depths would be
            // exchanged for ever.
            if (zb > za) {
                std::swap(order[static_cast<std::size_t>(i - 1)],
                          order[static_cast<std::size_t>(i)]);
                exchanged = true;
            }
        }
    }
    return {order, list.Current, list.CursorFigure()};
}

TEST(SpisokObjectFastSort, MatchesTheBubbleSortOnRandomDepthsWithTies)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 200; ++round) {
        const int count = static_cast<int>(random() % 40);
        const int spread = 1 + static_cast<int>(random() % 8); // few values: many ties
        SpisokObject list;
        for (int i = 0; i < count; ++i)
            list.Add(MakeFigure("f", static_cast<double>(random() % spread) * 2.5));

        // The check on count avoids a remainder by zero when the list is empty.
        const int start = count > 0 ? static_cast<int>(random() % static_cast<unsigned>(count)) : 0;
        list.Select(start);
        list.GetCurrent();
        const int startCurrent = list.Current;
        Figue *startCursor = list.CursorFigure();

        list.SortByDepth();
        // Saved now because the bubble sort below walks the same list and changes its selection
        // and cursor. It starts from list order, not from list.Order, so the first sort does not
        // influence it.
        const std::vector<int> fastOrder = list.Order;
        const int fastCurrent = list.Current;
        Figue *fastCursor = list.CursorFigure();

        list.Select(start);
        list.GetCurrent();
        const BubbleResult bubble = BubbleSortByDepth(list);

        SCOPED_TRACE(testing::Message() << "round " << round << ", " << count << " figures");
        ASSERT_EQ(fastOrder, bubble.order);
        if (count >= 2) {
            EXPECT_EQ(fastCurrent, bubble.current);
            EXPECT_EQ(fastCursor, bubble.cursor);
        } else { // no comparison: the selection stays
            EXPECT_EQ(fastCurrent, startCurrent);
            EXPECT_EQ(fastCursor, startCursor);
        }
    }
}

} // namespace
