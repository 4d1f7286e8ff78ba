// Rooms on screens with more than one device pixel to a logical pixel: the room is drawn in the
// screen's own pixels, so a room at ratio 2 is, pixel for pixel, a room of twice the size at
// ratio 1. The offscreen platform lays out three screens side by side (hidpi_screens.json):
// ratios 1, 2 and 1.25.
#include "body/body_transforms.h"
#include "figures/figure_kinds.h"
#include "scene/scena_window.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

QScreen *ScreenOfRatio(qreal ratio)
{
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// Moves a top-level window onto the screen of that ratio, showing it there the first time.
void MoveToScreen(QWidget &window, qreal ratio)
{
    QScreen *screen = ScreenOfRatio(ratio);
    ASSERT_NE(screen, nullptr) << "no screen of ratio " << ratio;
    window.move(screen->geometry().topLeft() + QPoint(40, 40));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    ASSERT_EQ(window.devicePixelRatio(), ratio);
}

// What the window's paint event draws, rendered at the window's ratio, in device pixels.
QImage Shown(QWidget &widget)
{
    QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1.0);
    return shown;
}

int DifferingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) == b.pixel(x, y) ? 0 : 1;
    return differing;
}

// The crystal and two figures of every kind, placed by the clock 1, 2, 3, ... and moved until
// they spread over the room, cross its edges and are reflected in its floor.
std::unique_ptr<TScenaWindow> FilledRoom(qreal ratio, QSize logical)
{
    SetPlacementClock([next = std::int64_t{1}]() mutable { return next++; });
    auto room = std::make_unique<TScenaWindow>();
    room->SetupWindow();
    room->resize(logical);
    MoveToScreen(*room, ratio);
    for (int i = 0; i < 2 * FigureKindCount; ++i)
        room->AddFigure(i % FigureKindCount);
    SetPlacementClock({});
    for (int tick = 0; tick < 300; ++tick)
        room->MotionStep();
    return room;
}

TEST(HighDensityRoom, AFrameAtRatioTwoIsTheFrameOfARoomOfTwiceTheSizeAtRatioOne)
{
    for (const QSize logical : {QSize(350, 200), QSize(351, 173)}) {
        SCOPED_TRACE(::testing::Message() << logical.width() << " x " << logical.height());
        const auto sharp = FilledRoom(2.0, logical);
        const auto large = FilledRoom(1.0, logical * 2);
        sharp->Paint();
        large->Paint();
        const QImage expected = Shown(*large);
        ASSERT_GT(DifferingPixels(expected, large->RoomBitmap), 10000) << "bodies are drawn";
        EXPECT_EQ(DifferingPixels(Shown(*sharp), expected), 0);
    }
}

// Device pixels are logical ones times the ratio, rounded as Qt sizes what it renders a widget
// into (qRound), so the room has the pixels its window has: 101 x 1.25 = 126.25 gives 126.
TEST(HighDensityRoom, MeasuresItsClientInDevicePixels)
{
    const struct {
        qreal ratio;
        QSize logical;
        QSize device;
    } cases[] = {
        {1.0, {700, 400}, {700, 400}}, {2.0, {350, 200}, {700, 400}},
        {2.0, {351, 201}, {702, 402}}, {1.25, {560, 320}, {700, 400}},
        {1.25, {101, 51}, {126, 64}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "ratio " << c.ratio << ", " << c.logical.width()
                                          << " x " << c.logical.height());
        TMoveToLineToWindow view;
        view.SetupWindow();
        view.resize(c.logical);
        ASSERT_NO_FATAL_FAILURE(MoveToScreen(view, c.ratio));
        EXPECT_EQ(view.ClientWidth, c.device.width());
        EXPECT_EQ(view.ClientHeight, c.device.height());
        EXPECT_EQ(view.Scale, 700.0 / c.device.width());
        EXPECT_EQ(view.BackBitmap.size(), c.device);
        EXPECT_EQ(view.BackBitmap.devicePixelRatio(), c.ratio);
        EXPECT_EQ(view.grab().size(), c.device) << "the pixels Qt renders the window into";
        EXPECT_EQ(view.size(), c.logical) << "the window keeps its logical size";
    }
}

class PickRecorder : public TMoveToLineToWindow {
public:
    void EditFigure(Figue *f) override { picked.push_back(f); }

    std::vector<Figue *> picked;
};

// Mouse points arrive in logical pixels, in halves of them at ratio 2. The body's square is
// picked strictly inside, in the pixels it is drawn in: at ratio 2 a room 350 wide has Scale 1,
// so the body at (501, 301) with radius 10 takes the device pixels 492..510, logical 246..255.
TEST(HighDensityRoom, PicksTheBodyDrawnUnderTheLogicalPoint)
{
    PickRecorder view;
    view.SetupWindow();
    view.resize(350, 200);
    ASSERT_NO_FATAL_FAILURE(MoveToScreen(view, 2.0));
    ASSERT_EQ(view.Scale, 1.0);
    Figue &body = AddDiamond(view, {501, 301, 0}, 10, {200, 0, 0});
    view.Paint();
    EXPECT_EQ(PixelAt(Shown(view), 501, 301), (Rgb{255, 55, 55})) << "drawn under (250.5, 150.5)";

    const struct {
        QPointF logical;
        bool picked;
    } cases[] = {
        {{250.5, 150.5}, true},  {{246.0, 150.5}, true},  {{255.0, 150.5}, true},
        {{245.5, 150.5}, false}, {{255.5, 150.5}, false}, {{250.5, 146.0}, true},
        {{250.5, 145.5}, false}, {{250.5, 155.5}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.logical.x() << ", " << c.logical.y());
        view.picked.clear();
        QMouseEvent press(QEvent::MouseButtonPress, c.logical, view.mapToGlobal(c.logical),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        EXPECT_EQ(view.picked, c.picked ? std::vector<Figue *>{&body} : std::vector<Figue *>{});
    }
}

// A window moved to a screen of another ratio keeps its logical size and gets no resize: the
// room is measured and drawn again in the new screen's pixels, as a top-level window and as a
// document window inside the program's MDI area.
TEST(HighDensityRoom, FollowsItsWindowToAScreenOfAnotherRatio)
{
    const auto addBodies = [](TMoveToLineToWindow &room) {
        AddDiamond(room, {350, 200, 0}, 40, {200, 0, 0});
        AddDiamond(room, {100, 150, 300}, 30, {0, 200, 0});
        AddDiamond(room, {650, 360, 100}, 25, {0, 0, 200});
    };
    const struct {
        const char *name;
        std::function<TMoveToLineToWindow &(std::unique_ptr<QWidget> &)> make;
    } holders[] = {
        {"top-level",
         [](std::unique_ptr<QWidget> &window) -> TMoveToLineToWindow & {
             auto room = std::make_unique<TMoveToLineToWindow>();
             TMoveToLineToWindow &made = *room;
             made.SetupWindow();
             made.resize(350, 200);
             window = std::move(room);
             return made;
         }},
        {"document window",
         [](std::unique_ptr<QWidget> &window) -> TMoveToLineToWindow & {
             auto area = std::make_unique<QMdiArea>();
             area->resize(600, 400);
             auto *room = new TMoveToLineToWindow;
             room->SetupWindow();
             area->addSubWindow(room)->resize(380, 240);
             window = std::move(area);
             return *room;
         }},
    };
    for (const auto &holder : holders) {
        SCOPED_TRACE(holder.name);
        std::unique_ptr<QWidget> window;
        TMoveToLineToWindow &room = holder.make(window);
        addBodies(room);
        for (const qreal ratio : {1.0, 2.0, 1.25, 1.0}) {
            SCOPED_TRACE(::testing::Message() << "ratio " << ratio);
            ASSERT_NO_FATAL_FAILURE(MoveToScreen(*window, ratio));
            const QSize device = Shown(room).size();
            EXPECT_EQ(QSize(room.ClientWidth, room.ClientHeight), device);
            EXPECT_EQ(room.BackBitmap.devicePixelRatio(), ratio);

            TMoveToLineToWindow reference; // the same room at ratio 1 in as many pixels
            reference.SetupWindow();
            reference.resize(device);
            ASSERT_NO_FATAL_FAILURE(MoveToScreen(reference, 1.0));
            addBodies(reference);
            room.Paint();
            reference.Paint();
            EXPECT_EQ(DifferingPixels(Shown(room), Shown(reference)), 0);
        }
    }
}

} // namespace
