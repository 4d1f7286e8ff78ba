// A soak of CI size: a room of fifty figures run for many ticks off screen, every figure checked
// after every tick against the bound its speeds allow, frames composed on the way, and the heap
// compared before and after.
#include "body/body_transforms.h"
#include "scene/scena_window.h"
#include "soak_run.h"

#include <QApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long long DefaultTicks = 5'000; // the sanitizers make every tick several times slower
#else
constexpr long long DefaultTicks = 20'000;
#endif

long long SoakTicks()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KALVIX_SOAK_TICKS", &ok);
    return ok && n > 0 ? n : DefaultTicks;
}

class Soak : public ::testing::Test {
protected:
    static SoakOptions Options(long long ticks, int figures = 50, int paintEvery = 100)
    {
        SoakOptions options;
        options.Ticks = ticks;
        options.Figures = figures;
        options.Clock = 1'000'000;
        options.PaintEvery = paintEvery;
        return options;
    }

    static void Print(const SoakReport &r)
    {
        std::cout << "soak: " << r.Ticks << " ticks, " << r.Frames << " frames, " << r.Figures
                  << " figures checked, " << r.Entered << " entered the room by tick "
                  << r.LastEntry;
        if (r.HeapAfterWarmUp && r.HeapNow)
            std::cout << ", heap " << *r.HeapAfterWarmUp << " -> " << *r.HeapNow << " bytes";
        if (!r.HeapCheckSkipped.isEmpty())
            std::cout << ", heap check skipped: " << r.HeapCheckSkipped.toStdString();
        std::cout << std::endl;
        for (const QString &failure : r.Failures)
            std::cout << "soak: " << failure.toStdString() << std::endl;
    }
};

TEST_F(Soak, FiftyFiguresStayInTheRoomAndTheHeapDoesNotGrow)
{
    const long long ticks = SoakTicks();
    const SoakReport r = RunSoak(Options(ticks), {});
    Print(r);
    EXPECT_TRUE(r.Failures.empty());
    EXPECT_EQ(r.Ticks, ticks);
    EXPECT_EQ(r.Frames, ticks / 100);
    EXPECT_EQ(r.Figures, 50);
    EXPECT_EQ(r.Entered, 50) << "every figure comes in from the front within a few ticks";
    EXPECT_LE(r.HeapGrowth(), AllowedHeapGrowth);
}

// The first two frames make the frame's buffers; a heap read before them counted those as
// growth. The warm-up now lasts until they exist, and a run too short for it measures nothing
// rather than reporting growth.
TEST_F(Soak, TheHeapIsFirstReadAfterTheFrameBuffersExist)
{
    struct Case {
        const char *name;
        long long ticks;
        int paintEvery;
        long long warmUp; // the tick of the first heap reading
        bool measured;
    };
    const Case cases[] = {
        {"a short run", 300, 100, 200, true},
        {"a frame past the usual warm-up", 5000, 3000, 3000, true},
        {"no frame at all", 3000, 0, 1500, true},
        {"the second frame at the end", 5000, 2500, 5000, false},
        {"a single tick", 1, 100, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SoakReport r = RunSoak(Options(c.ticks, 50, c.paintEvery), {});
        Print(r);
        EXPECT_TRUE(r.Failures.empty());
        EXPECT_EQ(r.Ticks, c.ticks);
        EXPECT_EQ(r.WarmUp, c.warmUp);
        EXPECT_EQ(r.HeapCheckSkipped.isEmpty(), c.measured) << r.HeapCheckSkipped.toStdString();
    }
}

// Where the allocator keeps no count (valgrind's), the heap check says it did not run.
TEST_F(Soak, WithoutAHeapCountTheHeapCheckIsSkippedNotPassed)
{
    const SoakReport r = RunSoak(Options(300), {}, [] { return std::optional<std::size_t>(); });
    Print(r);
    EXPECT_TRUE(r.Failures.empty());
    EXPECT_TRUE(r.HeapCheckSkipped.contains(QStringLiteral("no count")))
        << r.HeapCheckSkipped.toStdString();
}

// Memory kept after the warm-up is reported, however short the run.
TEST_F(Soak, TheHeapCheckCatchesMemoryKeptAfterTheWarmUp)
{
    std::vector<std::vector<char>> kept;
    const SoakReport r = RunSoak(Options(300), [&kept](const SoakReport &) {
        kept.emplace_back(std::size_t{64} * 1024, 'k');
    });
    Print(r);
    ASSERT_EQ(r.Failures.size(), 1u);
    EXPECT_TRUE(r.Failures[0].contains(QStringLiteral("the heap grew")))
        << r.Failures[0].toStdString();
}

// The program lets the user delete every figure or add far more than fifty.
TEST_F(Soak, RoomsOfNoFiguresAndOfManyAreSoaked)
{
    for (const int figures : {0, 1, 300}) {
        SCOPED_TRACE(figures);
        const SoakReport r = RunSoak(Options(400, figures, 50), {});
        Print(r);
        EXPECT_TRUE(r.Failures.empty());
        EXPECT_EQ(r.Figures, figures);
        EXPECT_TRUE(r.HeapCheckSkipped.isEmpty());
    }
}

// A room made shallower than its figures' depth (the scene options can take it from 9990 to 200
// units at once) leaves them far behind the new back wall, some beyond the vanishing depth where
// the depth factor is negative. They must come back in and stay.
TEST_F(Soak, FiguresLeftBehindAShallowerBackWallComeBackAndStay)
{
    SoakRun run(Options(0, 12));
    TScenaWindow &room = run.Room();
    room.LongZ = 9990;
    room.RebuildView(room.ClientWidth, room.ClientHeight);
    run.ResetBound();
    ASSERT_TRUE(run.RunTicks(3000));
    double deepest = 0.0;
    for (int i = 0; i < room.Figures.Count; ++i) {
        room.Figures.Select(i);
        deepest = std::max(deepest, room.Figures.GetCurrent()->Center().z);
    }
    ASSERT_GT(deepest, 200.0 + 400.0) << "a figure went beyond the shallow room's vanishing depth";

    room.LongZ = 200;
    room.RebuildView(room.ClientWidth, room.ClientHeight);
    run.ResetBound();
    EXPECT_TRUE(run.RunTicks(4000));
    const SoakReport &r = run.Report();
    Print(r);
    EXPECT_EQ(r.Entered, r.Figures);
}

// The soak's own checks catch what they are for: a figure thrown out of the room after it had
// entered, and a coordinate that is no longer a number.
TEST_F(Soak, ChecksCatchAFigureOutOfBoundsAndANonFiniteCoordinate)
{
    struct Fault {
        const char *name;
        Tochka shift;
        const char *reported;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Fault faults[] = {
        {"thrown out sideways", {2000, 0, 0}, "left the bound"},
        {"thrown out below the floor", {0, 2000, 0}, "left the bound"},
        {"not a number", {nan, 0, 0}, "not finite"},
    };
    for (const Fault &fault : faults) {
        SCOPED_TRACE(fault.name);
        SoakRun run(Options(0, 3));
        ASSERT_TRUE(run.RunTicks(200));
        ASSERT_EQ(run.Report().Entered, 3);
        Figue *f = run.Room().Figures.GetCurrent();
        MoveBody(f->GetTelo(), fault.shift, {}, 900); // a depth factor of 1: the whole shift
        EXPECT_FALSE(run.RunTicks(1));
        ASSERT_EQ(run.Report().Failures.size(), 1u);
        EXPECT_NE(run.Report().Failures[0].indexOf(QString::fromUtf8(fault.reported)), -1)
            << run.Report().Failures[0].toStdString();
    }
}

} // namespace
