#include "case_names.h"
#include "drawn_pictures.h"
#include "overlapping_polygons.h"
#include "parallel/work_crew.h"
#include "platform/device_context.h"
#include "raster/colour.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What the device context adds to the bitmap it draws on: the room pictures, its own rules for
// polygons, and the frames it holds and puts down over whatever else was drawn through it.
namespace {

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
    // Lives across the whole loop, so warnings from creating the bitmap, opening a context on it
    // and each of the three drawing calls are counted.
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
    // A default QSize counts as empty and marks the ids for which a null image is expected.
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

// Brightness in whole numbers with weights 3, 6 and 1, so white gives 255 * 10 = 2550. Sums and
// comparisons then need no floating point.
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
            // A floor pixel may have two thirds of the brighter of its two wall pixels, plus 10,
            // which is one grey level on this scale. The count sits behind &&, so it goes up for
            // pixels that are too bright and is 0 only at the first of them.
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
    // The floor has half the wall's rows, so its sum is doubled before the two are compared.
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
        // One floor row down is two wall rows up: y = 0 compares wall rows 197 and 199, and the
        // last step, y = 98, compares rows 1 and 3.
        const long wallStep = rowLight(wall, 197 - 2 * y) - rowLight(wall, 199 - 2 * y);
        const long floorStep = rowLight(floor, y + 1) - rowLight(floor, y);
        // A step between equally bright rows has no direction, so it votes for neither side.
        if (wallStep == 0 || floorStep == 0) {
            continue;
        }
        ((wallStep > 0) == (floorStep > 0) ? agree : disagree) += 1;
    }
    // A clear majority is asked for and not every step: a floor row stands for two wall rows while
    // one of them is compared here, so a small step may go the other way.
    EXPECT_GT(agree, disagree * 3);
}

// ---- polygons -------------------------------------------------------------------------------

class PolygonTest : public testing::Test {
protected:
    // Tests that need another size assign a new image before they open a context on it.
    QImage image = BlackImage(14, 12);
};

TEST_F(PolygonTest, PenWidthsBelowOneDrawTheOnePixelOutline)
{
    const QPoint points[] = {{1, 1}, {12, 3}, {4, 10}};
    // Lies far enough right that a pen 5 wide around x = 18 stays out of columns 0 to 13, the part
    // compared below.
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
        // The context has just used a pen of width 5 when the narrow polygon comes, so an outline
        // that kept the earlier pen would come out thick.
        dc.Polygon(wide, 4, Red, 5, Blue); // a wide pen first, off to the right
        dc.Polygon(points, 3, Red, width, Blue);
        EXPECT_EQ(Letters(dc.Target().copy(0, 0, 14, 12)), Letters(reference));
    }
    EXPECT_EQ(WarningCounter::Warnings(), 0);
}

TEST_F(PolygonTest, FewerThanOnePointDrawsNothing)
{
    DeviceContext dc(image);
    const QPoint points[] = {{0, 0}, {13, 0}, {13, 11}};
    // A count that is not positive must end the call before any corner is used, and a null array
    // must do so whatever the count says.
    dc.Polygon(points, 0, Red, 1, Blue);
    dc.Polygon(points, -3, Red, 1, Blue);
    dc.Polygon(nullptr, 3, Red, 1, Blue);
    EXPECT_EQ(Letters(dc.Target()), Letters(BlackImage(14, 12)));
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

} // namespace
