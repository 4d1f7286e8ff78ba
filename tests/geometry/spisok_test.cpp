/*
 * Pins down a list of points with a fixed number of slots, and the two vector helpers Cross and
 * Negate. The fixture's constructor fills three of four slots before each of its tests, so a test
 * can reach a filled slot, an unfilled one and, after one more Add, a full list. Index clamping is
 * checked by comparing addresses, so two slots with equal values cannot pass for each other.
 */
#include "geometry/spisok.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct GetCase {
    int index;
    int slot;
};

class SpisokTest : public ::testing::Test {
protected:
    // Four slots, three filled: slot 3 is the unfilled one.
    SpisokTest() { list.Add(1, 2, 3).Add(4, 5, 6).Add(7, 8, 9); }
    Spisok list{4};
};

TEST_F(SpisokTest, AddFillsSlotsInOrderAndChains)
{
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.Get(0), (Tochka{1, 2, 3}));
    EXPECT_EQ(list.Get(2), (Tochka{7, 8, 9}));
    Spisok &same = list.Add(10, 11, 12);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list.Get(3), (Tochka{10, 11, 12}));
}

TEST_F(SpisokTest, AddOnAFullListChangesNothingAndStillChains)
{
    list.Add(10, 11, 12);
    // Both calls meet a full list: had either been stored, Count would pass 4 or slot 3 would lose
    // {10, 11, 12}.
    Spisok &same = list.Add(99, 99, 99).Add(98, 98, 98);
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(0), (Tochka{1, 2, 3}));
    EXPECT_EQ(list.Get(3), (Tochka{10, 11, 12}));
}

TEST_F(SpisokTest, GetClampsAgainstCapacityNotCount)
{
    list.Add(10, 11, 12);
    const GetCase cases[] = {{-5, 0},
                             {-1, 0},
                             {0, 0},
                             {2, 2},
                             {3, 3},
                             {4, 3},
                             {14, 3},
                             {std::numeric_limits<int>::min(), 0},
                             {std::numeric_limits<int>::max(), 3}};
    for (const GetCase &c : cases)
        EXPECT_EQ(&list.Get(c.index), &list.Get(c.slot)) << "index " << c.index;
}

TEST_F(SpisokTest, GetReachesAnUnfilledSlotBelowCapacity)
{
    EXPECT_EQ(list.Get(3), (Tochka{0, 0, 0}));
    list.Get(3) = {5, 5, 5}; // written through the reference
    EXPECT_EQ(list.Get(3), (Tochka{5, 5, 5}));
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(SpisokTest, CopySlotsCopiesEveryCapacitySlot)
{
    Spisok copy(4);
    // Slot 3 lies past Count, which is 3, so a copy that stopped at the count would miss this
    // value.
    list.Get(3) = {-1, -2, -3};
    copy.CopySlots(list);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(copy.Get(i), list.Get(i)) << "slot " << i;
}

TEST(SpisokEmpty, ANonPositiveCapacityStillHasASlotForGet)
{
    for (int capacity : {0, -3}) {
        Spisok list(capacity);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(&list.Get(0), &list.Get(5));
    }
}

TEST(Tochka, CrossProducts)
{
    struct Case {
        Tochka a, b, expected;
    };
    // Swapping two axes flips the sign, which fixes the handedness. The last case is (2*6 - 3*5,
    // 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{2, 3, 4}, {2, 3, 4}, {0, 0, 0}}, {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Cross(c.a, c.b), c.expected);
}

TEST(Tochka, NegateFlipsEveryComponent)
{
    EXPECT_EQ(Negate({1, -2, 3}), (Tochka{-1, 2, -3}));
}

} // namespace
