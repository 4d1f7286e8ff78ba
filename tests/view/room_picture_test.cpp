// The empty room: its geometry from the window size, and the picture drawn once per rebuild.
#include "platform/device_context.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QColor>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// Four colours that no wall or ceiling in the cases below shares, so a pixel showing one of them
// must come from a picture. A blend of two of them matches none, so a smoothed stretch would show
// up as a failure too.
constexpr QRgb WallTop = qRgb(200, 0, 200);
constexpr QRgb WallBottom = qRgb(0, 200, 200);
constexpr QRgb FloorLeft = qRgb(240, 240, 0);
constexpr QRgb FloorRight = qRgb(0, 240, 0);

bool IsPictureColour(QRgb c)
{
    // The qRgb constants carry full alpha, so forcing it here leaves only red, green and blue to
    // decide the match.
    c |= 0xff000000u;
    return c == WallTop || c == WallBottom || c == FloorLeft || c == FloorRight;
}

struct RoomCase {
    const char *name;
    int cx, cy, longZ;
    double brightness;
    Rgb side, ceiling;
    // In window pixels. The band starts on the row under the wall, with the same left edge and
    // width, and is half as high: 112 + 176 = 288 and 176 / 2 = 88. Depth shrinks both, close to
    // VanishZ / (VanishZ + longZ): 700 * 400 / (400 + 1400) is about 155.6, and the deeper room
    // expects 154.
    QRect wall, floorBand;
};

// GoogleTest finds this by argument-dependent lookup and names the case in a failure instead of
// dumping its bytes.
void PrintTo(const RoomCase &c, std::ostream *os)
{
    *os << c.name;
}

// The colours are a base value times the brightness, cut down rather than rounded: 187 * 0.99 =
// 185.13 gives 185, and 137 * 0.99 = 135.63 gives 135.
const RoomCase roomCases[] = {
    {"defaults",
     700,
     400,
     500,
     0.99,
     {47, 114, 185},
     {18, 129, 135},
     {195, 112, 310, 176},
     {195, 288, 310, 88}},
    {"half_size",
     350,
     200,
     500,
     0.99,
     {47, 114, 185},
     {18, 129, 135},
     {98, 56, 154, 88},
     {98, 144, 154, 44}},
    {"odd_size",
     701,
     401,
     500,
     0.99,
     {47, 114, 185},
     {18, 129, 135},
     {195, 111, 310, 178},
     {195, 289, 310, 89}},
    {"deeper_room",
     700,
     400,
     1400,
     0.99,
     {47, 114, 185},
     {18, 129, 135},
     {273, 156, 154, 88},
     {273, 244, 154, 44}},
    {"shallowest_room",
     700,
     400,
     200,
     0.99,
     {47, 114, 185},
     {18, 129, 135},
     {117, 67, 466, 266},
     {117, 333, 466, 133}},
    // 187 * 1.4 = 261.8 is drawn as 255: the walls stay blue, where the low eight bits made
    // them green.
    {"brightness_140",
     700,
     400,
     500,
     1.4,
     {67, 162, 255},
     {26, 183, 191},
     {195, 112, 310, 176},
     {195, 288, 310, 88}},
    // 187 * 2 = 374, 131 * 2 = 262 and 137 * 2 = 274 are drawn as 255.
    {"brightness_saturates",
     700,
     400,
     500,
     2.0,
     {96, 232, 255},
     {38, 255, 255},
     {195, 112, 310, 176},
     {195, 288, 310, 88}},
};

// Picture-coloured pixels in the one-pixel ring around rect, outside every picture rectangle.
int PictureColoursAround(const QImage &room, QRect rect, std::initializer_list<QRect> pictures)
{
    const QRect ring = rect.adjusted(-1, -1, 1, 1);
    int found = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x) {
            const bool onRing = !rect.contains(x, y);
            const bool inPicture = std::any_of(pictures.begin(), pictures.end(),
                                               [&](QRect r) { return r.contains(x, y); });
            // The bounds check has to come before the pixel is read: in the shallowest room the
            // band runs to row 465 while the image ends at row 399.
            if (onRing && !inPicture && room.rect().contains(x, y) &&
                IsPictureColour(room.pixel(x, y)))
                ++found;
        }
    return found;
}

class RoomPicture : public ::testing::TestWithParam<RoomCase> {
protected:
    // The order matters. The pictures must be in place before RebuildView, which draws them into
    // the room, and LongZ must be set after SetupWindow, which puts it back to 500.
    void SetUp() override
    {
        const RoomCase &c = GetParam();
        view.WallBitmap = TwoTone(250, 200, WallTop, WallBottom, Qt::Horizontal);
        // Split left and right, unlike the wall's, so that both colours stay visible when the
        // window cuts off the lower part of the band.
        view.FloorBitmap = TwoTone(250, 100, FloorLeft, FloorRight, Qt::Vertical);
        view.SetupWindow();
        view.LongZ = c.longZ;
        view.Brightness = c.brightness;
        view.RebuildView(c.cx, c.cy);
    }

    TMoveToLineToWindow view;
};

TEST_P(RoomPicture, WallsCeilingAndFloorInTheirColours)
{
    const RoomCase &c = GetParam();
    const QImage &room = view.RoomBitmap;
    ASSERT_EQ(room.size(), QSize(c.cx, c.cy));
    // The probes scale with the window and keep clear of the pictures. At 700 x 400 they are (50,
    // 200), (650, 200) and (350, 25), while the widest wall starts at column 117 and row 67.
    EXPECT_EQ(PixelAt(room, c.cx / 14, c.cy / 2), c.side) << "left wall";
    EXPECT_EQ(PixelAt(room, c.cx - c.cx / 14, c.cy / 2), c.side) << "right wall";
    EXPECT_EQ(PixelAt(room, c.cx / 2, c.cy / 16), c.ceiling) << "ceiling";
    // At 700 x 400 this is (60, 397), near the bottom edge and left of even the widest band.
    EXPECT_EQ(PixelAt(room, c.cx * 3 / 35, c.cy - 3), Rgb{}) << "floor";
}

// Every pixel of each rectangle shows its picture, the right way up, and no pixel around it does.
TEST_P(RoomPicture, PicturesCoverExactlyTheBackWallAndTheBandBeforeIt)
{
    const RoomCase &c = GetParam();
    const QImage &room = view.RoomBitmap;
    const QRect inside = room.rect();

    struct Picture {
        const char *name;
        QRect rect;
        QRgb first, second;
        bool topBottom;
    };
    const Picture pictures[] = {{"back wall", c.wall, WallTop, WallBottom, true},
                                {"floor band", c.floorBand, FloorLeft, FloorRight, false}};
    for (const Picture &p : pictures) {
        SCOPED_TRACE(p.name);
        // The shallowest room's band covers rows 333 to 465 of a 400-row window, so only the 67
        // rows inside it can be compared.
        const QRect r = p.rect & inside;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb px = room.pixel(x, y);
                ASSERT_TRUE(px == p.first || px == p.second) << "at " << x << ", " << y;
            }
        // Two opposite corners look alike for either direction of split. The third corner tells
        // them apart: bottom left for the wall, top right for the band.
        EXPECT_EQ(room.pixel(r.topLeft()), p.first);
        EXPECT_EQ(room.pixel(r.bottomRight()), p.second);
        EXPECT_EQ(room.pixel(p.topBottom ? r.bottomLeft() : r.topRight()), p.second);

        // Both rectangles are passed because they touch: the row under the wall is the band's
        // first row and rightly holds picture colours.
        EXPECT_EQ(PictureColoursAround(room, p.rect, {c.wall, c.floorBand}), 0)
            << "pixels of a picture around its rectangle";
    }
}

TEST_P(RoomPicture, AFrameWithoutFiguresIsTheEmptyRoom)
{
    view.ComposeFrame();
    EXPECT_EQ(view.BackBitmap, view.RoomBitmap);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoomPicture, ::testing::ValuesIn(roomCases),
                         [](const auto &test) { return std::string(test.param.name); });

TEST(RoomView, StartsWithTheRoomDefaults)
{
    TMoveToLineToWindow view;
    EXPECT_EQ(view.Width, 700);
    EXPECT_EQ(view.LongZ, 500);
    EXPECT_EQ(view.VanishZ, 400);
    EXPECT_EQ(view.Paused, 0);
    EXPECT_EQ(view.Transparency, 0.30000001192092896); // 0.3 held in single precision
    EXPECT_EQ(view.Brightness, 0.99);
    EXPECT_EQ(view.palette().color(QPalette::Window), QColor(30, 30, 30));
    EXPECT_TRUE(view.focusPolicy() & Qt::StrongFocus) << "the pause key must reach the view";
}

// Before the first resize: the room's height from the window's shape, buffers of no size.
TEST(RoomView, SetupWindowTakesTheHeightFromTheWindowShape)
{
    TMoveToLineToWindow view;
    view.resize(350, 200);
    // A depth set beforehand does not survive SetupWindow, which returns it to 500.
    view.LongZ = 900;
    view.SetupWindow();
    // Room units per pixel: 700 / 350 = 2, so 200 pixels of window height make 400 units.
    EXPECT_DOUBLE_EQ(view.Scale, 2.0);
    EXPECT_EQ(view.Height, 400);
    EXPECT_EQ(view.LongZ, 500);
    EXPECT_EQ(view.ClientWidth, 0);
    EXPECT_EQ(view.ClientHeight, 0);
    EXPECT_TRUE(view.BackBitmap.isNull());
    EXPECT_TRUE(view.RoomBitmap.isNull());
    view.ComposeFrame(); // nothing to draw on, and no harm
}

struct SizeCase {
    int cx, cy;
    double scale;
    int height;
};

// Width stays 700 room units; the height follows the window's aspect ratio.
TEST(RoomView, RebuildKeepsTheWidthAndFollowsTheAspectRatio)
{
    // The height is cut to a whole number: 3 x 7 gives 7 * 700 / 3 = 1633.3, hence 1633. A width
    // of 0 gives scale and height 0 instead of a division.
    const SizeCase cases[] = {
        {700, 400, 1.0, 400}, {700, 800, 1.0, 800},    {1400, 400, 0.5, 200},
        {350, 201, 2.0, 402}, {3, 7, 700.0 / 3, 1633}, {0, 300, 0.0, 0},
    };
    // One view goes through all the sizes, so each rebuild must also replace what the previous one
    // left.
    TMoveToLineToWindow view;
    view.SetupWindow();
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cx << " x " << c.cy);
        view.RebuildView(c.cx, c.cy);
        EXPECT_EQ(view.Width, 700);
        EXPECT_DOUBLE_EQ(view.Scale, c.scale);
        EXPECT_EQ(view.Height, c.height);
        EXPECT_EQ(view.ClientWidth, c.cx);
        EXPECT_EQ(view.ClientHeight, c.cy);
        EXPECT_EQ(view.BackBitmap.size(), view.RoomBitmap.size());
    }
}

// A window of no width: no division by zero, no body drawn, and the next size works again.
TEST(RoomView, ZeroWidthDrawsNothingAndRecovers)
{
    TMoveToLineToWindow view;
    view.SetupWindow();
    AddDiamond(view, {350, 200, 0}, 50, {200, 0, 0});
    view.RebuildView(0, 300);
    EXPECT_EQ(view.Scale, 0.0);
    EXPECT_EQ(view.Height, 0);
    view.ComposeFrame();
    view.EvLButtonDown({10, 10}); // Scale 0 puts the click at (0, 0): no body there

    view.RebuildView(700, 400);
    view.ComposeFrame();
    // At scale 1 the body's centre (350, 200) falls on the same pixel. It shows each channel of
    // the body's colour 55 higher, which proves that the body is drawn again after the empty size.
    EXPECT_EQ(PixelAt(view.BackBitmap, 350, 200), (Rgb{255, 55, 55}));
}

// The pictures shipped in the resources, in the sizes the room relies on.
TEST(RoomView, LoadsThePicturesFromTheResources)
{
    TMoveToLineToWindow view;
    if (view.WallBitmap.isNull() || view.FloorBitmap.isNull())
        GTEST_SKIP() << "bitmaps 1002 and 1003 are not in the resources yet";
    EXPECT_EQ(view.WallBitmap.size(), QSize(250, 200));
    EXPECT_EQ(view.FloorBitmap.size(), QSize(250, 100));
    // The splash picture is optional here: its size is checked only if it loaded.
    if (!view.SplashBitmap.isNull()) {
        EXPECT_EQ(view.SplashBitmap.size(), QSize(394, 278));
    }

    view.SetupWindow();
    view.RebuildView(700, 400);
    const QImage &room = view.RoomBitmap;
    // Opposite corners of each rectangle must show the matching corners of its picture. The last
    // pixels are 195 + 310 - 1 = 504, 112 + 176 - 1 = 287 and 288 + 88 - 1 = 375.
    EXPECT_EQ(room.pixel(195, 112), view.WallBitmap.pixel(0, 0));
    EXPECT_EQ(room.pixel(504, 287), view.WallBitmap.pixel(249, 199));
    EXPECT_EQ(room.pixel(195, 288), view.FloorBitmap.pixel(0, 0));
    EXPECT_EQ(room.pixel(504, 375), view.FloorBitmap.pixel(249, 99));
}

} // namespace
