#include "parallel/work_crew.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Job after job, with fewer, as many and more parts than threads: every part runs exactly once,
// and the job has ended, every part's writes seen, when Run returns.
TEST(WorkCrew, EveryPartRunsOnceBeforeRunReturns)
{
    for (const int threads : {1, 2, 3, 8}) {
        WorkCrew crew(threads);
        ASSERT_EQ(crew.Threads(), threads);
        for (int job = 0; job < 200; ++job) {
            const int parts = 1 + job % 20;
            std::vector<int> runs(static_cast<std::size_t>(parts), 0); // plain ints: TSan checks
            crew.Run(parts, [&runs](int k) { ++runs[static_cast<std::size_t>(k)]; });
            for (int k = 0; k < parts; ++k)
                ASSERT_EQ(runs[static_cast<std::size_t>(k)], 1)
                    << threads << " threads, job " << job << ", part " << k;
        }
    }
}

// One thread, or one part, runs on the caller in order; a crew of one starts no thread.
TEST(WorkCrew, OneThreadRunsThePartsInOrderOnTheCaller)
{
    WorkCrew crew(1);
    std::vector<int> order;
    const std::thread::id caller = std::this_thread::get_id();
    bool elsewhere = false;
    crew.Run(5, [&](int k) {
        order.push_back(k);
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
    });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(elsewhere);
}

// The shared crew follows the number of threads set, from one job to the next.
TEST(WorkCrew, TickCrewFollowsTheThreadsSet)
{
    const int kept = TickThreads();
    for (const int threads : {3, 1, 8}) {
        SetTickThreads(threads);
        EXPECT_EQ(TickCrew().Threads(), threads);
        std::atomic<int> sum{0};
        TickCrew().Run(10, [&sum](int k) { sum += k; });
        EXPECT_EQ(sum, 45);
    }
    SetTickThreads(kept);
}

// The rooms the benchmarks measure: a 100-figure room of 1920 x 1080 ticks well inside the
// period on one thread, a 4K room or 1000 figures do not.
TEST(WorkCrew, OnlyBigTicksTakeTheThreads)
{
    struct Case {
        int figures;
        long long pixels;
        bool threads;
    };
    for (const Case &c :
         {Case{1, 700 * 400, false}, Case{100, 700 * 400, false}, Case{100, 1920 * 1080, false},
          Case{100, 3840 * 2160, true}, Case{1000, 700 * 400, true}, Case{1000, 1920 * 1080, true},
          Case{-5, -1, false}})
        EXPECT_EQ(TickGainsFromThreads(c.figures, c.pixels), c.threads)
            << c.figures << " figures, " << c.pixels << " pixels";
}

// A small tick runs alone while the threads are the default, and on the number set otherwise.
TEST(WorkCrew, SmallTickRunsAloneUnlessThreadsWereSet)
{
    if (std::getenv("KALVIX_THREADS") != nullptr)
        GTEST_SKIP() << "KALVIX_THREADS sets the threads for every tick";
    const int kept = TickThreads();
    ResetTickThreads();
    const int byDefault = TickThreads();
    {
        const SmallTick small(true);
        EXPECT_EQ(TickCrew().Threads(), 1);
        {
            const SmallTick big(false);
            EXPECT_EQ(TickCrew().Threads(), byDefault);
        }
        EXPECT_EQ(TickCrew().Threads(), 1);
        SetTickThreads(3);
        EXPECT_EQ(TickCrew().Threads(), 3);
    }
    ResetTickThreads();
    EXPECT_EQ(TickCrew().Threads(), byDefault);
    SetTickThreads(kept);
}

// A value the crew cannot take is named with the default taken instead; a usable or unset one
// says nothing.
TEST(WorkCrew, AnUnusableThreadCountIsToldOf)
{
    const struct {
        const char *value;
        const char *warning;
    } cases[] = {
        {nullptr, ""},
        {"1", ""},
        {"64", ""},
        {"0", "kalvix: KALVIX_THREADS is '0', not a number from 1 to 64; using the default, 8 "
              "threads"},
        {"65", "kalvix: KALVIX_THREADS is '65', not a number from 1 to 64; using the default, 8 "
               "threads"},
        {"", "kalvix: KALVIX_THREADS is '', not a number from 1 to 64; using the default, 8 "
             "threads"},
        {"4x", "kalvix: KALVIX_THREADS is '4x', not a number from 1 to 64; using the default, 8 "
               "threads"},
        {"99999999999999999999", "kalvix: KALVIX_THREADS is '99999999999999999999', not a number "
                                 "from 1 to 64; using the default, 8 threads"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ThreadsVariableWarning(c.value, 8), c.warning) << (c.value ? c.value : "unset");
    EXPECT_EQ(ThreadsVariableWarning("-2", 1),
              "kalvix: KALVIX_THREADS is '-2', not a number from 1 to 64; using the default, 1 "
              "thread");
}

} // namespace
