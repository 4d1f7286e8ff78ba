/*
 * Checks which period a WindowTimer really uses and how its ticks arrive, in real time and in a
 * running event loop. The period tests start a timer and read the period back at once, while the
 * tick tests spin the loop with QTest waits, because ticks are delivered as events are processed.
 * Forced start failures are counted in one place shared by all timers, which ties the tests
 * together unless the fixture clears it.
 */
#include "platform/window_timer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <thread>

namespace {

class WindowTimerTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends a test early, so failures still pending cannot make the
    // next test's Start fail.
    void TearDown() override { WindowTimer::FailNextStarts(0); }
};

struct PeriodCase {
    int Requested;
    int Expected;
};

void PrintTo(const PeriodCase &c, std::ostream *os)
{
    *os << c.Requested << " ms";
}

class WindowTimerPeriodTest : public WindowTimerTest,
                              public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(WindowTimerPeriodTest, PeriodIsRaisedToTheMinimum)
{
    WindowTimer timer;
    ASSERT_TRUE(timer.Start(0, GetParam().Requested));
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.Period(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Periods, WindowTimerPeriodTest,
                         ::testing::Values(PeriodCase{1, 10}, PeriodCase{0, 10}, PeriodCase{-5, 10},
                                           PeriodCase{9, 10}, PeriodCase{10, 10},
                                           PeriodCase{11, 11}, PeriodCase{250, 250}),
                         [](const ::testing::TestParamInfo<PeriodCase> &c) {
                             // Test names may not contain a minus sign, so -5 becomes "Minus5"
                             // while 250 stays "250".
                             const int ms = c.param.Requested;
                             return (ms < 0 ? "Minus" : "") + std::to_string(ms < 0 ? -ms : ms);
                         });

// A period asked for outright is kept down to the timer's own shortest, and a later start
// without it is raised to the platform's minimum again.
TEST_F(WindowTimerTest, APeriodAskedForOutrightIsNotRaisedToThePlatformsMinimum)
{
    // The order of the rows matters: switching the floor back and forth shows that it applies to
    // one start and is not remembered. After 250 with the timer's floor, 3 with the platform's
    // gives 10, and then 1 with the timer's gives 1 again.
    const struct {
        int requested;
        WindowTimer::Floor floor;
        int expected;
    } cases[] = {{3, WindowTimer::Floor::Timer, 3},     {1, WindowTimer::Floor::Timer, 1},
                 {0, WindowTimer::Floor::Timer, 1},     {-5, WindowTimer::Floor::Timer, 1},
                 {250, WindowTimer::Floor::Timer, 250}, {3, WindowTimer::Floor::Platform, 10},
                 {1, WindowTimer::Floor::Timer, 1},     {0, WindowTimer::Floor::Platform, 10}};
    WindowTimer timer; // one timer restarted, as the speed changes restart it
    for (const auto &c : cases) {
        SCOPED_TRACE(c.requested);
        ASSERT_TRUE(timer.Start(0, c.requested, c.floor));
        EXPECT_TRUE(timer.IsActive());
        EXPECT_EQ(timer.Period(), c.expected);
    }
}

TEST_F(WindowTimerTest, TicksCarryTheIdOnTheGuiThread)
{
    WindowTimer timer;
    bool onGuiThread = true;
    QObject::connect(&timer, &WindowTimer::Timeout, [&] {
        // Connected without a receiver object, the lambda runs on whichever thread emits the
        // signal. The && keeps the flag false once one tick has come from elsewhere.
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    });
    QSignalSpy ticks(&timer, &WindowTimer::Timeout);
    ASSERT_TRUE(timer.Start(7, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }));
    // The first index picks the tick, the second its argument, which is the id given to Start.
    EXPECT_EQ(ticks.at(0).at(0).toInt(), 7);
    EXPECT_TRUE(onGuiThread);
}

TEST_F(WindowTimerTest, StoppedTimerDeliversNothing)
{
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::Timeout);
    ASSERT_TRUE(timer.Start(0, 10));
    ASSERT_TRUE(ticks.wait());
    timer.Stop();
    EXPECT_FALSE(timer.IsActive());
    // Counted after Stop, so ticks that came before it do not matter; the wait then covers six
    // periods of 10 ms.
    const qsizetype delivered = ticks.count();
    QTest::qWait(60);
    EXPECT_EQ(ticks.count(), delivered);
}

TEST_F(WindowTimerTest, RestartReplacesTheRunningTimer)
{
    WindowTimer timer;
    QSignalSpy ticks(&timer, &WindowTimer::Timeout);
    ASSERT_TRUE(timer.Start(1, 10));
    ASSERT_TRUE(timer.Start(2, 20));
    EXPECT_EQ(timer.Period(), 20);
    ASSERT_TRUE(ticks.wait());
    // A surviving first timer, with its shorter period, would tick before the second and show up
    // here with id 1.
    for (const QList<QVariant> &tick : ticks)
        EXPECT_EQ(tick.at(0).toInt(), 2);
}

TEST_F(WindowTimerTest, FailingStartsAreCountedAcrossTimers)
{
    // The two failures are used up by one start on each timer, so the third start succeeds, on a
    // timer that had failed before.
    WindowTimer::FailNextStarts(2);
    WindowTimer first;
    WindowTimer second;
    EXPECT_FALSE(first.Start(0, 1));
    EXPECT_FALSE(second.Start(0, 1));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(first.Start(0, 1));
    EXPECT_TRUE(first.IsActive());
}

// A tick handler that blocks for many periods must not leave the missed ticks queued: the
// original platform keeps at most one tick pending, so a slow scene lowers the tick rate. A
// queued backlog would come out all at once in the next pass of the event loop.
TEST_F(WindowTimerTest, SlowHandlerBuildsNoBacklog)
{
    constexpr int Period = 10;
    constexpr int MissedPeriods = 30;
    WindowTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &WindowTimer::Timeout, [&] {
        // The first tick alone blocks, for 10 * 30 = 300 ms, long enough to miss about thirty
        // ticks.
        if (++ticks == 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(Period * MissedPeriods));
    });
    ASSERT_TRUE(timer.Start(0, Period));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }));
    const int afterBlock = ticks;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Each of the two passes may deliver one regular tick, so two are allowed; a backlog of about
    // thirty would go well beyond that.
    EXPECT_LE(ticks - afterBlock, 2) << "missed ticks were queued";
}

} // namespace
