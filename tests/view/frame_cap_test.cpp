// Which ticks send a frame under each cap, on a fake clock and a fake screen.
#include "view/frame_cap.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr qint64 TickUs = 10'000; // the timer's 10 ms

// Ticks at the given times (microseconds) through a cap; the ticks that sent, by number.
std::vector<int> SendingTicks(FrameCap &cap, const std::vector<qint64> &times, qint64 &now)
{
    std::vector<int> sent;
    for (std::size_t i = 0; i < times.size(); ++i) {
        now = times[i];
        if (cap.TickSends())
            sent.push_back(static_cast<int>(i));
    }
    return sent;
}

std::vector<qint64> EvenTicks(int n, qint64 from = 0)
{
    std::vector<qint64> times;
    for (int i = 0; i < n; ++i)
        times.push_back(from + i * TickUs);
    return times;
}

TEST(FrameCap, SendsAtMostOncePerPeriodAndTheFirstTickAtOnce)
{
    const FrameRate screen{FrameRate::Kind::Screen};
    const struct {
        const char *name;
        FrameRate rate;
        double refresh; // what the screen reports
        std::vector<qint64> times;
        std::vector<int> sent;
    } cases[] = {
        {"60 Hz: every second tick", screen, 60.0, EvenTicks(9), {0, 2, 4, 6, 8}},
        {"75 Hz: every second tick", screen, 75.0, EvenTicks(5), {0, 2, 4}},
        {"144 Hz: every tick", screen, 144.0, EvenTicks(4), {0, 1, 2, 3}},
        {"30 Hz: every fourth tick", screen, 30.0, EvenTicks(9), {0, 4, 8}},
        {"reports 0: as 60 Hz", screen, 0.0, EvenTicks(5), {0, 2, 4}},
        {"reports 1 Hz: as 60 Hz", screen, 1.0, EvenTicks(5), {0, 2, 4}},
        {"reports 10^9 Hz: as 60 Hz", screen, 1e9, EvenTicks(5), {0, 2, 4}},
        {"reports NaN: as 60 Hz",
         screen,
         std::numeric_limits<double>::quiet_NaN(),
         EvenTicks(5),
         {0, 2, 4}},
        {"reports infinity: as 60 Hz",
         screen,
         std::numeric_limits<double>::infinity(),
         EvenTicks(5),
         {0, 2, 4}},
        {"--frame-rate 25", {FrameRate::Kind::PerSecond, 25}, 144.0, EvenTicks(9), {0, 4, 8}},
        {"--frame-rate 1", {FrameRate::Kind::PerSecond, 1}, 60.0, EvenTicks(201), {0, 100, 200}},
        {"--frame-rate 1000", {FrameRate::Kind::PerSecond, 1000}, 60.0, EvenTicks(3), {0, 1, 2}},
        // A tick a little early on its grid still sends where its period is two ticks.
        {"--frame-rate 50, jittery ticks",
         {FrameRate::Kind::PerSecond, 50},
         60.0,
         {0, 10'300, 19'600, 29'900, 39'200, 50'100},
         {0, 2, 4}},
        // Slow ticks (another speed setting, or a machine that cannot keep up) all send.
        {"60 Hz, ticks 40 ms apart", screen, 60.0, {0, 40'000, 80'000}, {0, 1, 2}},
        {"every tick", {FrameRate::Kind::EveryTick}, 60.0, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qint64 now = 0;
        FrameCap cap(
            c.rate, [&now] { return now; }, [&c] { return c.refresh; });
        EXPECT_EQ(SendingTicks(cap, c.times, now), c.sent);
    }
}

// A frame sent between ticks (a repaint) uses the budget; a standstill or a resize gives the
// next tick its frame whatever the time.
TEST(FrameCap, RepaintsAndStandstills)
{
    qint64 now = 0;
    FrameCap cap(
        {FrameRate::Kind::Screen}, [&now] { return now; }, [] { return 60.0; });
    EXPECT_EQ(SendingTicks(cap, {0, 10'000}, now), (std::vector<int>{0}));

    now = 15'000;
    cap.Sent(); // the window system asked for a repaint
    EXPECT_EQ(SendingTicks(cap, {20'000, 30'000, 40'000}, now), (std::vector<int>{2}))
        << "the next frame is a period after the repaint's";

    cap.SendNextTick();
    EXPECT_EQ(SendingTicks(cap, {41'000, 42'000, 43'000}, now), (std::vector<int>{0}))
        << "only the first tick after it is sent at once";
}

// The screen's rate is read at each tick, so a room moved to a faster screen follows it.
TEST(FrameCap, FollowsTheScreenItIsOn)
{
    qint64 now = 0;
    double refresh = 60.0;
    FrameCap cap(
        {FrameRate::Kind::Screen}, [&now] { return now; }, [&refresh] { return refresh; });
    EXPECT_EQ(SendingTicks(cap, EvenTicks(4), now), (std::vector<int>{0, 2}));
    refresh = 144.0;
    EXPECT_EQ(SendingTicks(cap, EvenTicks(3, 40'000), now), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cap.FramesPerSecond(), 144.0);
    refresh = 0.0;
    EXPECT_EQ(cap.FramesPerSecond(), FrameCap::FallbackRefresh);
}

TEST(FrameCap, ReadsItsSettingFromText)
{
    const struct {
        const char *text;
        std::optional<FrameRate> rate;
    } cases[] = {
        {"tick", FrameRate{FrameRate::Kind::EveryTick}},
        {"1", FrameRate{FrameRate::Kind::PerSecond, 1}},
        {"60", FrameRate{FrameRate::Kind::PerSecond, 60}},
        {"0060", FrameRate{FrameRate::Kind::PerSecond, 60}},
        {"1000", FrameRate{FrameRate::Kind::PerSecond, 1000}},
        {"0", std::nullopt},
        {"1001", std::nullopt},
        {"-3", std::nullopt},
        {"+60", std::nullopt},
        {" 60", std::nullopt},
        {"60 ", std::nullopt},
        {"60x", std::nullopt},
        {"6e1", std::nullopt},
        {"60.0", std::nullopt},
        {"0x3c", std::nullopt},
        {"abc", std::nullopt},
        {"Tick", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"\u0666\u0660", std::nullopt}, // Arabic-Indic digits: QString calls them digits
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FrameRateNamed(QString::fromUtf8(c.text)), c.rate);
    }
}

} // namespace
