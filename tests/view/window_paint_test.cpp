// How a tick's frame reaches the window when the window changes between ticks: resized,
// covered by another document window, hidden, minimised or without area; and that a room out
// of sight composes no frames until it comes back.
#include "view/pause_mark.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QRgb CoverColour = qRgb(0, 200, 200);

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

QImage ShownOf(QWidget &widget)
{
    QWidget &top = *widget.window();
    const QPoint at = widget.mapTo(&top, QPoint(0, 0));
    return top.screen()
        ->grabWindow(top.winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels of the window that differ from its back buffer.
int DifferingPixels(TMoveToLineToWindow &view)
{
    const QImage shown = ShownOf(view);
    int differing = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x)
            differing += PixelAt(shown, x, y) == PixelAt(view.BackBitmap, x, y) ? 0 : 1;
    return differing;
}

class WindowPaint : public ::testing::Test {
protected:
    WindowPaint()
    {
        view.SetupWindow();
        view.resize(700, 400);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        Settle(); // past the splash
    }

    TMoveToLineToWindow view;
};

// A tick after the window grew reaches its new corners: a body there is on the screen.
TEST_F(WindowPaint, ATickAfterAResizeShowsTheWholeWindow)
{
    for (const QSize size :
         {QSize(700, 400), QSize(1000, 600), QSize(300, 200), QSize(1000, 600)}) {
        SCOPED_TRACE(size.width());
        view.resize(size);
        Settle();
        const Rgb colour{0, static_cast<int>(size.height() / 4), 200};
        AddDiamond(view, {690, 0.95 * view.Height, 0}, 10, colour);
        view.Paint();
        EXPECT_EQ(DifferingPixels(view), 0);
    }
}

// A room hidden, minimised or without area between ticks goes on ticking without drawing,
// and shows the frame of its tick again once it is back.
TEST_F(WindowPaint, ATickOfARoomAwayFromTheScreenAndBack)
{
    const struct {
        const char *name;
        std::function<void(QWidget &)> away;
        std::function<void(QWidget &)> back;
    } cases[] = {
        {"hidden", [](QWidget &w) { w.hide(); }, [](QWidget &w) { w.show(); }},
        {"minimised", [](QWidget &w) { w.showMinimized(); }, [](QWidget &w) { w.showNormal(); }},
        {"0 x 0", [](QWidget &w) { w.resize(0, 0); }, [](QWidget &w) { w.resize(700, 400); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.away(view);
        Settle();
        view.Paint();
        view.Paint();
        c.back(view);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        Settle();
        AddDiamond(view, {350, 200, 0}, 30, {200, 100, 0});
        view.Paint();
        EXPECT_EQ(DifferingPixels(view), 0);
    }
}

// As a document window partly under another: a tick draws only the part not covered, and
// the part uncovered later is repainted with the frame.
TEST(WindowPaintInMdi, ATickLeavesTheCoveringWindowAlone)
{
    QMdiArea area;
    area.resize(1000, 700);
    auto *view = new TMoveToLineToWindow;
    view->SetupWindow();
    QMdiSubWindow *document = area.addSubWindow(view);
    document->setGeometry(0, 0, 700, 450);
    auto *cover = new QWidget;
    cover->setAutoFillBackground(true);
    QPalette palette = cover->palette();
    palette.setColor(QPalette::Window, QColor(CoverColour));
    cover->setPalette(palette);
    QMdiSubWindow *coverWindow = area.addSubWindow(cover);
    coverWindow->setGeometry(350, 200, 400, 400);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    Settle();

    AddDiamond(*view, {600, 350, 0}, 40, {200, 0, 0}); // under the cover
    view->Paint();
    const QPoint covered = coverWindow->mapTo(&area, cover->geometry().center());
    const QImage screen = area.screen()->grabWindow(area.winId()).toImage();
    EXPECT_EQ(PixelAt(screen, covered), (Rgb{0, 200, 200}));

    coverWindow->move(720, 0);
    Settle();
    EXPECT_EQ(DifferingPixels(*view), 0);
}

// Three rooms side by side in an area. Out of sight (under the maximised room, its document
// window minimised, the main window minimised) a room's ticks compose nothing; back in sight it
// shows the frame of its figures as they are then, and its ticks compose again.
TEST(WindowPaintInMdi, ARoomOutOfSightComposesNothingAndIsRightWhenBack)
{
    QMdiArea area;
    area.resize(1000, 700);
    const std::array<QRect, 3> places{QRect(0, 0, 480, 330), QRect(500, 0, 480, 330),
                                      QRect(0, 350, 480, 330)};
    std::array<CountingView *, 3> views{};
    std::array<QMdiSubWindow *, 3> documents{};
    for (std::size_t i = 0; i < views.size(); ++i) {
        views[i] = new CountingView;
        views[i]->SetupWindow();
        documents[i] = area.addSubWindow(views[i]);
        documents[i]->setGeometry(places[i]);
    }
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    Settle();
    CountingView &room = *views[0];
    // Qt paints what a document window uncovers; a main window back from its icon shows what
    // its backing store holds until the next tick.
    const struct {
        const char *name;
        std::function<void()> away;
        std::function<void()> back;
        bool paintedBack;
    } cases[] = {
        {"under the maximised room", [&] { documents[2]->showMaximized(); },
         [&] { documents[2]->showNormal(); }, true},
        {"its document minimised", [&] { documents[0]->showMinimized(); },
         [&] { documents[0]->showNormal(); }, true},
        {"the main window minimised", [&] { area.showMinimized(); }, [&] { area.showNormal(); },
         false},
    };
    double x = 150;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.away();
        Settle();
        room.composed = 0;
        AddDiamond(room, {x, 0.5 * room.Height, 0}, 30, {0, 200, 100});
        const QPoint centre(static_cast<int>(x / room.Scale), room.ClientHeight / 2);
        room.Paint();
        room.Paint();
        EXPECT_EQ(room.composed, 0);
        EXPECT_EQ(PixelAt(room.BackBitmap, centre), PixelAt(room.RoomBitmap, centre))
            << "the new body is in no frame yet";

        c.back();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        Settle();
        if (c.paintedBack) {
            EXPECT_NE(PixelAt(room.BackBitmap, centre), PixelAt(room.RoomBitmap, centre))
                << "the frame shown on the way back has the body";
        }
        EXPECT_EQ(DifferingPixels(room), 0);
        room.composed = 0;
        room.Paint();
        EXPECT_EQ(room.composed, 1);
        EXPECT_NE(PixelAt(room.BackBitmap, centre), PixelAt(room.RoomBitmap, centre));
        EXPECT_EQ(DifferingPixels(room), 0);
        x += 100;
    }
    // The maximised room itself goes on composing.
    documents[2]->showMaximized();
    Settle();
    views[2]->composed = 0;
    views[2]->Paint();
    EXPECT_EQ(views[2]->composed, 1);
}

// While paused the window shows «Пауза» in its top right corner, over the frame and not in it;
// running, or under a dialog (which suspends the ticks too), it shows the frame alone.
TEST_F(WindowPaint, APausedRoomShowsTheMarkOverItsFrame)
{
    AddDiamond(view, {350, 200, 0}, 30, {200, 100, 0});
    view.Paint();
    const QImage frame = view.BackBitmap.copy();
    const QRect mark = PauseMarkRect(view.rect());
    ASSERT_FALSE(mark.isEmpty());
    ASSERT_TRUE(view.rect().contains(mark));
    EXPECT_GT(mark.left(), view.width() / 2) << "on the right";
    EXPECT_LT(mark.bottom(), view.height() / 4) << "at the top";

    const auto differingInMark = [&] {
        const QImage shown = ShownOf(view);
        int differing = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                differing += PixelAt(shown, x, y) == PixelAt(frame, x, y) ? 0 : 1;
        return differing;
    };
    SuspendTicks = 1;
    view.update();
    Settle();
    EXPECT_GT(differingInMark(), mark.width() * mark.height() / 4);
    EXPECT_EQ(view.BackBitmap, frame) << "the frame under the mark is the room's";

    QDialog dialog(&view);
    dialog.setModal(true);
    dialog.show();
    Settle();
    EXPECT_FALSE(AnimationPaused()) << "a dialog suspends the ticks, and is no pause";
    view.update();
    Settle();
    EXPECT_EQ(differingInMark(), 0);
    dialog.hide();

    SuspendTicks = 0;
    view.update();
    Settle();
    EXPECT_EQ(DifferingPixels(view), 0);
}

// The views are drawn over the frame on the screen as ShownFrame gives them, under the pause
// mark, and the frame under them stays the room's.
TEST_F(WindowPaint, TheViewsAreShownOverTheFrame)
{
    AddDiamond(view, {250, 200, 100}, 40, {200, 100, 0});
    AddDiamond(view, {450, 150, 300}, 30, {0, 100, 200});
    view.Paint();
    Settle();
    const QImage frame = view.BackBitmap.copy();
    ViewSet all;
    for (const PipelineView v : AllPipelineViews)
        all.Set(v, true);
    view.SetViews(all);
    view.Paint();
    Settle();
    EXPECT_EQ(view.BackBitmap, frame);
    const QImage shown = view.ShownFrame();
    EXPECT_NE(shown, frame);
    EXPECT_EQ(ShownOf(view), shown.convertToFormat(QImage::Format_RGB32));

    view.SetViews({});
    Settle();
    EXPECT_EQ(DifferingPixels(view), 0);
}

// The mark fits any room: smaller in a small one, left out of one too small for it.
TEST(PauseMark, FitsEveryRoomOrIsLeftOut)
{
    const struct {
        QSize size;
        bool shown;
    } cases[] = {{{2000, 1200}, true}, {{700, 400}, true}, {{120, 80}, true}, {{80, 30}, true},
                 {{30, 30}, false},    {{1, 1}, false},    {{0, 0}, false}};
    int previousHeight = 1 << 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size.width());
        const QRect client(QPoint(0, 0), c.size);
        const QRect mark = PauseMarkRect(client);
        EXPECT_EQ(!mark.isEmpty(), c.shown);
        if (mark.isEmpty())
            continue;
        EXPECT_TRUE(client.contains(mark));
        EXPECT_LE(mark.height(), previousHeight) << "smaller in a smaller room";
        previousHeight = mark.height();
    }
}

// The watch looks on a timer of its own, so the mark comes and goes soon whatever the speed.
TEST(PauseMark, TheWatchSeesThePauseWithoutATick)
{
    int changes = 0;
    PauseWatch watch;
    watch.Start([&changes] { ++changes; });
    SuspendTicks = 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 1; }, 20 * PauseWatch::LookMs));
    SuspendTicks = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes == 2; }, 20 * PauseWatch::LookMs));
}

} // namespace
