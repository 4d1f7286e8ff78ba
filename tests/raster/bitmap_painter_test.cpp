/*
 * Draws on small QImages through BitmapPainter and compares the pixels left behind with letter
 * pictures, hand-picked points or a slow pixel-by-pixel model. Where a test reads the QImage
 * itself, the painter usually sits in an inner block, so it is destroyed before the read; where
 * drawing goes on, the pixels are read through painter.Target() instead. The last group reads the
 * image through a widget while a painter is still open on it. One polygon test also shares the
 * global allocationCount and countAllocations, which it must reset and switch in order around the
 * calls it measures.
 */
#include "case_names.h"
#include "counted_allocations.h"
#include "drawn_pictures.h"
#include "overlapping_polygons.h"
#include "raster/bitmap_painter.h"
#include "raster/colour.h"
#include "raster/raster_options.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// One bitmap drawn on: polygons filled and outlined, block copies exact and stretched.
namespace {

// ---- polygons -------------------------------------------------------------------------------

class PolygonTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no drawing carries over. Tests that need
    // another size assign it before constructing a painter on it.
    QImage image = BlackImage(14, 12);
};

TEST_F(PolygonTest, FillsTheInsideInTheBrushAndOutlinesEveryEdgePixelInThePen)
{
    {
        BitmapPainter painter(image);
        // Both end coordinates are drawn: x from 2 to 9 gives eight pen columns and y from 2 to 7
        // six rows, which leaves a 6 x 4 fill inside.
        const QPoint points[] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}};
        painter.Polygon(points, 4, Red, 1, Blue, PolygonFill::Spans);
    }
    const std::vector<std::string> expected = {
        "..............", //
        "..............", //
        "..PPPPPPPP....", //
        "..PBBBBBBP....", //
        "..PBBBBBBP....", //
        "..PBBBBBBP....", //
        "..PBBBBBBP....", //
        "..PPPPPPPP....", //
        "..............", //
        "..............", //
        "..............", //
        "..............", //
    };
    EXPECT_EQ(Letters(image), expected);
}

TEST_F(PolygonTest, AWiderPenCoversPixelsOnBothSidesOfTheEdge)
{
    image = BlackImage(16, 16);
    {
        BitmapPainter painter(image);
        const QPoint points[] = {{3, 3}, {12, 3}, {12, 12}, {3, 12}};
        painter.Polygon(points, 4, Red, 3, Blue, PolygonFill::Spans);
    }
    const std::vector<std::string> rows = Letters(image);
    // A pen 3 wide is centred on the edge, so the top edge at y = 3 covers rows 2 to 4. Columns 5
    // to 10 are read to stay clear of the side edges.
    for (const int y : {2, 3, 4}) {
        EXPECT_EQ(rows[y].substr(5, 6), "PPPPPP") << "row " << y;
    }
    for (const int x : {2, 3, 4, 11, 12, 13}) {
        EXPECT_EQ(rows[7][x], 'P') << "column " << x;
    }
    EXPECT_EQ(rows[7].substr(6, 4), "BBBB");
    EXPECT_EQ(rows[7][0], '.');
    EXPECT_EQ(rows[7][15], '.');
}

TEST_F(PolygonTest, SelfIntersectingStarLeavesItsCentreEmpty)
{
    image = BlackImage(21, 21);
    {
        BitmapPainter painter(image);
        // The corners are joined in this order, so the edges cross. Going right from (10, 10)
        // meets two edges, near x = 13 and x = 16.3: an even count, hence outside. From the tip
        // point (10, 5) only one is met, near x = 11.5, so it is filled.
        const QPoint star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
        painter.Polygon(star, 5, Red, 1, Blue, PolygonFill::Spans);
    }
    const std::vector<std::string> rows = Letters(image);
    for (const QPoint centre : {QPoint(10, 10), QPoint(9, 11), QPoint(11, 11), QPoint(10, 12)}) {
        EXPECT_EQ(rows[centre.y()][centre.x()], '.') << centre.x() << ", " << centre.y();
    }
    for (const QPoint tip :
         {QPoint(10, 5), QPoint(4, 8), QPoint(16, 8), QPoint(6, 17), QPoint(12, 16)}) {
        EXPECT_EQ(rows[tip.y()][tip.x()], 'B') << tip.x() << ", " << tip.y();
    }
}

// Distance from p to the nearest edge of the closed polygon.
double DistanceToOutline(const std::vector<QPoint> &shape, QPointF p)
{
    double nearest = 1e300;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const QPointF a = shape[i];
        // The remainder joins the last corner back to the first, as the shape does not repeat its
        // first point.
        const QPointF b = shape[(i + 1) % shape.size()];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        // The clamp keeps the closest point on the edge itself. For the edge (2, 2) to (9, 2) and
        // p = (11, 2), 63 / 49 becomes 1, so the distance is 2, measured from the corner. An edge
        // of zero length counts as its start point and avoids dividing by zero.
        const double t =
            length2 == 0.0 ? 0.0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
        const QPointF d = p - (a + t * ab);
        nearest = std::min(nearest, std::sqrt(QPointF::dotProduct(d, d)));
    }
    return nearest;
}

// A pen pixel at p or next to it.
bool PenNear(const std::vector<std::string> &rows, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x() + dx;
            const int y = p.y() + dy;
            // Corners such as (0, 0) lie on the image border, so part of the 3 x 3 block around
            // them is outside the rows and must not be indexed.
            if (y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 &&
                x < static_cast<int>(rows[y].size()) && rows[y][x] == 'P') {
                return true;
            }
        }
    }
    return false;
}

// Whatever the shape, the fill never leaks past the outline, and the outline follows the edges
// all the way to every corner (each pen pixel lies on an edge, to within a pixel).
TEST_F(PolygonTest, OutlineEnclosesTheFillAndFollowsEveryEdge)
{
    const std::vector<std::vector<QPoint>> shapes = {
        {{2, 2}, {9, 2}, {9, 7}, {2, 7}},           // rectangle
        {{1, 1}, {12, 3}, {4, 10}},                 // triangle
        {{0, 0}, {5, 3}, {5, 8}, {0, 11}},          // a side wall of the room
        {{0, 0}, {13, 0}, {9, 3}, {4, 3}},          // the ceiling
        {{1, 10}, {12, 9}, {13, 11}},               // a sliver
        {{6, 1}, {12, 6}, {6, 11}, {1, 6}},         // diamond
        {{2, 2}, {11, 2}, {11, 9}, {6, 5}, {2, 9}}, // notched
    };
    for (const std::vector<QPoint> &shape : shapes) {
        SCOPED_TRACE(testing::Message() << "shape starting " << shape[0].x() << ", " << shape[0].y()
                                        << ", " << shape.size() << " points");
        QImage drawn = BlackImage(14, 12);
        {
            BitmapPainter painter(drawn);
            painter.Polygon(shape.data(), static_cast<int>(shape.size()), Red, 1, Blue,
                            PolygonFill::Spans);
        }
        const std::vector<std::string> rows = Letters(drawn);
        for (const QPoint &p : shape) {
            EXPECT_TRUE(PenNear(rows, p)) << "no outline at corner " << p.x() << ", " << p.y();
        }
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                EXPECT_NE(rows[y][x], '?');
                if (rows[y][x] == 'P') {
                    // Whole pixels can only approximate a slanted edge, so a pen pixel may sit up
                    // to one pixel from the exact line.
                    EXPECT_LE(DistanceToOutline(shape, QPointF(x, y)), 1.0)
                        << "stray outline at " << x << ", " << y;
                }
                if (rows[y][x] != 'B') {
                    continue;
                }
                // Only the four side neighbours count: a fill pixel may touch fill or pen there,
                // but not background. Outline pixels that meet diagonally therefore still close
                // the shape.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const int nx = x + d.x();
                    const int ny = y + d.y();
                    // This has to be an ASSERT: it leaves the test before rows is indexed out of
                    // range below. It also means that a fill pixel on the image border is a
                    // failure, since no outline could lie beyond it.
                    ASSERT_TRUE(nx >= 0 && ny >= 0 && nx < drawn.width() && ny < drawn.height());
                    EXPECT_NE(rows[ny][nx], '.') << "fill leaks at " << x << ", " << y;
                }
            }
        }
    }
}

// Pens and brushes are kept from one call to the next: each polygon must still come out in
// exactly the colours it asked for, across repeats and changes of either or both.
TEST_F(PolygonTest, EveryPolygonGetsItsOwnColoursAcrossChanges)
{
    struct Step {
        ColourRef pen;
        int width;
        ColourRef brush;
    };
    // Neighbouring steps cover a plain repeat, a change of pen only, of brush only, of width only,
    // and of both colours at once. The later steps return to pairs used before, so a kept pen or
    // brush must be matched on colour and width.
    const Step steps[] = {
        {Red, 1, Blue},   {Red, 1, Blue},   {Green, 1, Blue}, {Green, 1, Green},
        {Blue, 1, Red},   {Red, 1, Red},    {Red, 3, Red},    {Red, 1, Red},
        {Blue, 1, Green}, {Green, 1, Blue}, {Blue, 1, Green}, {Blue, 1, Green},
    };
    // One cell of 8 columns per step. The square takes columns 2 to 5 of its cell, and a pen 3
    // wide reaches 1 to 6, so no step draws over the pixels of another.
    image = BlackImage(12 * 8, 8);
    BitmapPainter painter(image);
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Step &s = steps[i];
        const int left = i * 8;
        const QPoint square[] = {{left + 2, 2}, {left + 5, 2}, {left + 5, 5}, {left + 2, 5}};
        painter.Polygon(square, 4, s.pen, s.width, s.brush, PolygonFill::Spans);
        SCOPED_TRACE(i);
        EXPECT_EQ(painter.Target().pixel(left + 2, 2), ToQRgb(s.pen));
        EXPECT_EQ(painter.Target().pixel(left + 5, 4), ToQRgb(s.pen));
        // Column left + 1 is just outside the edge and tells the widths apart: background for a
        // pen of 1, pen colour for a pen of 3. The wide pen covers the whole 4 x 4 square, so
        // there is no brush pixel to check.
        if (s.width == 1) {
            EXPECT_EQ(painter.Target().pixel(left + 3, 3), ToQRgb(s.brush));
            EXPECT_EQ(painter.Target().pixel(left + 1, 3), Background);
        } else {
            EXPECT_EQ(painter.Target().pixel(left + 1, 3), ToQRgb(s.pen));
        }
    }
}

TEST_F(PolygonTest, ChangingColourFaceByFaceAllocatesNothing)
{
    BitmapPainter painter(image);
    const QPoint face[] = {{1, 1}, {12, 3}, {4, 10}};
    painter.Polygon(face, 3, Red, 1, Blue, PolygonFill::Spans); // first use sets the painter up
    painter.Polygon(face, 3, Blue, 1, Red, PolygonFill::Spans);
    painter.Polygon(face, 3, Red, 1, Blue, PolygonFill::Spans);

    // The counter is cleared before counting starts and counting stops before the EXPECT lines, so
    // neither the setup calls above nor GoogleTest's own allocations are included.
    allocationCount = 0;
    countAllocations = true;
    for (int i = 0; i < 200; ++i) {
        // With i below 200 this gives a new colour on every pass: red climbs from 55 to 254 while
        // blue falls from 255 to 56. Pen and brush thus both change each time, and no channel
        // leaves 0 to 255.
        const ColourRef colour = PackColour(55 + i % 200, 100, 255 - i % 200);
        painter.Polygon(face, 3, colour, 1, colour, PolygonFill::Spans);
    }
    countAllocations = false;
    EXPECT_EQ(allocationCount.load(), 0);
    EXPECT_EQ(painter.Target().pixel(5, 5), ToQRgb(PackColour(55 + 199, 100, 255 - 199)));
}

TEST_F(PolygonTest, CoordinatesFarOutsideTheImageStillFillWhatIsVisible)
{
    BitmapPainter painter(image);
    // The sides are 4294967295 long, more than an int can hold, so the distance between two
    // corners cannot be worked out in int.
    const QPoint huge[] = {
        {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    painter.Polygon(huge, 4, Red, 1, Blue, PolygonFill::Spans);
    EXPECT_EQ(painter.Target().pixel(7, 6), ToQRgb(Blue));
    // The changed brush shows that this call drew as well, and that a pen 5 wide stays out of
    // sight at the middle of the image.
    painter.Polygon(huge, 4, Red, 5, Green, PolygonFill::Spans);
    EXPECT_EQ(painter.Target().pixel(7, 6), ToQRgb(Green));
}

// ---- copies ---------------------------------------------------------------------------------

struct BlitCase {
    const char *name;
    // x and y are the destination corner, sx and sy the source corner. The size applies to both
    // and may be zero or negative.
    int x, y, w, h, sx, sy;
};

// What a block copy must leave: each destination pixel whose source pixel exists takes it,
// every other pixel stays as it was.
QImage ExpectedBlit(const QImage &before, const QImage &source, const BlitCase &c)
{
    QImage expected = before.copy();
    // A zero or negative size runs no pass, so the model then returns the image unchanged.
    for (int j = 0; j < c.h; ++j) {
        for (int i = 0; i < c.w; ++i) {
            const QPoint from(c.sx + i, c.sy + j);
            const QPoint to(c.x + i, c.y + j);
            // Skipped source pixels do not shift the rest. With source corner (-3, -2),
            // destination (4, 4) and size 8 x 8, the first pixel copied is source (0, 0), and it
            // lands at (7, 6).
            if (source.rect().contains(from) && expected.rect().contains(to)) {
                expected.setPixel(to, source.pixel(from));
            }
        }
    }
    return expected;
}

TEST(BitBltTest, CopiesExactlyTheBlockThatExists)
{
    const QImage source = RandomImage(20, 16, 7);
    // A block may be cut by the source as well as by the target. The 30 x 25 block at (-4, -3) has
    // only 20 x 16 source pixels, so it ends at column 15 and row 12, and the target's columns 16
    // and 17 and row 13 must stay.
    const BlitCase cases[] = {
        {"inside", 5, 2, 10, 7, 3, 4},
        {"whole", 0, 0, 20, 16, 0, 0},
        {"source off left and top", 4, 4, 8, 8, -3, -2},
        {"source off right and bottom", 1, 1, 10, 10, 15, 12},
        {"destination off every side", -4, -3, 30, 25, 0, 0},
        {"one pixel", 9, 9, 1, 1, 19, 15},
        {"source entirely outside", 0, 0, 5, 5, 40, 0},
    };
    for (const BlitCase &c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = RandomImage(18, 14, 99);
        // A deep copy, taken before the painter changes the target.
        const QImage before = target.copy();
        {
            BitmapPainter painter(target);
            painter.BitBlt(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
        }
        EXPECT_EQ(target, ExpectedBlit(before, source, c));
    }
}

TEST(BitBltTest, EmptyBlocksAndNullSourcesChangeNothing)
{
    const QImage source = RandomImage(8, 8, 3);
    // In the last case x + w is beyond the range of int, so the clipping must not rely on that
    // sum. One target serves all cases, so any stray write also shows in the later ones.
    const BlitCase cases[] = {
        {"zero width", 0, 0, 0, 5, 0, 0},
        {"zero height", 0, 0, 5, 0, 0, 0},
        {"negative width", 4, 4, -3, 2, 0, 0},
        {"negative height", 4, 4, 2, -3, 0, 0},
        {"far beyond int", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    QImage target = RandomImage(8, 8, 4);
    const QImage before = target.copy();
    BitmapPainter painter(target);
    for (const BlitCase &c : cases) {
        SCOPED_TRACE(c.name);
        painter.BitBlt(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
        EXPECT_EQ(painter.Target(), before);
    }
    painter.BitBlt(0, 0, 8, 8, QImage(), 0, 0);
    EXPECT_EQ(painter.Target(), before);
}

// A copy replaces what lay under it, even where the source is not opaque.
TEST(BitBltTest, CopiesReplaceRatherThanBlend)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 128));
    source.setPixel(1, 0, qRgba(0, 0, 255, 0));
    QImage target = BlackImage(4, 2);
    // Green is the witness, since neither source pixel has any. Blending the half-transparent red
    // would leave about 127 of it, and the fully transparent blue all 255.
    target.fill(qRgb(0, 255, 0));
    BitmapPainter painter(target);
    painter.BitBlt(0, 0, 2, 1, source, 0, 0);
    painter.StretchBlt(0, 1, 4, 1, source, 0, 0, 2, 1);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(3, 1)}) {
        EXPECT_EQ(qGreen(painter.Target().pixel(p)), 0) << p.x() << ", " << p.y();
    }
    // The first copy is two pixels wide, so column 2 of row 0 lies just past it and keeps its
    // green.
    EXPECT_EQ(painter.Target().pixel(2, 0), qRgb(0, 255, 0));
}

TEST(BitBltTest, OverlappingCopyWithinTheTargetReadsBeforeItWrites)
{
    QImage target = RandomImage(12, 10, 5);
    const QImage before = target.copy();
    {
        BitmapPainter painter(target);
        // Source and destination are the same pixels. Pixel (0, 0) goes to (2, 1), which is itself
        // the source for (4, 2), so a plain copy from the top left would spread pixels already
        // overwritten.
        painter.BitBlt(2, 1, 9, 8, painter.Target(), 0, 0); // shift right by 2 and down by 1
    }
    EXPECT_EQ(target, ExpectedBlit(before, before, {"shift", 2, 1, 9, 8, 0, 0}));
}

QImage Checker2x2()
{
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(255, 255, 255));
    checker.setPixel(1, 0, qRgb(0, 0, 0));
    checker.setPixel(0, 1, qRgb(0, 0, 0));
    checker.setPixel(1, 1, qRgb(255, 255, 255));
    return checker;
}

TEST(StretchBltTest, DoublesACheckerWithoutBlending)
{
    const QImage checker = Checker2x2();
    QImage target = BlackImage(6, 6);
    target.fill(qRgb(0, 255, 0));
    {
        BitmapPainter painter(target);
        painter.StretchBlt(1, 1, 4, 4, checker, 0, 0, 2, 2);
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            QRgb expected = qRgb(0, 255, 0);
            if (x >= 1 && x <= 4 && y >= 1 && y <= 4) {
                // Each source pixel becomes a 2 x 2 block: target columns 1 and 2 read source
                // column 0, columns 3 and 4 read column 1.
                expected = checker.pixel((x - 1) / 2, (y - 1) / 2);
            }
            EXPECT_EQ(target.pixel(x, y), expected) << x << ", " << y;
        }
    }
}

// The room stretches its 250 x 200 picture over the back wall: every pixel of the wall must
// be one source pixel, taken nearest and in order, and nothing around the wall is touched.
TEST(StretchBltTest, NonIntegerFactorsPickTheNearestSourcePixelInOrder)
{
    struct Case {
        QRect destination;
        QSize source;
    };
    const Case cases[] = {
        {{195, 112, 310, 176}, {250, 200}}, // back wall at 700 x 400
        {{195, 288, 310, 88}, {250, 100}},  // floor picture at 700 x 400
        {{3, 5, 97, 41}, {250, 200}},       // shrunk
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.destination.width() << " x " << c.destination.height());
        QImage source(c.source, QImage::Format_RGB32);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // Width and height stay within 250 and 200, so each coordinate fits in a channel.
                // Pixel (10, 20) becomes red 10, green 20, blue 130, and the checks below work out
                // blue again from the red and green they read.
                source.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xff)); // coordinates as colour
            }
        }
        QImage target = BlackImage(700, 400);
        {
            BitmapPainter painter(target);
            painter.StretchBlt(c.destination.x(), c.destination.y(), c.destination.width(),
                               c.destination.height(), source, 0, 0, source.width(),
                               source.height());
        }
        const QRect d = c.destination;
        // Starting at -1 lets source row 0 pass the first comparison. The column counterpart
        // starts again on each row, as the source columns do.
        int previousY = -1;
        for (int y = 0; y < target.height(); y += 1) {
            int previousX = -1;
            for (int x = 0; x < target.width(); x += 1) {
                const QRgb p = target.pixel(x, y);
                if (!d.contains(x, y)) {
                    if (p != Background) {
                        ADD_FAILURE() << "outside touched at " << x << ", " << y;
                        // One stray pixel ends the test; otherwise up to 280000 pixels could each
                        // report a failure.
                        return;
                    }
                    continue;
                }
                const int sx = qRed(p);
                const int sy = qGreen(p);
                ASSERT_EQ(qBlue(p), (sx * 7 + sy * 3) & 0xff) << "blended at " << x << ", " << y;
                // Maps the centre of the target pixel into the source. On the back wall x = 200
                // gives 5.5 * 250 / 310 = 4.44, which is in source column 4, whose centre is 4.5.
                // The limit of 1.0 below leaves room for rounding to a neighbouring pixel.
                const double nearestX = (x - d.x() + 0.5) * source.width() / d.width();
                const double nearestY = (y - d.y() + 0.5) * source.height() / d.height();
                ASSERT_LE(std::abs(sx + 0.5 - nearestX), 1.0) << x << ", " << y;
                ASSERT_LE(std::abs(sy + 0.5 - nearestY), 1.0) << x << ", " << y;
                // Equal values are allowed because stretching repeats source columns; shrinking
                // skips some.
                ASSERT_GE(sx, previousX);
                previousX = sx;
                if (x == d.x()) {
                    ASSERT_GE(sy, previousY);
                    previousY = sy;
                }
            }
        }
    }
}

TEST(StretchBltTest, EmptyRectanglesAndNullSourcesChangeNothing)
{
    struct Case {
        const char *name;
        QRect destination;
        QRect source;
    };
    // QRect keeps negative sizes as given, so width() hands -4 on to the painter. A negative size
    // counts as empty here, not as a request for a mirrored copy.
    const Case cases[] = {
        {"zero width", {0, 0, 0, 4}, {0, 0, 2, 2}},
        {"zero height", {0, 0, 4, 0}, {0, 0, 2, 2}},
        {"negative size", {4, 4, -4, -4}, {0, 0, 2, 2}},
        {"empty source", {0, 0, 4, 4}, {0, 0, 0, 2}},
        {"negative source", {0, 0, 4, 4}, {2, 2, -2, -2}},
    };
    const QImage checker = Checker2x2();
    QImage target = RandomImage(8, 8, 11);
    const QImage before = target.copy();
    BitmapPainter painter(target);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        painter.StretchBlt(c.destination.x(), c.destination.y(), c.destination.width(),
                           c.destination.height(), checker, c.source.x(), c.source.y(),
                           c.source.width(), c.source.height());
        EXPECT_EQ(painter.Target(), before);
    }
    painter.StretchBlt(0, 0, 8, 8, QImage(), 0, 0, 2, 2);
    EXPECT_EQ(painter.Target(), before);
}

TEST(StretchBltTest, HugeDestinationsShowTheSourcePixelUnderTheImage)
{
    const QImage checker = Checker2x2();
    QImage target = BlackImage(8, 8);
    BitmapPainter painter(target);
    // The checker's four quarters meet just above and left of the image: it shows quarter (1, 1).
    painter.StretchBlt(-1000000000, -1000000000, 2000000000, 2000000000, checker, 0, 0, 2, 2);
    EXPECT_EQ(painter.Target().pixel(0, 0), checker.pixel(1, 1));
    EXPECT_EQ(painter.Target().pixel(7, 7), checker.pixel(1, 1));
    // The destination starts far outside the image, and its far edge does not fit in an int. The
    // pixel from the call above must survive.
    painter.StretchBlt(INT_MAX, INT_MAX, INT_MAX, INT_MAX, checker, INT_MAX, 0, INT_MAX, 2);
    EXPECT_EQ(painter.Target().pixel(7, 7), checker.pixel(1, 1));
}

// ---- the target read while its painter is open ----------------------------------------------

// Stands in for the room window: shows whatever its back buffer holds at the moment.
class BufferWidget : public QWidget {
public:
    explicit BufferWidget(const QImage &shown) : buffer(shown) { resize(shown.size()); }

protected:
    // The temporary QPainter is destroyed at the end of the statement, so painting on the widget
    // has ended before the handler returns.
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, buffer); }

private:
    // Held by reference so that a repaint reads the image as it is then, not as it was at
    // construction. The image must outlive the widget.
    const QImage &buffer;
};

class OpenPainterTest : public testing::Test {
protected:
    static QImage Shown(QWidget &widget)
    {
        // grab() renders the widget through paintEvent without it being shown on a screen. The
        // conversion gives the result a fixed format, whatever the pixmap uses.
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(OpenPainterTest, AWidgetShowsWhatWasDrawnSoFarBetweenCalls)
{
    QImage back = BlackImage(20, 10);
    BitmapPainter painter(back);
    BufferWidget widget(back);

    const QPoint left[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}};
    painter.Polygon(left, 4, Red, 1, Blue, PolygonFill::Spans);
    QImage shown = Shown(widget);
    EXPECT_EQ(shown.pixel(4, 4), ToQRgb(Blue));
    EXPECT_EQ(shown.pixel(14, 4), Background);

    const QPoint right[] = {{11, 1}, {18, 1}, {18, 8}, {11, 8}};
    painter.Polygon(right, 4, Red, 1, Green, PolygonFill::Spans);
    const QImage source = RandomImage(3, 3, 2);
    painter.BitBlt(0, 0, 3, 3, source, 0, 0);
    // The earlier grab is a snapshot, so the widget has to be grabbed again to see the second
    // polygon and the copy.
    shown = Shown(widget);
    EXPECT_EQ(shown.pixel(4, 4), ToQRgb(Blue));
    EXPECT_EQ(shown.pixel(14, 4), ToQRgb(Green));
    EXPECT_EQ(shown.pixel(11, 1), ToQRgb(Red));
    EXPECT_EQ(shown.pixel(2, 2), source.pixel(2, 2));

    // Drawing onto another image reads the same pixels.
    QImage screen = BlackImage(20, 10);
    QPainter(&screen).drawImage(0, 0, painter.Target());
    EXPECT_EQ(screen, painter.Target());
}

TEST_F(OpenPainterTest, ANewPainterOnTheSameImageDrawsOnWhatTheLastOneLeft)
{
    // Four squares of 8 columns start at 1, 10, 19 and 28, one column apart, and the last ends at
    // column 35.
    QImage back = BlackImage(40, 10);
    auto square = [](int left) {
        return std::vector<QPoint>{{left, 1}, {left + 7, 1}, {left + 7, 8}, {left, 8}};
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        BitmapPainter painter(back);
        // The same colours as the last call of the last painter: a new painter must still be
        // given them.
        const int left = 1 + 9 * round;
        // The vector is a temporary that lives until the end of this full expression, so its data
        // stays valid during the call but not after it.
        painter.Polygon(square(left).data(), 4, Red, 1, Blue, PolygonFill::Spans);
        EXPECT_EQ(painter.Target().pixel(left + 3, 4), ToQRgb(Blue));
        EXPECT_EQ(painter.Target().pixel(left + 7, 8), ToQRgb(Red));
        for (int earlier = 0; earlier < round; ++earlier) {
            EXPECT_EQ(painter.Target().pixel(1 + 9 * earlier + 3, 4), ToQRgb(Blue));
        }
    }
    BufferWidget widget(back);
    EXPECT_EQ(Shown(widget), back);
}

} // namespace
