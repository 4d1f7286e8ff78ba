/*
 * Checks the arithmetic that places windows in columns, in a cascade and as icons along the
 * bottom, on plain QRect, QSize and QPoint values with no window on screen. Tables of named cases
 * pin exact results: a parameterised test passes the inputs of one case to the function and
 * compares the whole answer, order included. Two loops then sweep areas and counts for general
 * rules, such as no window on another. The cascade is tested from two sides, CascadeRects giving
 * the whole list at once and NextCascadePosition one place from the place before.
 */
#include "app/mdi_layout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ColumnsCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so GoogleTest
    // needs it unique within the suite and made of letters, digits or underscores.
    std::string Name;
    QRect Area;
    int Count;
    std::vector<QRect> Expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the case type; without it a failing case would be printed as raw bytes.
void PrintTo(const ColumnsCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ColumnRectsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ColumnRectsTest, ColumnsAreFullHeightSideBySide)
{
    EXPECT_EQ(ColumnRects(GetParam().Area, GetParam().Count), GetParam().Expected);
}

// Widths are whole pixels, rounded down, and the last column takes the remainder: 1000 / 3 gives
// 333 and 333, then 1000 - 666 = 334. With 2 pixels for 3 windows the share is 0, so the last
// column has both pixels. A count of zero or below gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnRectsTest,
    ::testing::Values(
        ColumnsCase{"None", QRect(0, 0, 900, 600), 0, {}},
        ColumnsCase{"Negative", QRect(0, 0, 900, 600), -1, {}},
        ColumnsCase{"OneTakesAll", QRect(0, 0, 900, 600), 1, {QRect(0, 0, 900, 600)}},
        ColumnsCase{"ThreeEven",
                    QRect(0, 0, 900, 600),
                    3,
                    {QRect(0, 0, 300, 600), QRect(300, 0, 300, 600), QRect(600, 0, 300, 600)}},
        ColumnsCase{"LastTakesTheRest",
                    QRect(0, 0, 1000, 500),
                    3,
                    {QRect(0, 0, 333, 500), QRect(333, 0, 333, 500), QRect(666, 0, 334, 500)}},
        ColumnsCase{"OffsetArea",
                    QRect(10, 20, 200, 100),
                    2,
                    {QRect(10, 20, 100, 100), QRect(110, 20, 100, 100)}},
        // more windows than pixels: every window still gets a column of the full height
        ColumnsCase{"Narrow",
                    QRect(0, 0, 2, 50),
                    3,
                    {QRect(0, 0, 0, 50), QRect(0, 0, 0, 50), QRect(0, 0, 2, 50)}}),
    [](const ::testing::TestParamInfo<ColumnsCase> &c) { return c.param.Name; });

struct CascadeCase {
    std::string Name;
    QRect Area;
    int Count;
    // The step from one window to the next, both across and down, in pixels. With 0 there is no
    // step, and the windows share one place at full size.
    int TitleBarHeight;
    std::vector<QRect> Expected;
};

void PrintTo(const CascadeCase &c, std::ostream *os)
{
    *os << c.Name;
}

class CascadeRectsTest : public ::testing::TestWithParam<CascadeCase> {};

TEST_P(CascadeRectsTest, WindowsStepDownToTheBottomRight)
{
    EXPECT_EQ(CascadeRects(GetParam().Area, GetParam().Count, GetParam().TitleBarHeight),
              GetParam().Expected);
}

// Every window has the area's size less the steps of the longest run. Three windows with a title
// bar of 24 take 2 * 24 = 48 off 900 x 600, leaving 852 x 552. In 100 x 60 with 10, half the
// height is 30, so 3 steps fit and the size is 70 x 30; the next run starts at 10 / 3 = 3. In 30 x
// 20 with 24 not one step fits into the 10 pixels to spare, so both windows fill the area.
INSTANTIATE_TEST_SUITE_P(
    Cases, CascadeRectsTest,
    ::testing::Values(
        CascadeCase{"None", QRect(0, 0, 900, 600), 0, 24, {}},
        CascadeCase{"Negative", QRect(0, 0, 900, 600), -2, 24, {}},
        CascadeCase{"OneTakesAll", QRect(0, 0, 900, 600), 1, 24, {QRect(0, 0, 900, 600)}},
        CascadeCase{"Three",
                    QRect(0, 0, 900, 600),
                    3,
                    24,
                    {QRect(0, 0, 852, 552), QRect(24, 24, 852, 552), QRect(48, 48, 852, 552)}},
        CascadeCase{"OffsetArea",
                    QRect(10, 20, 200, 100),
                    2,
                    10,
                    {QRect(10, 20, 190, 90), QRect(20, 30, 190, 90)}},
        // four steps fit before a window would be less than half the height: the fifth
        // starts a new run at the top, a third of a title bar right of the first
        CascadeCase{"NextRunAThirdOfATitleBarRight",
                    QRect(0, 0, 100, 60),
                    6,
                    10,
                    {QRect(0, 0, 70, 30), QRect(10, 10, 70, 30), QRect(20, 20, 70, 30),
                     QRect(30, 30, 70, 30), QRect(3, 0, 70, 30), QRect(13, 10, 70, 30)}},
        // odd sizes: the half that a window keeps is rounded up
        CascadeCase{"OddArea",
                    QRect(0, 0, 81, 41),
                    4,
                    10,
                    {QRect(0, 0, 61, 21), QRect(10, 10, 61, 21), QRect(20, 20, 61, 21),
                     QRect(3, 0, 61, 21)}},
        // the runs move right along the top until none fits there, then down the left edge;
        // when every run has been used the next window starts again at the top left
        CascadeCase{"EveryRunThenTheTopLeft",
                    QRect(0, 0, 30, 30),
                    9,
                    10,
                    {QRect(0, 0, 20, 20), QRect(10, 10, 20, 20), QRect(3, 0, 20, 20),
                     QRect(6, 0, 20, 20), QRect(9, 0, 20, 20), QRect(0, 3, 20, 20),
                     QRect(0, 6, 20, 20), QRect(0, 9, 20, 20), QRect(0, 0, 20, 20)}},
        CascadeCase{"SmallerThanAStep",
                    QRect(0, 0, 30, 20),
                    2,
                    24,
                    {QRect(0, 0, 30, 20), QRect(0, 0, 30, 20)}},
        CascadeCase{"NoTitleBar",
                    QRect(5, 5, 300, 200),
                    2,
                    0,
                    {QRect(5, 5, 300, 200), QRect(5, 5, 300, 200)}}),
    [](const ::testing::TestParamInfo<CascadeCase> &c) { return c.param.Name; });

// For any number of windows: one size, at least half the area, all inside it, each one title
// bar on from the one before, a new run only where the next step would leave the area, and
// that run starting on the top or the left edge; no two windows on each other.
TEST(CascadeRects, EveryCountKeepsHalfTheAreaInsideAndNoWindowOnAnother)
{
    // The last area has an offset and odd sides, so a slip in the origin or in the rounding shows
    // up.
    for (const QRect &area :
         {QRect(0, 0, 900, 600), QRect(0, 0, 1600, 1000), QRect(7, 3, 641, 479)}) {
        for (int count = 1; count <= 120; ++count) {
            const std::vector<QRect> rects = CascadeRects(area, count, 24);
            // An ASSERT, not an EXPECT: front() below is undefined on an empty list, so the test
            // has to stop here if the count is wrong.
            ASSERT_EQ(rects.size(), static_cast<std::size_t>(count));
            EXPECT_EQ(rects.front().topLeft(), area.topLeft());
            const QSize size = rects.front().size();
            // Doubling the window's side avoids a rounded half: for a width of 641, 321 passes
            // with 642 while 320 fails with 640.
            EXPECT_GE(size.width() * 2, area.width()) << count;
            EXPECT_GE(size.height() * 2, area.height()) << count;
            // With one size for all, two windows cover each other exactly when their top left
            // corners match; emplace then returns false in second. The set starts empty for each
            // count.
            std::set<std::pair<int, int>> places;
            for (std::size_t i = 0; i < rects.size(); ++i) {
                EXPECT_EQ(rects[i].size(), size) << count << " " << i;
                EXPECT_TRUE(area.contains(rects[i])) << count << " " << i;
                EXPECT_TRUE(places.emplace(rects[i].x(), rects[i].y()).second)
                    << count << " " << i << " lies on another";
                if (i == 0)
                    continue;
                // The expected place comes from the actual window before, not from the index, so
                // the check need not know how long a run is. In 900 x 600 the half-height rule
                // allows at most 12 steps, 288 of the 300 spare pixels, so a run has at most 13
                // windows.
                const QRect stepped = rects[i - 1].translated(24, 24);
                if (area.contains(stepped))
                    EXPECT_EQ(rects[i], stepped) << count << " " << i;
                else
                    EXPECT_TRUE(rects[i].top() == area.top() || rects[i].left() == area.left())
                        << count << " " << i;
            }
        }
    }
}

struct NextCase {
    std::string Name;
    QRect Area;
    QSize Size;
    // The top left corner of the window placed before. It is the only history the function gets,
    // so the run that window belongs to has to follow from this point.
    QPoint Previous;
    QPoint Expected;
};

void PrintTo(const NextCase &c, std::ostream *os)
{
    *os << c.Name;
}

class NextCascadePositionTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextCascadePositionTest, OneTitleBarOnOrBackToTheTopLeft)
{
    const NextCase &c = GetParam();
    EXPECT_EQ(NextCascadePosition(c.Area, c.Size, c.Previous, 24), c.Expected);
}

// 900 x 600 less 675 x 450 leaves 225 across and 150 down, so 144 is the last step down that fits.
// A run's start lies back along the diagonal: (152, 144) leads to (8, 0), so the next run is at 8
// + 24 / 3 = 16; (120, 144) leads to (0, 24) on the left edge, so the next is (0, 32). In 500 x
// 900 with 400 x 300, 76 + 24 = 100 just fits and 77 + 24 = 101 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextCascadePositionTest,
    ::testing::Values(NextCase{"Step", QRect(0, 0, 900, 600), QSize(675, 450), QPoint(0, 0),
                               QPoint(24, 24)},
                      NextCase{"LastThatFits", QRect(0, 0, 900, 600), QSize(675, 450),
                               QPoint(120, 120), QPoint(144, 144)},
                      // a new run, a third of a title bar right of the one before
                      NextCase{"PastTheBottom", QRect(0, 0, 900, 600), QSize(675, 450),
                               QPoint(144, 144), QPoint(8, 0)},
                      NextCase{"PastTheBottomOfTheSecondRun", QRect(0, 0, 900, 600),
                               QSize(675, 450), QPoint(152, 144), QPoint(16, 0)},
                      NextCase{"PastTheRight", QRect(0, 0, 500, 900), QSize(400, 300),
                               QPoint(77, 0), QPoint(85, 0)},
                      // no room further right: the runs go on down the left edge
                      NextCase{"PastTheRightOfTheLastOnTheTop", QRect(0, 0, 500, 900),
                               QSize(400, 300), QPoint(95, 0), QPoint(0, 8)},
                      NextCase{"DownTheLeftEdge", QRect(0, 0, 900, 600), QSize(675, 450),
                               QPoint(120, 144), QPoint(0, 32)},
                      NextCase{"AfterTheLastRun", QRect(0, 0, 500, 900), QSize(400, 300),
                               QPoint(0, 600), QPoint(0, 0)},
                      NextCase{"UpToTheRight", QRect(0, 0, 500, 900), QSize(400, 300),
                               QPoint(76, 0), QPoint(100, 24)},
                      NextCase{"OffsetArea", QRect(10, 20, 500, 400), QSize(400, 300),
                               QPoint(10, 20), QPoint(34, 44)},
                      NextCase{"PreviousOutside", QRect(10, 20, 500, 400), QSize(400, 300),
                               QPoint(-100, -100), QPoint(10, 20)},
                      NextCase{"LargerThanTheArea", QRect(0, 0, 300, 200), QSize(400, 300),
                               QPoint(0, 0), QPoint(0, 0)}),
    [](const ::testing::TestParamInfo<NextCase> &c) { return c.param.Name; });

// Rooms opened one after another in the client area of a frame at three quarters of a
// 1920 x 1080 or a 1280 x 1024 screen, or maximised on one, each at three quarters of the area:
// every one wholly inside, and none on another, up to 120 rooms.
TEST(NextCascadePosition, ManyRoomsOpenedLieApartInsideTheArea)
{
    for (const QSize &areaSize :
         {QSize(1440, 785), QSize(960, 743), QSize(1920, 1030), QSize(1280, 975)}) {
        for (const int titleBar : {22, 24, 30}) {
            const QRect area(QPoint(0, 0), areaSize);
            // Evaluated left to right: times 3 first, then divided by 4 with rounding, so a height
            // of 785 gives 2355 / 4 = 589. Written as (3 / 4) the factor would be the integer 0.
            const QSize size = areaSize * 3 / 4;
            std::set<std::pair<int, int>> places;
            QPoint place = area.topLeft();
            for (int room = 1; room <= 120; ++room) {
                SCOPED_TRACE(::testing::Message()
                             << areaSize.width() << "x" << areaSize.height() << ", title bar "
                             << titleBar << ", room " << room);
                EXPECT_TRUE(area.contains(QRect(place, size)));
                EXPECT_TRUE(places.emplace(place.x(), place.y()).second) << "on another room";
                // Each answer is the next input, as when rooms are opened one by one, so an error
                // in one place carries on into the later ones.
                place = NextCascadePosition(area, size, place, titleBar);
            }
        }
    }
}

struct IconsCase {
    std::string Name;
    QRect Area;
    std::vector<QSize> Sizes;
    std::vector<QPoint> Expected;
    // The y coordinate at which the highest row begins. Without icons it is the area's y plus its
    // height, 400 here, one more than QRect::bottom() would give.
    int RowsTop;
};

void PrintTo(const IconsCase &c, std::ostream *os)
{
    *os << c.Name;
}

class IconPositionsTest : public ::testing::TestWithParam<IconsCase> {};

TEST_P(IconPositionsTest, IconsLineUpAlongTheBottom)
{
    EXPECT_EQ(IconPositions(GetParam().Area, GetParam().Sizes), GetParam().Expected);
    // Takes the same input as the line above, so the two functions are held to one layout: where
    // there are icons, RowsTop is the smallest y among the expected positions.
    EXPECT_EQ(IconRowsTop(GetParam().Area, GetParam().Sizes), GetParam().RowsTop);
}

// Rows fill from the left and stack upwards, and icons stand on their row's bottom line. Heights
// 20 and 40 in a row ending at 400 give tops of 380 and 360; the taller one puts the next row's
// bottom at 360, so an icon 20 high starts at 340. Two widths of 160 fill 320 without wrapping,
// and an icon wider than the area gets a row of its own at the left edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconPositionsTest,
    ::testing::Values(
        IconsCase{"None", QRect(0, 0, 500, 400), {}, {}, 400},
        IconsCase{"OneRow",
                  QRect(0, 0, 500, 400),
                  {QSize(160, 30), QSize(160, 30)},
                  {QPoint(0, 370), QPoint(160, 370)},
                  370},
        IconsCase{"ExactFit",
                  QRect(0, 0, 320, 400),
                  {QSize(160, 30), QSize(160, 30)},
                  {QPoint(0, 370), QPoint(160, 370)},
                  370},
        IconsCase{"WrapsToARowAbove",
                  QRect(0, 0, 400, 400),
                  {QSize(160, 30), QSize(160, 30), QSize(160, 30)},
                  {QPoint(0, 370), QPoint(160, 370), QPoint(0, 340)},
                  340},
        IconsCase{"TallestIconSetsTheRow",
                  QRect(0, 0, 300, 400),
                  {QSize(150, 20), QSize(150, 40), QSize(150, 20)},
                  {QPoint(0, 380), QPoint(150, 360), QPoint(0, 340)},
                  340},
        IconsCase{"WiderThanTheArea",
                  QRect(0, 0, 100, 400),
                  {QSize(160, 30), QSize(160, 30)},
                  {QPoint(0, 370), QPoint(0, 340)},
                  340},
        IconsCase{"OffsetArea", QRect(50, 10, 400, 300), {QSize(100, 25)}, {QPoint(50, 285)}, 285}),
    [](const ::testing::TestParamInfo<IconsCase> &c) { return c.param.Name; });

} // namespace
