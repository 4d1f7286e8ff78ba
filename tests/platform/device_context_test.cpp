#include "case_names.h"
#include "counted_allocations.h"
#include "overlapping_polygons.h"
#include "parallel/work_crew.h"
#include "platform/device_context.h"
#include "raster/colour.h"

#include <QApplication>
#include <QMessageLogContext>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr QRgb Background = 0xff000000;
const ColourRef Red = PackColour(255, 0, 0);
const ColourRef Blue = PackColour(0, 0, 255);
const ColourRef Green = PackColour(0, 255, 0);

QImage BlackImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Background);
    return image;
}

// The picture as rows of letters: P the pen colour (red), B the brush colour (blue), . untouched,
// ? anything else.
std::vector<std::string> Letters(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            row += c == ToQRgb(Red) ? 'P' : c == ToQRgb(Blue) ? 'B' : c == Background ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Counts Qt's warnings while it lives: drawing that Qt finds undefined, or drawing on a null
// image, warns once per call, and would fill the log frame after frame.
class WarningCounter {
public:
    WarningCounter() : previous(qInstallMessageHandler(&WarningCounter::Count)) { count = 0; }
    ~WarningCounter() { qInstallMessageHandler(previous); }
    WarningCounter(const WarningCounter &) = delete;
    WarningCounter &operator=(const WarningCounter &) = delete;

    static int Warnings() { return count; }

private:
    static void Count(QtMsgType type, const QMessageLogContext &, const QString &)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            ++count;
        }
    }
    static inline int count = 0;
    QtMessageHandler previous;
};

// ---- colour packing -------------------------------------------------------------------------

struct PackCase {
    int red, green, blue;
    ColourRef packed;
};

TEST(ColourTest, PacksTheLowEightBitsOfEachChannelRedLowest)
{
    static_assert(PackColour(1, 2, 3) == 0x030201U);
    const PackCase cases[] = {
        {0, 0, 0, 0x000000U},        {255, 0, 0, 0x0000ffU},     {0, 255, 0, 0x00ff00U},
        {0, 0, 255, 0xff0000U},      {256, 0, 0, 0x000000U},     {-1, 0, 0, 0x0000ffU},
        {0, 257, -2, 0xfe0100U},     {300, 300, 300, 0x2c2c2cU}, {18, 129, 135, 0x878112U},
        {-256, 511, 512, 0x00ff00U},
    };
    for (const PackCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << ", " << c.green << ", " << c.blue);
        const ColourRef packed = PackColour(c.red, c.green, c.blue);
        EXPECT_EQ(packed, c.packed);
        const QRgb rgb = ToQRgb(packed);
        EXPECT_EQ(qRed(rgb), c.red & 0xff);
        EXPECT_EQ(qGreen(rgb), c.green & 0xff);
        EXPECT_EQ(qBlue(rgb), c.blue & 0xff);
        EXPECT_EQ(qAlpha(rgb), 255);
    }
}

// ---- bitmaps --------------------------------------------------------------------------------

TEST(BitmapTest, CompatibleBitmapIsBlackRgb32OfTheGivenSize)
{
    const QImage bitmap = CreateCompatibleBitmap(5, 3);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
    EXPECT_EQ(bitmap.size(), QSize(5, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(bitmap.pixel(x, y), Background);
        }
    }
}

TEST(BitmapTest, EmptyOrNegativeSizesGiveANullBitmapThatDrawingLeavesAlone)
{
    const QSize sizes[] = {{0, 0}, {0, 10}, {10, 0}, {-1, 5}, {5, -1}, {INT_MIN, INT_MIN}};
    const QImage source = RandomImage(4, 4, 1);
    const QPoint points[] = {{0, 0}, {9, 0}, {9, 9}};
    const WarningCounter warnings;
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        QImage bitmap = CreateCompatibleBitmap(size.width(), size.height());
        EXPECT_TRUE(bitmap.isNull());
        DeviceContext dc(bitmap);
        dc.Polygon(points, 3, Red, 1, Blue);
        dc.BitBlt(0, 0, 4, 4, source, 0, 0);
        dc.StretchBlt(0, 0, 8, 8, source, 0, 0, 4, 4);
        EXPECT_TRUE(dc.Target().isNull());
    }
    EXPECT_EQ(WarningCounter::Warnings(), 0);
}

struct ResourceCase {
    int id;
    QSize size;
};

TEST(BitmapTest, LoadsTheRoomPicturesAndNothingForAnUnknownId)
{
    const ResourceCase cases[] = {
        {1002, {250, 200}}, {1003, {250, 100}}, {0, {}}, {999, {}}, {-1002, {}}};
    for (const ResourceCase &c : cases) {
        SCOPED_TRACE(c.id);
        const QImage bitmap = LoadBitmapResource(c.id);
        if (c.size.isEmpty()) {
            EXPECT_TRUE(bitmap.isNull());
            continue;
        }
        ASSERT_FALSE(bitmap.isNull());
        EXPECT_EQ(bitmap.size(), c.size);
        EXPECT_EQ(bitmap.format(), QImage::Format_RGB32);
    }
}

int Luminance(QRgb c)
{
    return qRed(c) * 3 + qGreen(c) * 6 + qBlue(c);
}

// The floor picture is the wall picture's reflection: upside down, half as tall, darker.
TEST(BitmapTest, FloorPictureIsTheWallPictureMirroredSqueezedAndDarkened)
{
    const QImage wall = LoadBitmapResource(1002);
    const QImage floor = LoadBitmapResource(1003);
    ASSERT_EQ(wall.size(), QSize(250, 200));
    ASSERT_EQ(floor.size(), QSize(250, 100));

    long wallLight = 0;
    long floorLight = 0;
    int brighter = 0;
    QPoint firstBrighter;
    for (int y = 0; y < floor.height(); ++y) {
        for (int x = 0; x < floor.width(); ++x) {
            // Row y of the floor shows rows 199 - 2y and 198 - 2y of the wall.
            const QRgb a = wall.pixel(x, 199 - 2 * y);
            const QRgb b = wall.pixel(x, 198 - 2 * y);
            const QRgb f = floor.pixel(x, y);
            if (Luminance(f) > std::max(Luminance(a), Luminance(b)) * 2 / 3 + 10 &&
                brighter++ == 0) {
                firstBrighter = QPoint(x, y);
            }
            floorLight += Luminance(f);
        }
    }
    for (int y = 0; y < wall.height(); ++y) {
        for (int x = 0; x < wall.width(); ++x) {
            wallLight += Luminance(wall.pixel(x, y));
        }
    }
    EXPECT_EQ(brighter, 0) << "too bright, first at " << firstBrighter.x() << ", "
                           << firstBrighter.y();
    EXPECT_LT(floorLight * 2, wallLight * 2 / 3); // half the pixels, and darker
    EXPECT_GT(floorLight * 2, wallLight / 10);    // but still a picture, not black

    // Mirrored, not merely darkened: the floor's rows follow the wall's rows read bottom up.
    auto rowLight = [](const QImage &image, int y) {
        long sum = 0;
        for (int x = 0; x < image.width(); ++x) {
            sum += Luminance(image.pixel(x, y));
        }
        return sum;
    };
    long agree = 0;
    long disagree = 0;
    for (int y = 0; y + 1 < floor.height(); ++y) {
        const long wallStep = rowLight(wall, 197 - 2 * y) - rowLight(wall, 199 - 2 * y);
        const long floorStep = rowLight(floor, y + 1) - rowLight(floor, y);
        if (wallStep == 0 || floorStep == 0) {
            continue;
        }
        ((wallStep > 0) == (floorStep > 0) ? agree : disagree) += 1;
    }
    EXPECT_GT(agree, disagree * 3);
}

// ---- polygons -------------------------------------------------------------------------------

class PolygonTest : public testing::Test {
protected:
    QImage image = BlackImage(14, 12);
};

TEST_F(PolygonTest, FillsTheInsideInTheBrushAndOutlinesEveryEdgePixelInThePen)
{
    {
        DeviceContext dc(image);
        const QPoint points[] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}};
        dc.Polygon(points, 4, Red, 1, Blue);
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

TEST_F(PolygonTest, PenWidthsBelowOneDrawTheOnePixelOutline)
{
    const QPoint points[] = {{1, 1}, {12, 3}, {4, 10}};
    const QPoint wide[] = {{18, 2}, {26, 2}, {26, 9}, {18, 9}};
    QImage reference = BlackImage(14, 12);
    {
        DeviceContext dc(reference);
        dc.Polygon(points, 3, Red, 1, Blue);
    }
    const WarningCounter warnings;
    for (const int width : {0, -1, INT_MIN}) {
        SCOPED_TRACE(width);
        QImage drawn = BlackImage(28, 12);
        DeviceContext dc(drawn);
        dc.Polygon(wide, 4, Red, 5, Blue); // a wide pen first, off to the right
        dc.Polygon(points, 3, Red, width, Blue);
        EXPECT_EQ(Letters(dc.Target().copy(0, 0, 14, 12)), Letters(reference));
    }
    EXPECT_EQ(WarningCounter::Warnings(), 0);
}

TEST_F(PolygonTest, AWiderPenCoversPixelsOnBothSidesOfTheEdge)
{
    image = BlackImage(16, 16);
    {
        DeviceContext dc(image);
        const QPoint points[] = {{3, 3}, {12, 3}, {12, 12}, {3, 12}};
        dc.Polygon(points, 4, Red, 3, Blue);
    }
    const std::vector<std::string> rows = Letters(image);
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
        DeviceContext dc(image);
        const QPoint star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
        dc.Polygon(star, 5, Red, 1, Blue);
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
        const QPointF b = shape[(i + 1) % shape.size()];
        const QPointF ab = b - a;
        const double length2 = QPointF::dotProduct(ab, ab);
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
            DeviceContext dc(drawn);
            dc.Polygon(shape.data(), static_cast<int>(shape.size()), Red, 1, Blue);
        }
        const std::vector<std::string> rows = Letters(drawn);
        for (const QPoint &p : shape) {
            EXPECT_TRUE(PenNear(rows, p)) << "no outline at corner " << p.x() << ", " << p.y();
        }
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                EXPECT_NE(rows[y][x], '?');
                if (rows[y][x] == 'P') {
                    EXPECT_LE(DistanceToOutline(shape, QPointF(x, y)), 1.0)
                        << "stray outline at " << x << ", " << y;
                }
                if (rows[y][x] != 'B') {
                    continue;
                }
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const int nx = x + d.x();
                    const int ny = y + d.y();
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
    const Step steps[] = {
        {Red, 1, Blue},   {Red, 1, Blue},   {Green, 1, Blue}, {Green, 1, Green},
        {Blue, 1, Red},   {Red, 1, Red},    {Red, 3, Red},    {Red, 1, Red},
        {Blue, 1, Green}, {Green, 1, Blue}, {Blue, 1, Green}, {Blue, 1, Green},
    };
    image = BlackImage(12 * 8, 8);
    DeviceContext dc(image);
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i) {
        const Step &s = steps[i];
        const int left = i * 8;
        const QPoint square[] = {{left + 2, 2}, {left + 5, 2}, {left + 5, 5}, {left + 2, 5}};
        dc.Polygon(square, 4, s.pen, s.width, s.brush);
        SCOPED_TRACE(i);
        EXPECT_EQ(dc.Target().pixel(left + 2, 2), ToQRgb(s.pen));
        EXPECT_EQ(dc.Target().pixel(left + 5, 4), ToQRgb(s.pen));
        if (s.width == 1) {
            EXPECT_EQ(dc.Target().pixel(left + 3, 3), ToQRgb(s.brush));
            EXPECT_EQ(dc.Target().pixel(left + 1, 3), Background);
        } else {
            EXPECT_EQ(dc.Target().pixel(left + 1, 3), ToQRgb(s.pen));
        }
    }
}

TEST_F(PolygonTest, ChangingColourFaceByFaceAllocatesNothing)
{
    DeviceContext dc(image);
    const QPoint face[] = {{1, 1}, {12, 3}, {4, 10}};
    dc.Polygon(face, 3, Red, 1, Blue); // first use sets the painter up
    dc.Polygon(face, 3, Blue, 1, Red);
    dc.Polygon(face, 3, Red, 1, Blue);

    allocationCount = 0;
    countAllocations = true;
    for (int i = 0; i < 200; ++i) {
        const ColourRef colour = PackColour(55 + i % 200, 100, 255 - i % 200);
        dc.Polygon(face, 3, colour, 1, colour);
    }
    countAllocations = false;
    EXPECT_EQ(allocationCount.load(), 0);
    EXPECT_EQ(dc.Target().pixel(5, 5), ToQRgb(PackColour(55 + 199, 100, 255 - 199)));
}

TEST_F(PolygonTest, FewerThanOnePointDrawsNothing)
{
    DeviceContext dc(image);
    const QPoint points[] = {{0, 0}, {13, 0}, {13, 11}};
    dc.Polygon(points, 0, Red, 1, Blue);
    dc.Polygon(points, -3, Red, 1, Blue);
    dc.Polygon(nullptr, 3, Red, 1, Blue);
    EXPECT_EQ(Letters(dc.Target()), Letters(BlackImage(14, 12)));
}

TEST_F(PolygonTest, CoordinatesFarOutsideTheImageStillFillWhatIsVisible)
{
    DeviceContext dc(image);
    const QPoint huge[] = {
        {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
    dc.Polygon(huge, 4, Red, 1, Blue);
    EXPECT_EQ(dc.Target().pixel(7, 6), ToQRgb(Blue));
    dc.Polygon(huge, 4, Red, 5, Green);
    EXPECT_EQ(dc.Target().pixel(7, 6), ToQRgb(Green));
}

// ---- held polygons --------------------------------------------------------------------------

// Frame after frame nearest first over the same under, with the polygons moving: each frame is
// the one composed afresh, also after the under changed, something was drawn on the target
// through the context, or a frame went down in the order drawn.
TEST(HeldUnderTest, FrameAfterFrameIsTheFrameComposedAfresh)
{
    QImage under = RandomImage(90, 70, 10);
    QImage target = BlackImage(90, 70);
    DeviceContext dc(target);
    dc.SetOptions({.Order = HeldOrder::NearestFirst});
    const QPoint block[4] = {{5, 5}, {60, 5}, {60, 50}, {5, 50}};
    for (unsigned frame = 0; frame < 12; ++frame) {
        switch (frame) {
        case 4: // the under changes: its cache key with it
            for (int y = 0; y < 35; ++y)
                for (int x = 0; x < 90; ++x)
                    under.setPixel(x, y, 0xff123456);
            break;
        case 6:
            dc.BitBlt(0, 0, 30, 30, RandomImage(30, 30, 11), 0, 0);
            break;
        case 7:
            dc.Polygon(block, 4, Green, 1, Green);
            break;
        case 8:
            dc.StretchBlt(0, 0, 90, 70, RandomImage(9, 7, 12), 0, 0, 9, 7);
            break;
        case 9:
            dc.SetOptions({.Order = HeldOrder::AsDrawn});
            break;
        case 10:
            dc.SetOptions({.Order = HeldOrder::NearestFirst});
            break;
        default:
            break;
        }
        const std::vector<OverlappingPolygon> polygons = Overlapping(8, 90, 70, 20 + frame % 3);
        QImage expected = BlackImage(90, 70);
        {
            DeviceContext fresh(expected);
            fresh.BitBlt(0, 0, 90, 70, under, 0, 0);
            DrawAll(fresh, polygons);
        }
        dc.HoldPolygons();
        DrawAll(dc, polygons);
        dc.DrawHeldOver(under, TickCrew());
        ASSERT_EQ(dc.Target(), expected) << "frame " << frame;
    }
}

// A picture made for a high-density screen carries its device pixel ratio; every operation still
// takes its coordinates in the picture's own pixels, painter's polygons and copies included, and
// the picture keeps its ratio.
TEST(DevicePixelRatioTest, ATargetWithARatioIsDrawnInItsOwnPixels)
{
    const QImage under = RandomImage(90, 70, 13);
    const QImage source = RandomImage(9, 7, 14);
    const auto draw = [&](DeviceContext &dc) {
        const QPoint wide[4] = {{10, 10}, {40, 12}, {35, 30}, {12, 28}};
        dc.Polygon(wide, 4, Red, 3, Blue); // the painter's
        dc.BitBlt(50, 5, 9, 7, source, 0, 0);
        dc.StretchBlt(60, 40, 27, 21, source, 0, 0, 9, 7);
        for (const HeldOrder order : {HeldOrder::AsDrawn, HeldOrder::NearestFirst}) {
            dc.SetOptions({.Order = order});
            dc.HoldPolygons();
            DrawAll(dc, Overlapping(150, 90, 70, 15));
            dc.DrawHeldOver(under, TickCrew());
        }
        dc.SetOptions({.Fill = PolygonFill::Painter});
        DrawAll(dc, Overlapping(20, 90, 70, 16));
    };
    QImage expected = BlackImage(90, 70);
    {
        DeviceContext dc(expected);
        draw(dc);
    }
    for (const qreal ratio : {2.0, 1.25}) {
        QImage target = BlackImage(90, 70);
        target.setDevicePixelRatio(ratio);
        {
            DeviceContext dc(target);
            draw(dc);
        }
        EXPECT_EQ(target, expected) << "ratio " << ratio;
        EXPECT_EQ(target.devicePixelRatio(), ratio);
    }
}

// ---- copies ---------------------------------------------------------------------------------

struct BlitCase {
    const char *name;
    int x, y, w, h, sx, sy;
};

// What a block copy must leave: each destination pixel whose source pixel exists takes it,
// every other pixel stays as it was.
QImage ExpectedBlit(const QImage &before, const QImage &source, const BlitCase &c)
{
    QImage expected = before.copy();
    for (int j = 0; j < c.h; ++j) {
        for (int i = 0; i < c.w; ++i) {
            const QPoint from(c.sx + i, c.sy + j);
            const QPoint to(c.x + i, c.y + j);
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
        const QImage before = target.copy();
        {
            DeviceContext dc(target);
            dc.BitBlt(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
        }
        EXPECT_EQ(target, ExpectedBlit(before, source, c));
    }
}

TEST(BitBltTest, EmptyBlocksAndNullSourcesChangeNothing)
{
    const QImage source = RandomImage(8, 8, 3);
    const BlitCase cases[] = {
        {"zero width", 0, 0, 0, 5, 0, 0},
        {"zero height", 0, 0, 5, 0, 0, 0},
        {"negative width", 4, 4, -3, 2, 0, 0},
        {"negative height", 4, 4, 2, -3, 0, 0},
        {"far beyond int", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    QImage target = RandomImage(8, 8, 4);
    const QImage before = target.copy();
    DeviceContext dc(target);
    for (const BlitCase &c : cases) {
        SCOPED_TRACE(c.name);
        dc.BitBlt(c.x, c.y, c.w, c.h, source, c.sx, c.sy);
        EXPECT_EQ(dc.Target(), before);
    }
    dc.BitBlt(0, 0, 8, 8, QImage(), 0, 0);
    EXPECT_EQ(dc.Target(), before);
}

// A copy replaces what lay under it, even where the source is not opaque.
TEST(BitBltTest, CopiesReplaceRatherThanBlend)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 128));
    source.setPixel(1, 0, qRgba(0, 0, 255, 0));
    QImage target = CreateCompatibleBitmap(4, 2);
    target.fill(qRgb(0, 255, 0));
    DeviceContext dc(target);
    dc.BitBlt(0, 0, 2, 1, source, 0, 0);
    dc.StretchBlt(0, 1, 4, 1, source, 0, 0, 2, 1);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(3, 1)}) {
        EXPECT_EQ(qGreen(dc.Target().pixel(p)), 0) << p.x() << ", " << p.y();
    }
    EXPECT_EQ(dc.Target().pixel(2, 0), qRgb(0, 255, 0));
}

TEST(BitBltTest, OverlappingCopyWithinTheTargetReadsBeforeItWrites)
{
    QImage target = RandomImage(12, 10, 5);
    const QImage before = target.copy();
    {
        DeviceContext dc(target);
        dc.BitBlt(2, 1, 9, 8, dc.Target(), 0, 0); // shift right by 2 and down by 1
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
    QImage target = CreateCompatibleBitmap(6, 6);
    target.fill(qRgb(0, 255, 0));
    {
        DeviceContext dc(target);
        dc.StretchBlt(1, 1, 4, 4, checker, 0, 0, 2, 2);
    }
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            QRgb expected = qRgb(0, 255, 0);
            if (x >= 1 && x <= 4 && y >= 1 && y <= 4) {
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
                source.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xff)); // coordinates as colour
            }
        }
        QImage target = CreateCompatibleBitmap(700, 400);
        {
            DeviceContext dc(target);
            dc.StretchBlt(c.destination.x(), c.destination.y(), c.destination.width(),
                          c.destination.height(), source, 0, 0, source.width(), source.height());
        }
        const QRect d = c.destination;
        int previousY = -1;
        for (int y = 0; y < target.height(); y += 1) {
            int previousX = -1;
            for (int x = 0; x < target.width(); x += 1) {
                const QRgb p = target.pixel(x, y);
                if (!d.contains(x, y)) {
                    if (p != Background) {
                        ADD_FAILURE() << "outside touched at " << x << ", " << y;
                        return;
                    }
                    continue;
                }
                const int sx = qRed(p);
                const int sy = qGreen(p);
                ASSERT_EQ(qBlue(p), (sx * 7 + sy * 3) & 0xff) << "blended at " << x << ", " << y;
                const double nearestX = (x - d.x() + 0.5) * source.width() / d.width();
                const double nearestY = (y - d.y() + 0.5) * source.height() / d.height();
                ASSERT_LE(std::abs(sx + 0.5 - nearestX), 1.0) << x << ", " << y;
                ASSERT_LE(std::abs(sy + 0.5 - nearestY), 1.0) << x << ", " << y;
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
    DeviceContext dc(target);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dc.StretchBlt(c.destination.x(), c.destination.y(), c.destination.width(),
                      c.destination.height(), checker, c.source.x(), c.source.y(), c.source.width(),
                      c.source.height());
        EXPECT_EQ(dc.Target(), before);
    }
    dc.StretchBlt(0, 0, 8, 8, QImage(), 0, 0, 2, 2);
    EXPECT_EQ(dc.Target(), before);
}

TEST(StretchBltTest, HugeDestinationsShowTheSourcePixelUnderTheImage)
{
    const QImage checker = Checker2x2();
    QImage target = CreateCompatibleBitmap(8, 8);
    DeviceContext dc(target);
    // The checker's four quarters meet just above and left of the image: it shows quarter (1, 1).
    dc.StretchBlt(-1000000000, -1000000000, 2000000000, 2000000000, checker, 0, 0, 2, 2);
    EXPECT_EQ(dc.Target().pixel(0, 0), checker.pixel(1, 1));
    EXPECT_EQ(dc.Target().pixel(7, 7), checker.pixel(1, 1));
    dc.StretchBlt(INT_MAX, INT_MAX, INT_MAX, INT_MAX, checker, INT_MAX, 0, INT_MAX, 2);
    EXPECT_EQ(dc.Target().pixel(7, 7), checker.pixel(1, 1));
}

// ---- the target read while its context is open ----------------------------------------------

// Stands in for the room window: shows whatever its back buffer holds at the moment.
class BufferWidget : public QWidget {
public:
    explicit BufferWidget(const QImage &shown) : buffer(shown) { resize(shown.size()); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, buffer); }

private:
    const QImage &buffer;
};

class OpenContextTest : public testing::Test {
protected:
    static QImage Shown(QWidget &widget)
    {
        return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(OpenContextTest, AWidgetShowsWhatWasDrawnSoFarBetweenCalls)
{
    QImage back = CreateCompatibleBitmap(20, 10);
    DeviceContext dc(back);
    BufferWidget widget(back);

    const QPoint left[] = {{1, 1}, {8, 1}, {8, 8}, {1, 8}};
    dc.Polygon(left, 4, Red, 1, Blue);
    QImage shown = Shown(widget);
    EXPECT_EQ(shown.pixel(4, 4), ToQRgb(Blue));
    EXPECT_EQ(shown.pixel(14, 4), Background);

    const QPoint right[] = {{11, 1}, {18, 1}, {18, 8}, {11, 8}};
    dc.Polygon(right, 4, Red, 1, Green);
    const QImage source = RandomImage(3, 3, 2);
    dc.BitBlt(0, 0, 3, 3, source, 0, 0);
    shown = Shown(widget);
    EXPECT_EQ(shown.pixel(4, 4), ToQRgb(Blue));
    EXPECT_EQ(shown.pixel(14, 4), ToQRgb(Green));
    EXPECT_EQ(shown.pixel(11, 1), ToQRgb(Red));
    EXPECT_EQ(shown.pixel(2, 2), source.pixel(2, 2));

    // Drawing onto another image reads the same pixels.
    QImage screen = BlackImage(20, 10);
    QPainter(&screen).drawImage(0, 0, dc.Target());
    EXPECT_EQ(screen, dc.Target());
}

TEST_F(OpenContextTest, ANewContextOnTheSameImageDrawsOnWhatTheLastOneLeft)
{
    QImage back = CreateCompatibleBitmap(40, 10);
    auto square = [](int left) {
        return std::vector<QPoint>{{left, 1}, {left + 7, 1}, {left + 7, 8}, {left, 8}};
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        DeviceContext dc(back);
        // The same colours as the last call of the last context: a new painter must still be
        // given them.
        const int left = 1 + 9 * round;
        dc.Polygon(square(left).data(), 4, Red, 1, Blue);
        EXPECT_EQ(dc.Target().pixel(left + 3, 4), ToQRgb(Blue));
        EXPECT_EQ(dc.Target().pixel(left + 7, 8), ToQRgb(Red));
        for (int earlier = 0; earlier < round; ++earlier) {
            EXPECT_EQ(dc.Target().pixel(1 + 9 * earlier + 3, 4), ToQRgb(Blue));
        }
    }
    BufferWidget widget(back);
    EXPECT_EQ(Shown(widget), back);
}

} // namespace
