#include "parallel/work_crew.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

WorkCrew::WorkCrew(int threads) : start(std::max(threads, 1)), done(std::max(threads, 1))
{
    workers.reserve(static_cast<std::size_t>(std::max(threads, 1) - 1));
    for (int k = 1; k < threads; ++k)
        workers.emplace_back([this] { Loop(); });
}

WorkCrew::~WorkCrew()
{
    if (workers.empty())
        return;
    stopping = true;
    start.arrive_and_wait();
    for (std::thread &worker : workers)
        worker.join();
}

// Parts are taken from a counter rather than dealt out, so a thread the machine holds back
// leaves its share to the others.
void WorkCrew::Take()
{
    for (int k = next.fetch_add(1, std::memory_order_relaxed); k < jobParts;
         k = next.fetch_add(1, std::memory_order_relaxed))
        job(jobContext, k);
}

void WorkCrew::Start(int parts, void (*call)(void *, int), void *context)
{
    job = call;
    jobContext = context;
    jobParts = parts;
    next.store(0, std::memory_order_relaxed);
    start.arrive_and_wait(); // the barrier orders the job's fields before every worker's reads
    Take();
    done.arrive_and_wait(); // and every part's writes before the caller goes on
}

void WorkCrew::Loop()
{
    // The allocator sets up each thread's own cache at the thread's first allocation: made
    // here, it never falls in the middle of a job, on whichever thread first takes a part.
    void *volatile first = std::malloc(1);
    std::free(first);
    while (true) {
        start.arrive_and_wait();
        if (stopping)
            return;
        Take();
        done.arrive_and_wait();
    }
}

namespace {

constexpr int DefaultMostThreads = 8; // beyond 8 the frames gain little (bench/README.md)
constexpr int MostThreads = 64;

// One thread's tick is about 0.8 ms a million pixels and 0.013 ms a figure (bench/README.md,
// "Threads"): a figure weighs as much as 16,000 pixels, and 6 million such weigh about 5 ms.
constexpr long long PixelsPerFigure = 16'000;
constexpr long long ThreadsFromWeight = 6'000'000;

// The number a KALVIX_THREADS value asks for; 0 when it asks for none that can be had.
int ThreadsNamed(const char *text)
{
    if (text == nullptr)
        return 0;
    char *end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && errno == 0 && n >= 1 && n <= MostThreads)
        return static_cast<int>(n);
    return 0;
}

int ThreadsFromEnvironment()
{
    return ThreadsNamed(std::getenv("KALVIX_THREADS"));
}

int CoreThreads()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(static_cast<int>(std::min(cores, 1024U)), 1, DefaultMostThreads);
}

int DefaultThreads()
{
    if (const int n = ThreadsFromEnvironment(); n != 0)
        return n;
    return CoreThreads();
}

// Said once, when the crew's numbers are first read: a value that is ignored silently looks
// like one that was taken.
int WarnedDefaultThreads()
{
    const std::string warning =
        ThreadsVariableWarning(std::getenv("KALVIX_THREADS"), CoreThreads());
    if (!warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    return DefaultThreads();
}

struct TickCrewState {
    int threads = WarnedDefaultThreads();
    bool chosen = ThreadsFromEnvironment() != 0; // a number asked for holds for every tick
    bool small = false;                          // inside a SmallTick
    std::unique_ptr<WorkCrew> crew;
    WorkCrew alone{1}; // starts no thread
};

TickCrewState &State()
{
    static TickCrewState state;
    return state;
}

void UseThreads(TickCrewState &state, int threads)
{
    threads = std::clamp(threads, 1, MostThreads);
    if (threads == state.threads)
        return;
    state.crew.reset();
    state.threads = threads;
}

} // namespace

std::string ThreadsVariableWarning(const char *value, int fallback)
{
    if (value == nullptr || ThreadsNamed(value) != 0)
        return {};
    return "kalvix: KALVIX_THREADS is '" + std::string(value) + "', not a number from 1 to " +
           std::to_string(MostThreads) + "; using the default, " + std::to_string(fallback) +
           (fallback == 1 ? " thread" : " threads");
}

WorkCrew &TickCrew()
{
    TickCrewState &state = State();
    if (state.small && !state.chosen)
        return state.alone;
    if (!state.crew)
        state.crew = std::make_unique<WorkCrew>(state.threads);
    return *state.crew;
}

int TickThreads()
{
    return State().threads;
}

void SetTickThreads(int threads)
{
    TickCrewState &state = State();
    state.chosen = true;
    UseThreads(state, threads);
}

void ResetTickThreads()
{
    TickCrewState &state = State();
    state.chosen = ThreadsFromEnvironment() != 0;
    UseThreads(state, DefaultThreads());
}

bool TickGainsFromThreads(int figures, long long pixels)
{
    return std::max(figures, 0) * PixelsPerFigure + std::max(pixels, 0LL) > ThreadsFromWeight;
}

SmallTick::SmallTick(bool small) : kept(State().small)
{
    State().small = small;
}

SmallTick::~SmallTick()
{
    State().small = kept;
}
