// What the command line adds to a room: a picture of the user's on the back wall with its
// reflection on the floor, and the tick-rate readout in the corner.
#include "case_names.h"
#include "pictures/floor_picture.h"
#include "pictures/picture_fit.h"
#include "platform/device_context.h"
#include "view/rate_readout.h"
#include "view/room_settings.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Top = qRgb(200, 0, 200);
constexpr QRgb Bottom = qRgb(0, 200, 200);
const QRect DefaultWall(195, 112, 310, 176); // 700 x 400, the room's defaults
const QRect DefaultFloorBand(195, 288, 310, 88);

QSet<QRgb> Colours(const QImage &image, QRect within)
{
    QSet<QRgb> colours;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// The room's own pictures: the floor picture that ships is the one derived from the wall's.
TEST(HungPicture, TheFloorPictureOfTheRoomsOwnWallIsPicture1003)
{
    TMoveToLineToWindow view;
    const QImage shipped = view.FloorBitmap;
    view.HangPicture(LoadBitmapResource(1002), PictureFit::Stretch);
    ASSERT_FALSE(shipped.isNull());
    EXPECT_EQ(view.FloorBitmap, shipped);
    EXPECT_EQ(view.WallBitmap, LoadBitmapResource(1002));
}

struct PictureSize {
    const char *name;
    QSize size;
};

class HungPictureSizes : public ::testing::TestWithParam<PictureSize> {};

// Whatever its size, the picture covers the back wall exactly, the right way up, and the band in
// front of it shows the reflection derived from it, stretched over the band whole.
TEST_P(HungPictureSizes, CoversTheBackWallAndItsReflectionTheBand)
{
    const QSize size = GetParam().size;
    const QImage picture = TwoTone(size.width(), size.height(), Top, Bottom, Qt::Horizontal);
    const QImage floor = FloorPicture(picture);
    TMoveToLineToWindow view;
    view.SetupWindow();
    view.HangPicture(picture, PictureFit::Stretch);
    view.RebuildView(700, 400);
    const QImage &room = view.RoomBitmap;

    EXPECT_EQ(Colours(room, DefaultWall), (QSet<QRgb>{Top, Bottom}));
    EXPECT_EQ(room.pixel(DefaultWall.topRight()), Top);
    EXPECT_EQ(room.pixel(DefaultWall.bottomLeft()), Bottom);
    for (const QRect &around :
         {DefaultWall.adjusted(-1, -1, 1, 0), DefaultFloorBand.adjusted(-1, 0, 1, 1)})
        for (const QRgb c : {Top, Bottom})
            EXPECT_FALSE(Colours(room, around).subtract(Colours(room, DefaultWall)).contains(c));

    EXPECT_TRUE(Colours(room, DefaultFloorBand).subtract(Colours(floor, floor.rect())).isEmpty())
        << "the band shows only the derived picture's colours";
    // Unsmoothed: each pixel of the band takes the source pixel under its centre.
    const auto source = [&](QPoint band) {
        const QPoint at = band - DefaultFloorBand.topLeft();
        return floor.pixel(static_cast<int>((at.x() + 0.5) * floor.width() / 310),
                           static_cast<int>((at.y() + 0.5) * floor.height() / 88));
    };
    for (const QPoint corner : {DefaultFloorBand.topLeft(), DefaultFloorBand.bottomRight()})
        EXPECT_EQ(room.pixel(corner), source(corner)) << corner.x() << ", " << corner.y();
    EXPECT_NE(floor.pixel(0, 0), floor.pixel(0, floor.height() - 1)) << "upside down";
}

INSTANTIATE_TEST_SUITE_P(Pictures, HungPictureSizes,
                         ::testing::Values(PictureSize{"larger", {640, 480}},
                                           PictureSize{"smaller", {37, 14}},
                                           PictureSize{"other_shape", {1000, 100}}),
                         [](const auto &test) { return std::string(test.param.name); });

// [SECTION] A picture's shape on the wall

constexpr QRgb Red = qRgb(220, 0, 0);
constexpr QRgb Blue = qRgb(0, 0, 220);
constexpr QRgb Green = qRgb(0, 220, 0);
constexpr QRgb Black = qRgb(0, 0, 0);

// Three bands along the picture's longer side: red, blue, green.
QImage Bands(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    const bool wide = size.width() >= size.height();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int third = wide ? x * 3 / size.width() : y * 3 / size.height();
            picture.setPixel(x, y, third == 0 ? Red : third == 1 ? Blue : Green);
        }
    return picture;
}

struct FitCase {
    const char *name;
    QSize picture;
    PictureFit fit;
    // What the wall shows in the middle of its left, right, top and bottom edges.
    QRgb left, right, top, bottom;
};

class PictureFitTest : public ::testing::TestWithParam<FitCase> {};

// A landscape of 6:1 and a portrait of 1:3 on the wall of 310 x 176: covering, the crop keeps
// the middle band only; stretched, every band reaches its edge; fitted, black bars stand where
// the picture is too short for the wall. The floor's band reflects the wall as it is seen.
TEST_P(PictureFitTest, TheWallsEdgesAndTheFloorShowThePictureAsFitted)
{
    const FitCase &c = GetParam();
    const QImage picture = Bands(c.picture);
    TMoveToLineToWindow view;
    view.SetupWindow();
    view.HangPicture(picture, c.fit);
    view.RebuildView(700, 400);
    const QImage &room = view.RoomBitmap;
    const QRect &wall = DefaultWall;
    const int midX = wall.center().x();
    const int midY = wall.center().y();

    EXPECT_EQ(room.pixel(wall.left(), midY), c.left);
    EXPECT_EQ(room.pixel(wall.right(), midY), c.right);
    EXPECT_EQ(room.pixel(midX, wall.top()), c.top);
    EXPECT_EQ(room.pixel(midX, wall.bottom()), c.bottom);
    EXPECT_EQ(room.pixel(midX, midY), Blue);

    // The band: the reflection of the wall's picture as shown, stretched over the band.
    const QImage floor = FloorPicture(FittedPicture(picture, c.fit, wall.size()));
    const QRect &band = DefaultFloorBand;
    for (const QPoint at : {band.topLeft(), QPoint(midX, band.top()), band.topRight(),
                            QPoint(band.left(), band.center().y()), band.bottomRight()}) {
        const QPoint in = at - band.topLeft();
        EXPECT_EQ(room.pixel(at),
                  floor.pixel(static_cast<int>((in.x() + 0.5) * floor.width() / band.width()),
                              static_cast<int>((in.y() + 0.5) * floor.height() / band.height())))
            << at.x() << ", " << at.y();
    }
    // Next to the wall the floor mirrors the wall's bottom edge, darkened.
    const QRgb nearWall = room.pixel(midX, band.top());
    const QRgb wallBottom = room.pixel(midX, wall.bottom());
    EXPECT_EQ(qRed(nearWall) > 0, qRed(wallBottom) > 0);
    EXPECT_EQ(qGreen(nearWall) > 0, qGreen(wallBottom) > 0);
    EXPECT_EQ(qBlue(nearWall) > 0, qBlue(wallBottom) > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fits, PictureFitTest,
    ::testing::Values(
        FitCase{"LandscapeCovers", {600, 100}, PictureFit::Cover, Blue, Blue, Blue, Blue},
        FitCase{"LandscapeStretched", {600, 100}, PictureFit::Stretch, Red, Green, Blue, Blue},
        FitCase{"LandscapeFitted", {600, 100}, PictureFit::Fit, Red, Green, Black, Black},
        FitCase{"PortraitCovers", {100, 300}, PictureFit::Cover, Blue, Blue, Blue, Blue},
        FitCase{"PortraitStretched", {100, 300}, PictureFit::Stretch, Blue, Blue, Red, Green},
        FitCase{"PortraitFitted", {100, 300}, PictureFit::Fit, Black, Black, Red, Green}),
    ByName());

// The crop follows the wall's shape from one size of the window to the next.
TEST(PictureFit, CoverFollowsTheWallsShape)
{
    const QImage picture = Bands({620, 352}); // the shape of the wall of a 700 x 400 room
    TMoveToLineToWindow view;
    view.SetupWindow();
    view.HangPicture(picture, PictureFit::Cover);
    view.RebuildView(700, 400);
    EXPECT_EQ(view.WallBitmap.size(), picture.size()) << "nothing to crop";
    EXPECT_EQ(view.RoomBitmap.pixel(DefaultWall.left(), DefaultWall.center().y()), Red);
    EXPECT_EQ(view.RoomBitmap.pixel(DefaultWall.right(), DefaultWall.center().y()), Green);

    view.RebuildView(700, 2000); // the wall is 310 x 888: only the middle band is left
    EXPECT_EQ(view.WallBitmap.size(), QSize(123, 352));
    EXPECT_EQ(view.RoomBitmap.pixel(DefaultWall.left(), 1000), Blue);
    EXPECT_EQ(view.RoomBitmap.pixel(DefaultWall.right(), 1000), Blue);
}

// The command line's default, for every room it opens.
TEST(PictureFit, RoomsCoverByDefault)
{
    EXPECT_EQ(RoomSettings().Fit, PictureFit::Cover);
}

TEST(RoomSettingsTest, NoneLeaveTheRoomAsItIs)
{
    TMoveToLineToWindow plain;
    TMoveToLineToWindow set;
    ApplyRoomSettings(set, RoomSettings());
    for (TMoveToLineToWindow *view : {&plain, &set}) {
        view->SetupWindow();
        view->RebuildView(700, 400);
        AddDiamond(*view, {350, 200, 100}, 40, {200, 100, 50});
        view->ComposeFrame();
    }
    EXPECT_EQ(set.Readout(), nullptr);
    EXPECT_EQ(set.BackBitmap, plain.BackBitmap);
}

// A clock the test moves by hand.
struct HandClock {
    qint64 now = 1000;
    RateReadout::Clock Clock()
    {
        return [this] { return now; };
    }
};

TEST(RateReadoutTest, MeasuresHalfASecondAtATime)
{
    HandClock clock;
    RateReadout readout(clock.Clock());
    EXPECT_EQ(readout.TicksPerSecond(), std::nullopt) << "nothing counted yet";

    const auto tick = [&](int n, qint64 everyMs) {
        for (int i = 0; i < n; ++i) {
            readout.CountTick();
            clock.now += everyMs;
        }
    };
    tick(40, 10); // 400 ms: not yet half a second
    readout.Label(1, {700, 400});
    EXPECT_EQ(readout.TicksPerSecond(), std::nullopt);
    tick(10, 10); // 50 ticks in 500 ms
    readout.Label(1, {700, 400});
    EXPECT_EQ(readout.TicksPerSecond(), 100.0);
    tick(25, 40); // the next half second at a quarter of the rate
    readout.Label(1, {700, 400});
    EXPECT_EQ(readout.TicksPerSecond(), 25.0);
    clock.now += 600; // a paused room
    readout.Label(1, {700, 400});
    EXPECT_EQ(readout.TicksPerSecond(), 0.0);
}

TEST(RateReadoutTest, TheLabelIsDrawnAgainOnlyWhenItsTextOrSizeChanges)
{
    HandClock clock;
    RateReadout readout(clock.Clock());
    const qint64 first = readout.Label(3, {700, 400}).cacheKey();
    EXPECT_EQ(readout.Label(3, {700, 400}).cacheKey(), first);
    EXPECT_NE(readout.Label(4, {700, 400}).cacheKey(), first) << "another figure count";
    const QImage small = readout.Label(4, {700, 400});
    const QImage large = readout.Label(4, {1400, 1600});
    EXPECT_GT(large.height(), small.height()) << "a larger room, a larger font";
    readout.SetTicksPerSecond(4443.2);
    EXPECT_NE(readout.Label(4, {1400, 1600}).cacheKey(), large.cacheKey());
    const qint64 wide = readout.Label(4, {1400, 1600}).cacheKey();
    EXPECT_NE(readout.Label(4, {120, 1600}).cacheKey(), wide) << "a narrower room";
}

// However narrow or low the room, the label lies inside its margins, in the longest form that
// fits, and a room too small for every form shows none rather than a part of one.
TEST(RateReadoutTest, TheLabelFitsTheRoomInTheLongestFormThatDoes)
{
    const struct {
        QSize client;
        std::optional<double> rate;
        int figures;
        std::optional<RateForm> form; // none: no label at all
    } cases[] = {
        // clang-format off
        {{700, 400},   100.0,        7,  RateForm::Full},
        {{1920, 1080}, 5263.0,       99, RateForm::Full},
        {{700, 400},   1e30,         0,  RateForm::Full},
        {{200, 400},   100.0,        7,  RateForm::Short},
        {{180, 400},   std::nullopt, 1,  RateForm::Short},
        {{120, 400},   100.0,        7,  RateForm::Abbreviated},
        {{110, 400},   5263.0,       99, RateForm::Abbreviated},
        {{60, 400},    100.0,        7,  RateForm::Bare},
        {{60, 400},    5263.0,       99, RateForm::Bare},
        {{40, 30},     100.0,        7,  RateForm::Bare},
        {{700, 12},    100.0,        7,  std::nullopt},
        {{20, 400},    100.0,        7,  std::nullopt},
        {{60, 400},    1e30,         0,  std::nullopt},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2").arg(c.client.width()).arg(c.client.height()).toStdString());
        RateReadout readout([] { return qint64{0}; });
        if (c.rate)
            readout.SetTicksPerSecond(*c.rate);
        const QImage &label = readout.Label(c.figures, c.client);
        if (!c.form) {
            EXPECT_TRUE(label.isNull()) << readout.LabelText().toStdString();
            EXPECT_TRUE(readout.LabelText().isEmpty());
            continue;
        }
        ASSERT_FALSE(label.isNull());
        EXPECT_EQ(readout.LabelText().toStdString(),
                  RateText(c.rate, c.figures, *c.form).toStdString());
        const int margin = RateReadout::Margin(c.client);
        const QRect box(QPoint(margin, margin), label.size());
        EXPECT_TRUE(
            QRect(QPoint(0, 0), c.client).adjusted(margin, margin, -margin, -margin).contains(box))
            << label.width() << " x " << label.height();
    }
}

TEST(RateReadoutTest, TextNamesTheRateAndTheFigures)
{
    const struct {
        std::optional<double> rate;
        int figures;
        RateForm form;
        const char *text;
    } cases[] = {
        {std::nullopt, 1, RateForm::Full, "Тактов в секунду: —   Фигур: 1"},
        {99.6, 13, RateForm::Full, "Тактов в секунду: 100   Фигур: 13"},
        {1e30, 0, RateForm::Full, "Тактов в секунду: 1000000000000000019884624838656   Фигур: 0"},
        {99.6, 13, RateForm::Short, "Тактов/с: 100   Фигур: 13"},
        {std::nullopt, 1, RateForm::Abbreviated, "— т/с · 1 ф."},
        {4443.2, 99, RateForm::Abbreviated, "4443 т/с · 99 ф."},
        {4443.2, 99, RateForm::Bare, "4443/с · 99"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RateText(c.rate, c.figures, c.form).toStdString(), c.text);
}

// The readout goes over the bodies, in the corner, on a dark box; the rest of the frame is the
// frame without it, also after a body has moved from under it; in a narrow room too, where the
// whole label still lies inside the frame.
TEST(RateReadoutTest, DrawnInTheCornerOverTheBodiesAndNowhereElse)
{
    for (const int width : {700, 60}) {
        SCOPED_TRACE(width);
        HandClock clock;
        TMoveToLineToWindow plain;
        TMoveToLineToWindow shown;
        shown.SetShowRate(true, clock.Clock());
        std::vector<Figue *> bodies;
        for (TMoveToLineToWindow *view : {&plain, &shown}) {
            view->SetupWindow();
            view->RebuildView(width, 400);
            bodies.push_back(&AddDiamond(*view, {30, 20, 0}, 40, {200, 100, 50}));
        }
        ASSERT_NE(shown.Readout(), nullptr);
        const QImage label = shown.Readout()->Label(1, {width, 400});
        ASSERT_FALSE(label.isNull());
        const QRect box(4, 4, label.width(), label.height());
        ASSERT_TRUE(QRect(0, 0, width, 400).contains(box));

        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            plain.ComposeFrame();
            shown.ComposeFrame();
            const QImage &a = plain.BackBitmap;
            const QImage &b = shown.BackBitmap;
            EXPECT_EQ(b.copy(box), label);
            EXPECT_EQ(PixelAt(b, box.topLeft()), (Rgb{16, 16, 24})) << "the dark box";
            EXPECT_NE(PixelAt(a, box.topLeft()), (Rgb{16, 16, 24})) << "where the body lies";
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (!box.contains(x, y)) {
                        ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << ", " << y;
                    }
            for (Figue *body : bodies) // off to the room's middle: the corner shows the room again
                for (int i = 0; i < body->GetTelo().View->Capacity(); ++i) {
                    Tochka &p = body->GetTelo().View->Get(i);
                    p.x += 300;
                    p.y += 150;
                }
        }
    }
}

} // namespace
