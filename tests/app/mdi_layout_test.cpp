#include "app/mdi_layout.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ColumnsCase {
    std::string Name;
    QRect Area;
    int Count;
    std::vector<QRect> Expected;
};

void PrintTo(const ColumnsCase &c, std::ostream *os)
{
    *os << c.Name;
}

class ColumnRectsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ColumnRectsTest, ColumnsAreFullHeightSideBySide)
{
    EXPECT_EQ(ColumnRects(GetParam().Area, GetParam().Count), GetParam().Expected);
}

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

struct IconsCase {
    std::string Name;
    QRect Area;
    std::vector<QSize> Sizes;
    std::vector<QPoint> Expected;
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
    EXPECT_EQ(IconRowsTop(GetParam().Area, GetParam().Sizes), GetParam().RowsTop);
}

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
