// Values outside the int range on their way to pixels, colours and room sizes: every conversion
// to int must be defined (the sanitizer build aborts on one that is not) and give a sensible
// picture.
#include "dialogs/options_telo.h"
#include "modal_driver.h"
#include "platform/command_ids.h"
#include "platform/device_context.h"
#include "scene/motion_step.h"
#include "view/body_drawing.h"
#include "view/floor_reflections.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QImage>
#include <QLineEdit>
#include <climits>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr QRgb Paper = qRgb(1, 2, 3);
constexpr Rgb PaperColour{1, 2, 3};

// The diamond's slots: top, left, bottom, right corner.
constexpr int Top = 0;
constexpr int Bottom = 2;
constexpr int Right = 3;

QImage Drawn(Telo &body, double scale)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Paper);
    DeviceContext dc(image);
    DrawBody(dc, body, scale);
    return image;
}

struct FarCorner {
    const char *name;
    double x;
};

// The right corner of a diamond about (50, 50) with half-width 20 moves out of every int: the
// face then reaches the picture's right edge along its middle row.
TEST(ExtremePixels, ACornerBeyondTheIntRangeStretchesTheFaceToTheEdge)
{
    const FarCorner corners[] = {{"1e300", 1e300}, {"infinity", Inf}, {"2^31", 2147483648.0}};
    for (const FarCorner &c : corners) {
        SCOPED_TRACE(c.name);
        auto f = MakeDiamond({50, 50, 0}, 20, {200, 30, 10});
        f->GetTelo().View->Get(Right).x = c.x;
        const QImage image = Drawn(f->GetTelo(), 1.0);
        EXPECT_NE(PixelAt(image, 99, 50), PaperColour) << "the face reaches the right edge";
        EXPECT_EQ(PixelAt(image, 99, 10), PaperColour) << "and stays a thin wedge";
        EXPECT_NE(PixelAt(image, 40, 50), PaperColour) << "its near corners are where they were";
    }
}

// A scale so small that every pixel coordinate lies beyond the int range: the points saturate
// to the far corner, outside the picture, and nothing is drawn. Corners that are not numbers
// go to 0 and leave the rest of the face where it was.
TEST(ExtremePixels, PointsOutOfRangeOrNotNumbersAreDrawnDefined)
{
    auto f = MakeDiamond({50, 50, 0}, 20, {200, 30, 10});
    const QImage tiny = Drawn(f->GetTelo(), 1e-300);
    for (const QPoint p : {QPoint(50, 50), QPoint(0, 0), QPoint(99, 99)})
        EXPECT_EQ(PixelAt(tiny, p), PaperColour) << p.x() << ", " << p.y();

    Spisok &view = *f->GetTelo().View;
    view.Get(Top) = {NaN, NaN, 0};
    const QImage nan = Drawn(f->GetTelo(), 1.0);
    EXPECT_NE(PixelAt(nan, 45, 55), PaperColour) << "the lower half, between finite corners";
}

struct MixCase {
    const char *name;
    Rgb colour;
    float weight;
    Rgb mixed;
};

// A weight far outside 0..1 drives each part beyond the int range; the parts saturate and the
// sum is kept within int.
TEST(ExtremeColours, MixingWithAWeightOutOfRangeSaturates)
{
    const float hugeWeight = 1e30f;
    const float infinite = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const MixCase cases[] = {
        {"huge weight", {200, 0, 999}, hugeWeight, {INT_MIN, 0, INT_MIN}},
        {"negative huge weight", {200, 0, 999}, -hugeWeight, {INT_MAX, 0, INT_MAX}},
        {"infinite weight", {200, 0, 999}, infinite, {INT_MIN, 0, INT_MIN}},
        {"weight not a number", {200, 0, 999}, notANumber, {0, 0, 0}},
    };
    for (const MixCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MixColour(c.colour.Red, c.colour.Green, c.colour.Blue, 0, 0, 0, c.weight),
                  c.mixed);
    }
}

struct BrightnessCase {
    const char *name;
    double brightness;
    Rgb sideWall; // each channel's low eight bits
};

// The walls' brightness scales their colours before they are packed; a brightness beyond any
// int saturates the channels, one that is not a number gives 0.
TEST(ExtremeColours, WallsAtABrightnessOutOfRange)
{
    const BrightnessCase cases[] = {
        {"1e300", 1e300, {255, 255, 255}}, // INT_MAX keeps eight bits set
        {"infinity", Inf, {255, 255, 255}},
        {"-1e300", -1e300, {0, 0, 0}}, // INT_MIN has its low eight bits clear
        {"not a number", NaN, {0, 0, 0}},
    };
    for (const BrightnessCase &c : cases) {
        SCOPED_TRACE(c.name);
        TMoveToLineToWindow view;
        view.SetupWindow();
        view.Brightness = c.brightness;
        view.RebuildView(700, 400);
        EXPECT_EQ(PixelAt(view.RoomBitmap, 20, 200), c.sideWall) << "the left wall";
    }
}

// Records the picked body instead of opening its dialog.
class PickRecorder : public TMoveToLineToWindow {
public:
    void EditFigure(Figue *f) override { picked.push_back(f); }
    std::vector<Figue *> picked;
};

struct PickCase {
    const char *name;
    double halfHeight; // of the far body: its radius, beyond every int or not a number
    bool farPicked;
};

// A body whose radius is beyond every int is picked wherever it covers the click; one whose
// size is not a number is never picked, and the body behind it is.
TEST(ExtremePicking, ARadiusOutOfRangeOrNotANumber)
{
    const PickCase cases[] = {
        {"radius 1e300", 1e300, true},
        {"radius 2^31", 2147483648.0, true},
        {"infinite radius", 1e308, true}, // the corners' distance overflows to infinity
        {"radius not a number", NaN, false},
    };
    for (const PickCase &c : cases) {
        SCOPED_TRACE(c.name);
        PickRecorder view;
        view.SetupWindow();
        view.RebuildView(700, 400);
        Figue &behind = AddDiamond(view, {350, 200, 300}, 30, {});
        Figue &odd = AddDiamond(view, {350, 200, 100}, 30, {});
        Spisok &points = *odd.GetTelo().View;
        points.Get(Top).y = 200 - c.halfHeight;
        points.Get(Bottom).y = 200 + c.halfHeight;
        if (c.halfHeight != c.halfHeight) // not a number: the centre is not one either
            points.Get(Top).y = NaN;
        view.EvLButtonDown({350, 200});
        ASSERT_EQ(view.picked.size(), 1u);
        EXPECT_EQ(view.picked[0], c.farPicked ? &odd : &behind);
    }
}

// The size limits divide the room by the body's radius: for a body a millionth of a unit across
// asked to grow by a size beyond what the edit lets a user type, the width's limit is more than
// an int holds. It saturates, and the height's limit then leaves the body a third of the room's
// height.
TEST(ExtremeSizes, ALimitBeyondTheIntRangeSaturates)
{
    TMoveToLineToWindow view;
    view.SetupWindow();
    view.RebuildView(700, 400);
    const double radius = 1.0855e-6; // 700 / radius * 10 / 3 is just above INT_MAX
    Figue &f = AddDiamond(view, {350, 200, 0}, radius, {});
    ModalDriver next(OnDialog<QDialog>([](QDialog &dialog) {
        auto *options = qobject_cast<OptionsTelo *>(&dialog);
        ASSERT_NE(options, nullptr);
        options->SizeEdit->setMaxLength(10); // only the program can put such a text there
        options->SizeEdit->setText(QString::number(INT_MAX));
        Press(dialog, IDOK);
    }));
    view.EditFigure(&f);
    ASSERT_TRUE(next.Ran());
    EXPECT_NEAR(f.Radius(), 400.0 / 3, 1e-3);
    EXPECT_EQ(f.SizeTenths, 10);
}

// A window one pixel wide and four million tall: at its own size its room would be 700 units
// wide and more units tall than an int holds. Drawn at the bound, a pixel by 8192, it is 700 by
// 700 x 8192 units, and a tick, a frame and a click stay defined.
TEST(ExtremeRoom, AWindowTallerThanTheRoomUnitsAnIntHolds)
{
    PickRecorder view;
    view.SetupWindow();
    AddDiamond(view, {350, 200, 100}, 30, {200, 100, 50});
    view.RebuildView(1, 4'000'000);
    EXPECT_EQ(view.Height, 700 * 8192);
    MotionStep(view.Figures, view.Width, view.Height, view.LongZ, view.VanishZ);
    view.ComposeFrame();
    view.EvLButtonDown({0, 0});
    EXPECT_TRUE(view.picked.empty()) << "at 700 units a pixel, nothing is near the top corner";
}

} // namespace
