// A frame: the empty room, every reflection, then every body far to near; and how it is shown.
#include "view/room_view.h"
#include "view_test_support.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Picture colours that no body or reflection below takes.
constexpr QRgb WallColour = qRgb(10, 90, 10);
constexpr QRgb FloorColour = qRgb(90, 10, 90);

void UsePlainPictures(TMoveToLineToWindow &view)
{
    view.WallBitmap = TwoTone(250, 200, WallColour, WallColour, Qt::Horizontal);
    view.FloorBitmap = TwoTone(250, 100, FloorColour, FloorColour, Qt::Horizontal);
}

class Frame : public ::testing::Test {
protected:
    Frame()
    {
        UsePlainPictures(view);
        view.SetupWindow();
        view.RebuildView(700, 400); // Scale 1, Height 400
    }

    TMoveToLineToWindow view;
};

struct ReflectionCase {
    float transparency;
    Rgb reflection;
};

// At depth 450 the floor line is at y = 200 + 0.5 * 200 = 300: the body at y = 250 is mirrored
// to 350 and squeezed to 300 + 50 / 2.12, about 323.6, in the colour mixed toward black.
TEST_F(Frame, AReflectionBelowItsBodyInTheMixedColour)
{
    const ReflectionCase cases[] = {
        {0.3f, {139 + 55, 69 + 55, 34 + 55}}, // (200, 100, 50) mixed to (139, 69, 34)
        {0.0f, {255, 155, 105}},              // the body's own colour
        {1.0f, {55, 55, 55}},                 // black before shading
    };
    AddDiamond(view, {350, 250, 450}, 20, {200, 100, 50});
    for (const ReflectionCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "transparency " << c.transparency);
        view.Transparency = c.transparency;
        view.ComposeFrame();
        const QImage &frame = view.BackBitmap;
        EXPECT_EQ(PixelAt(frame, 350, 250), (Rgb{255, 155, 105})) << "the body";
        EXPECT_EQ(PixelAt(frame, 350, 323), c.reflection) << "its reflection";
        EXPECT_EQ(PixelAt(frame, 350, 336), PixelAt(view.RoomBitmap, 350, 336))
            << "below the squeezed reflection, which ends near y = 333";
        EXPECT_EQ(PixelAt(frame, 350, 312), PixelAt(view.RoomBitmap, 350, 312))
            << "above it, from y = 314";
    }
}

// The floor line is Height / 2 in whole pixels plus the untruncated rest: in a room 401 high,
// at depth 100, yf = 200 + 178.22. The body spans y 350..370, its reflection 382.1..391.5.
TEST_F(Frame, TheFloorLineKeepsItsFraction)
{
    view.RebuildView(700, 401);
    AddDiamond(view, {350, 360, 100}, 10, {200, 100, 50});
    view.ComposeFrame();
    const Rgb reflection{194, 124, 89};
    const struct {
        int y;
        bool reflected;
    } rows[] = {{381, false}, {382, true}, {391, true}, {392, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(::testing::Message() << "row " << row.y);
        EXPECT_EQ(PixelAt(view.BackBitmap, 350, row.y) == reflection, row.reflected);
    }
}

// The reflections borrow the bodies' points and colours; a frame gives every one of them back.
TEST_F(Frame, LeavesEveryBodyAsItWas)
{
    std::vector<Figue *> figures = {
        &AddDiamond(view, {350, 250, 450}, 20, {200, 100, 50}), // its reflection is drawn
        &AddDiamond(view, {100, 100, 0}, 30, {10, 20, 30}),     // its reflection is off-screen
        &AddDiamond(view, {600.25, 333.5, 123.75}, 17.3, {1, 2, 3}),
    };
    struct Snapshot {
        std::vector<Tochka> view;
        Rgb colour;
    };
    auto snapshot = [](Figue &f) {
        Telo &body = f.GetTelo();
        Snapshot s{{}, {body.Red, body.Green, body.Blue}};
        for (int i = 0; i < body.View->Capacity(); ++i)
            s.view.push_back(body.View->Get(i));
        return s;
    };
    std::vector<Snapshot> before;
    for (Figue *f : figures)
        before.push_back(snapshot(*f));

    view.ComposeFrame();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const Snapshot after = snapshot(*figures[i]);
        EXPECT_EQ(after.colour, before[i].colour) << "figure " << i;
        for (std::size_t k = 0; k < after.view.size(); ++k)
            EXPECT_TRUE(after.view[k] == before[i].view[k]) << "figure " << i << " point " << k;
    }
}

// Far to near whatever order the figures were added in: the nearer body covers the farther.
TEST_F(Frame, TheNearerBodyCoversTheFarther)
{
    for (const bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "nearer added first" : "nearer added last");
        TMoveToLineToWindow room;
        UsePlainPictures(room);
        room.SetupWindow();
        room.RebuildView(700, 400);
        auto addNear = [&] { AddDiamond(room, {350, 150, 100}, 30, {0, 0, 200}); };
        auto addFar = [&] { AddDiamond(room, {350, 150, 300}, 60, {200, 0, 0}); };
        if (nearFirst) {
            addNear();
            addFar();
        } else {
            addFar();
            addNear();
        }
        room.ComposeFrame();
        EXPECT_EQ(PixelAt(room.BackBitmap, 350, 150), (Rgb{55, 55, 255})) << "the nearer";
        EXPECT_EQ(PixelAt(room.BackBitmap, 350, 100), (Rgb{255, 55, 55})) << "the farther";
    }
}

// Every reflection is drawn before any body: a farther body covers a nearer body's reflection.
TEST_F(Frame, EveryReflectionLiesUnderEveryBody)
{
    // Near body at depth 300: floor line 333.3, reflection centred near y = 349.
    AddDiamond(view, {350, 300, 300}, 20, {0, 0, 200});
    // Far body at depth 450, drawn right where that reflection lies.
    AddDiamond(view, {350, 349, 450}, 12, {200, 0, 0});
    view.ComposeFrame();
    EXPECT_EQ(PixelAt(view.BackBitmap, 350, 349), (Rgb{255, 55, 55})) << "the farther body";
    EXPECT_EQ(PixelAt(view.BackBitmap, 335, 349), (Rgb{55, 55, 139 + 55}))
        << "the nearer body's reflection around it";
}

// On the screen: a shown window, driven as the timer and the window system drive it.
class OnScreen : public ::testing::Test {
protected:
    OnScreen()
    {
        UsePlainPictures(view);
        view.SetupWindow();
        view.resize(700, 400);
        body = &AddDiamond(view, {350, 200, 0}, 40, {200, 0, 0});
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        Settle();
    }

    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }

    Rgb Shown(int x, int y)
    {
        return PixelAt(view.screen()->grabWindow(view.winId()).toImage(), x, y);
    }

    CountingView view;
    Figue *body = nullptr;
};

TEST_F(OnScreen, ATickComposesOneFrameAndShowsItAtOnce)
{
    view.composed = 0;
    body->GetTelo().Red = 0;
    body->GetTelo().Green = 200;
    view.Paint();
    EXPECT_EQ(view.composed, 1);
    EXPECT_EQ(Shown(350, 200), (Rgb{55, 255, 55}));
    Settle();
    EXPECT_EQ(view.composed, 1) << "no second frame for the same tick";
}

// A paused room repainted by the window system (say, after a dialog closed) shows its present
// state, without any motion.
TEST_F(OnScreen, ARepaintFromTheWindowSystemComposesAFrame)
{
    view.composed = 0;
    body->GetTelo().Blue = 200;
    const Tochka centre = body->Center();
    view.update();
    Settle();
    EXPECT_EQ(view.composed, 1);
    EXPECT_EQ(Shown(350, 200), (Rgb{255, 55, 255}));
    EXPECT_TRUE(body->Center() == centre);
}

// After a resize the splash picture is shown over the whole window until a frame replaces it,
// and that frame follows by itself. A missing picture leaves the background colour.
TEST_F(OnScreen, AResizeShowsTheSplashThenAFrame)
{
    const struct {
        const char *name;
        QImage splash;
        Rgb shown;
    } cases[] = {{"splash",
                  TwoTone(394, 278, qRgb(250, 0, 250), qRgb(250, 0, 250), Qt::Vertical),
                  {250, 0, 250}},
                 {"no splash", QImage(), {30, 30, 30}}};
    int width = 600;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view.SplashBitmap = c.splash;
        view.resize(width, 300);
        view.repaint();
        for (const QPoint p : {QPoint(0, 0), QPoint(width / 2, 150), QPoint(width - 1, 299)})
            EXPECT_EQ(Shown(p.x(), p.y()), c.shown);

        view.composed = 0;
        Settle();
        EXPECT_GE(view.composed, 1);
        const int bodyY = 200 * width / 700; // room units to pixels
        EXPECT_EQ(Shown(width / 2, bodyY), (Rgb{255, 55, 55})) << "the body, in the frame";
        EXPECT_EQ(Shown(width / 14, 150), (Rgb{47, 114, 185})) << "the left wall";
        width -= 100;
    }
}

} // namespace
