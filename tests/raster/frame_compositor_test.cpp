#include "case_names.h"
#include "counted_allocations.h"
#include "overlapping_polygons.h"
#include "parallel/work_crew.h"
#include "raster/bitmap_painter.h"
#include "raster/colour.h"
#include "raster/frame_compositor.h"
#include "raster/polygon_spans.h"
#include "raster/raster_options.h"

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// A frame's held polygons, put down over the picture under them in either order, must leave the
// picture drawing them in turn over it leaves, frame after frame.
namespace {

// A bitmap with its painter and the compositor over it, as a device context keeps them.
struct Composed {
    explicit Composed(const QImage &start) : image(start) {}

    void Frame(const std::vector<OverlappingPolygon> &polygons, const QImage &under,
               const RasterOptions &options)
    {
        compositor.Hold();
        DrawAll(compositor.Section(0), polygons);
        compositor.DrawOver(under, TickCrew(), options);
    }

    QImage image;
    BitmapPainter painter{image};
    FrameCompositor compositor{painter};
};

// The under copied whole, then every polygon drawn at once, in order.
QImage DrawnInTurn(const QImage &start, const QImage &under,
                   const std::vector<OverlappingPolygon> &polygons,
                   PolygonFill fill = PolygonFill::Spans)
{
    QImage expected = start;
    {
        BitmapPainter painter(expected);
        painter.BitBlt(0, 0, under.width(), under.height(), under, 0, 0);
        for (const OverlappingPolygon &p : polygons)
            painter.Polygon(p.Corners.data(), static_cast<int>(p.Corners.size()), p.Pen,
                            std::max(p.Width, 1), p.Brush, fill);
    }
    return expected;
}

struct HeldCase {
    const char *name;
    int polygons; // few leave the choice to the order drawn, many to nearest first
    HeldOrder order;
    PolygonFill fill;
};

void PrintTo(const HeldCase &c, std::ostream *out)
{
    *out << c.name;
}

class HeldTest : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldTest, HeldPolygonsGoDownAsIfDrawnInTurnOverTheUnder)
{
    const HeldCase &c = GetParam();
    const QImage under = RandomImage(90, 70, 1);
    const std::vector<OverlappingPolygon> polygons = Overlapping(c.polygons, 90, 70, 2);
    const QImage expected = DrawnInTurn(RandomImage(90, 70, 3), under, polygons, c.fill);

    Composed held(RandomImage(90, 70, 3));
    const RasterOptions options{c.fill, c.order};
    for (int frame = 0; frame < 2; ++frame) { // the second reuses what the first left
        held.compositor.Hold();
        EXPECT_TRUE(held.compositor.Holding());
        DrawAll(held.compositor.Section(0), polygons);
        if (frame == 0) {
            EXPECT_EQ(held.image, RandomImage(90, 70, 3)) << "held, not drawn";
        }
        held.compositor.DrawOver(under, TickCrew(), options);
        EXPECT_FALSE(held.compositor.Holding());
        ASSERT_EQ(held.image, expected) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HeldTest,
    testing::Values(HeldCase{"FewChosen", 6, HeldOrder::Chosen, PolygonFill::Spans},
                    HeldCase{"ManyChosen", 150, HeldOrder::Chosen, PolygonFill::Spans},
                    HeldCase{"AsDrawn", 150, HeldOrder::AsDrawn, PolygonFill::Spans},
                    HeldCase{"NearestFirst", 150, HeldOrder::NearestFirst, PolygonFill::Spans},
                    HeldCase{"NearestFirstFew", 4, HeldOrder::NearestFirst, PolygonFill::Spans},
                    HeldCase{"NearestFirstNone", 0, HeldOrder::NearestFirst, PolygonFill::Spans},
                    HeldCase{"PainterNearestFirst", 150, HeldOrder::NearestFirst,
                             PolygonFill::Painter}),
    ByName());

// Polygons far larger than the coverage's tiles, nearest first: what lies under taken tiles is
// left out, and what shows through a pixel left free by the nearer ones, next to tiles' edges
// and the surface's last part tiles, goes down as drawn in turn, over one band and several.
struct TileShowCase {
    const char *name;
    int width;
    int height;
    std::vector<OverlappingPolygon> polygons; // far to near
};

void PrintTo(const TileShowCase &c, std::ostream *out)
{
    *out << c.name;
}

OverlappingPolygon Box(int left, int top, int right, int bottom, ColourRef colour)
{
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour, 1, colour};
}

OverlappingPolygon Slanted(int left, int top, int right, int bottom, ColourRef pen, ColourRef brush)
{
    return {{{left, top + 3}, {right - 5, top}, {right, bottom}, {left + 7, bottom - 2}},
            pen,
            1,
            brush};
}

class TileShowTest : public testing::TestWithParam<TileShowCase> {};

TEST_P(TileShowTest, WhatShowsGoesDownAsDrawnInTurn)
{
    const TileShowCase &c = GetParam();
    const QImage under = RandomImage(c.width, c.height, 40);
    const QImage expected = DrawnInTurn(RandomImage(c.width, c.height, 41), under, c.polygons);
    for (const int threads : {1, 3}) {
        WorkCrew crew(threads);
        Composed held(RandomImage(c.width, c.height, 41));
        for (int frame = 0; frame < 2; ++frame) {
            held.compositor.Hold();
            DrawAll(held.compositor.Section(0), c.polygons);
            held.compositor.DrawOver(under, crew, {PolygonFill::Spans, HeldOrder::NearestFirst});
            ASSERT_EQ(held.image, expected) << threads << " threads, frame " << frame;
        }
    }
}

constexpr ColourRef Far = PackColour(200, 30, 30);
constexpr ColourRef FarPen = PackColour(20, 200, 30);
constexpr ColourRef Near = PackColour(30, 30, 200);

INSTANTIATE_TEST_SUITE_P(
    Tiles, TileShowTest,
    testing::Values(
        TileShowCase{"HiddenWhole",
                     200,
                     120,
                     {Slanted(20, 10, 180, 100, FarPen, Far), Box(-5, -5, 205, 125, Near)}},
        // Two near boxes with one column between them: the far polygon shows there alone.
        TileShowCase{"ThroughAColumn",
                     200,
                     120,
                     {Slanted(20, 10, 180, 100, FarPen, Far), Box(-5, -5, 97, 125, Near),
                      Box(99, -5, 205, 125, Near)}},
        // The near box ends on a tile row's last row and on a tile's last column.
        TileShowCase{"PastTileEdges",
                     200,
                     120,
                     {Slanted(20, 2, 180, 100, FarPen, Far), Box(-5, -5, 62, 70, Near),
                      Box(62, -5, 205, 38, Near)}},
        // 130 x 75: the last tiles are two columns wide and three rows tall; the far polygon
        // shows in the last column and the last row.
        TileShowCase{"InTheLastPartTiles",
                     130,
                     75,
                     {Slanted(60, 30, 135, 80, FarPen, Far), Box(-5, -5, 127, 80, Near),
                      Box(-5, -5, 135, 72, Near)}}),
    ByName());

// Sections go down one after another, each in the order held: a frame split into sections is
// the frame held in one.
TEST(HeldSectionsTest, SectionsGoDownInTurn)
{
    const QImage under = RandomImage(90, 70, 30);
    const std::vector<OverlappingPolygon> polygons = Overlapping(150, 90, 70, 31);
    const QImage expected = DrawnInTurn(RandomImage(90, 70, 32), under, polygons);
    for (const HeldOrder order : {HeldOrder::AsDrawn, HeldOrder::NearestFirst}) {
        Composed held(RandomImage(90, 70, 32));
        held.compositor.Hold(3);
        const std::size_t third = polygons.size() / 3;
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            const OverlappingPolygon &p = polygons[i];
            held.compositor.Section(static_cast<int>(std::min<std::size_t>(i / third, 2)))
                .Polygon(p.Corners.data(), static_cast<int>(p.Corners.size()), p.Pen, p.Width,
                         p.Brush);
        }
        held.compositor.DrawOver(under, TickCrew(), {PolygonFill::Spans, order});
        EXPECT_EQ(held.image, expected) << static_cast<int>(order);
    }
}

// An under that is not a picture of the target's size and format goes down as BitBlt puts it.
TEST(HeldUnderTest, AnUnderOfAnotherSizeOrFormatIsCopiedAsBitBltCopiesIt)
{
    const std::vector<OverlappingPolygon> polygons = Overlapping(150, 90, 70, 4);
    const QImage unders[] = {RandomImage(40, 30, 5), RandomImage(120, 100, 6), QImage(),
                             RandomImage(90, 70, 7).convertToFormat(QImage::Format_ARGB32)};
    QImage black(90, 70, QImage::Format_RGB32);
    black.fill(Qt::black);
    for (const QImage &under : unders) {
        const QImage expected = DrawnInTurn(black, under, polygons);
        Composed held(black);
        held.Frame(polygons, under, {PolygonFill::Spans, HeldOrder::NearestFirst});
        EXPECT_EQ(held.image, expected) << under.width() << " x " << under.height();
    }
}

TEST(HeldUnderTest, FramesAfterTheFirstAllocateNothing)
{
    QImage target(90, 70, QImage::Format_RGB32);
    target.fill(Qt::black);
    std::vector<OverlappingPolygon> polygons = Overlapping(150, 90, 70, 8);
    const PixelRows rows{reinterpret_cast<std::uint32_t *>(target.bits()), 90, 90, 70};
    std::erase_if(polygons,
                  [&](const OverlappingPolygon &p) { // the painter's allocate as they draw
                      const QPoint *corners = p.Corners.data();
                      const int count = static_cast<int>(p.Corners.size());
                      int left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
                      for (int i = 1; i < count; ++i) {
                          left = std::min(left, corners[i].x());
                          right = std::max(right, corners[i].x());
                          top = std::min(top, corners[i].y());
                          bottom = std::max(bottom, corners[i].y());
                      }
                      bool inside = false;
                      return p.Width != 1 || !PolygonSpans::Accepts(rows, corners, count, left, top,
                                                                    right, bottom, inside);
                  });
    ASSERT_GT(polygons.size(), 80U);
    const QImage under = RandomImage(90, 70, 9);
    Composed held(target);
    // Two frames nearest first make both of its coverages.
    for (const HeldOrder order :
         {HeldOrder::NearestFirst, HeldOrder::NearestFirst, HeldOrder::AsDrawn})
        held.Frame(polygons, under, {PolygonFill::Spans, order});
    allocationCount = 0;
    countAllocations = true;
    for (const HeldOrder order : {HeldOrder::NearestFirst, HeldOrder::AsDrawn, HeldOrder::Chosen})
        held.Frame(polygons, under, {PolygonFill::Spans, order});
    countAllocations = false;
    EXPECT_EQ(allocationCount.load(), 0);
}

} // namespace
