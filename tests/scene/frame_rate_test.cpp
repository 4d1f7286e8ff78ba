// A room whose frames are capped, on a fake clock and a fake screen, beside the same room
// drawing every tick: both move alike, and every frame the capped one shows is the frame the
// other shows at that tick. What a user does between ticks is shown at once, cap or not.
#include "placed_room.h"
#include "platform/base_demo_window.h"
#include "scene/scena_window.h"
#include "view/pipeline_views.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr qint64 TickUs = 10'000;

class CountingRoom : public TScenaWindow {
public:
    void ComposeFrame() override
    {
        ++composed;
        TScenaWindow::ComposeFrame();
    }

    int composed = 0;
};

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

QImage Shown(QWidget &room)
{
    return room.screen()->grabWindow(room.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

class FrameRateTest : public ::testing::Test {
protected:
    // capped as the program caps it, on this test's clock and screen; every as the tests and
    // the snapshot tool draw, each tick.
    void Open(FrameRate rate, int figures = 12)
    {
        SuspendTicks = 0;
        capped = PlacedRoom<CountingRoom>(700, 400, figures);
        every = PlacedRoom<CountingRoom>(700, 400, figures);
        capped->SetFrameRate(
            rate, [this] { return now; }, [this] { return refresh; });
        Settle(); // past the splash
    }

    // One tick of both rooms; whether the capped one sent a frame.
    bool Tick()
    {
        const int before = capped->composed;
        capped->Tick();
        every->Tick();
        return capped->composed > before;
    }

    void TearDown() override
    {
        SuspendTicks = 0;
        capped.reset();
        every.reset();
    }

    qint64 now = 0;
    double refresh = 60.0;
    std::unique_ptr<CountingRoom> capped;
    std::unique_ptr<CountingRoom> every;
};

// Between two frames sent the capped room shows the last one; when it sends, the newest tick's.
TEST_F(FrameRateTest, EveryFrameShownIsTheEveryTickFrameOfItsTick)
{
    const struct {
        const char *name;
        FrameRate rate;
        double refresh;
        qint64 jitterUs; // alternately late and early
        int sent;        // of 24 ticks
    } cases[] = {
        {"a 60 Hz screen", {FrameRate::Kind::Screen}, 60.0, 0, 12},
        {"a 60 Hz screen, jittery ticks", {FrameRate::Kind::Screen}, 60.0, 700, 12},
        {"a screen that reports 0 Hz", {FrameRate::Kind::Screen}, 0.0, 0, 12},
        {"a 144 Hz screen", {FrameRate::Kind::Screen}, 144.0, 0, 24},
        {"--frame-rate 25", {FrameRate::Kind::PerSecond, 25}, 60.0, 0, 6},
        {"--frame-rate tick", {FrameRate::Kind::EveryTick}, 60.0, 0, 24},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        refresh = c.refresh;
        Open(c.rate);
        QImage lastSent = Shown(*capped);
        int sent = 0;
        for (int tick = 0; tick < 24; ++tick) {
            SCOPED_TRACE(tick);
            now = tick * TickUs + (tick % 2 == 0 ? c.jitterUs : -c.jitterUs);
            if (Tick()) {
                ++sent;
                lastSent = every->BackBitmap.convertToFormat(QImage::Format_RGB32);
            }
            ASSERT_EQ(Shown(*capped), lastSent);
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(every->composed - capped->composed, 24 - c.sent) << "no frame composed besides";
        Settle();
        EXPECT_EQ(Shown(*capped), lastSent) << "nothing left over to show later";
    }
}

// On a clock that stands still the cap holds every tick after the first; whatever happens in
// between is shown at once all the same, and the tick after a standstill or a resize is sent.
TEST_F(FrameRateTest, WhatHappensBetweenTicksIsShownAtOnce)
{
    Open({FrameRate::Kind::Screen});
    const auto both = [this](const std::function<void(CountingRoom &)> &act) {
        for (CountingRoom *room : {capped.get(), every.get()}) {
            act(*room);
            Settle(); // each room's own paints before the other's dialog opens
        }
    };
    // The add-figure dialog, cancelled as soon as it is up.
    const auto cancelledDialog = [](CountingRoom &room) {
        QTimer::singleShot(0, &room, [] {
            if (QWidget *dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        room.AddFigureCommand();
    };
    ViewSet all;
    for (const PipelineView v : AllPipelineViews)
        all.Set(v, true);
    const struct {
        const char *name;
        std::function<void(CountingRoom &)> act;
        bool nextTickSent;
    } events[] = {
        {"a repaint the window system asks for", [](CountingRoom &r) { r.update(); }, false},
        {"the pause, its mark painted",
         [](CountingRoom &r) {
             SuspendTicks = 1;
             r.update();
         },
         true},
        {"a step while paused", [](CountingRoom &r) { r.Tick(); }, true},
        {"another step", [](CountingRoom &r) { r.Tick(); }, true},
        {"the pause's end",
         [](CountingRoom &r) {
             SuspendTicks = 0;
             r.update();
         },
         true},
        {"a dialog", cancelledDialog, true},
        {"a resize", [](CountingRoom &r) { r.resize(600, 350); }, true},
        {"the figure under the cursor",
         [](CountingRoom &r) {
             r.Figures.Select(0);
             r.Highlight(r.Figures.GetCurrent());
         },
         false},
        {"the views", [all](CountingRoom &r) { r.SetViews(all); }, false},
    };
    ASSERT_TRUE(Tick()) << "the first tick is sent";
    for (const auto &e : events) {
        SCOPED_TRACE(e.name);
        if (SuspendTicks == 0) {
            ASSERT_FALSE(Tick()) << "held: the clock has not moved";
        }
        both(e.act);
        ASSERT_EQ(Shown(*capped), Shown(*every)) << "at once";
        if (SuspendTicks != 0)
            continue; // no tick comes while paused
        const QImage before = Shown(*capped);
        const bool sent = Tick();
        EXPECT_EQ(sent, e.nextTickSent);
        EXPECT_EQ(Shown(*capped), sent ? Shown(*every) : before);
    }
}

} // namespace
