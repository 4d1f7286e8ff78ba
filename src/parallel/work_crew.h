#pragma once

#include <atomic>
#include <barrier>
#include <string>
#include <thread>
#include <vector>

// A fixed set of threads, started once, that run the parts of one job at a time beside the
// calling thread. Which thread runs which part is left open, so a job must give the same result
// whatever the order of its parts; the parts of one job never share what they write.
class WorkCrew {
public:
    explicit WorkCrew(int threads); // counting the caller; below 1 counts as 1 (no thread started)
    ~WorkCrew();

    WorkCrew(const WorkCrew &) = delete;
    WorkCrew &operator=(const WorkCrew &) = delete;

    int Threads() const { return static_cast<int>(workers.size()) + 1; }

    // Calls part(k) once for every k in 0..parts-1 and returns when all have returned. Nothing
    // is allocated; with one thread, or one part, the caller runs them all in order.
    template <class Part> void Run(int parts, Part &&part)
    {
        if (parts <= 0)
            return;
        if (workers.empty() || parts == 1) {
            for (int k = 0; k < parts; ++k)
                part(k);
            return;
        }
        using P = std::remove_reference_t<Part>;
        Start(
            parts, [](void *context, int k) { (*static_cast<P *>(context))(k); },
            const_cast<void *>(static_cast<const void *>(&part)));
    }

private:
    void Start(int parts, void (*call)(void *, int), void *context);
    void Take(); // runs parts until none is left
    void Loop();

    std::vector<std::thread> workers;
    std::barrier<> start;
    std::barrier<> done;
    // The job, written before start and read after it.
    void (*job)(void *, int) = nullptr;
    void *jobContext = nullptr;
    int jobParts = 0;
    bool stopping = false;
    std::atomic<int> next{0}; // the next part not yet taken
};

// The crew the ticks of every room share (they run one at a time on the user-interface thread).
// Made on first use with TickThreads() threads; a crew of one inside a SmallTick.
WorkCrew &TickCrew();

// The number of threads a tick uses: by default the machine's cores up to 8, or KALVIX_THREADS
// when that is set to a number from 1 to 64. Setting it ends the crew's threads and starts the
// new number at the next use; it must not be called while a job runs. A number set, here or by
// KALVIX_THREADS, holds for every tick, small ones too; ResetTickThreads goes back to the default.
int TickThreads();
void SetTickThreads(int threads);
void ResetTickThreads();

// The line said on standard error, once, for a KALVIX_THREADS value the crew cannot take
// (fallback: the default it takes instead); empty for an unset or usable value.
std::string ThreadsVariableWarning(const char *value, int fallback);

// Whether a tick of a room with that many figures and pixels is big enough to gain from the
// crew: on one thread it would take more than about half the timer's 10 ms. Below that the
// threads only add the CPU that waking them and splitting the frame cost (bench/README.md).
bool TickGainsFromThreads(int figures, long long pixels);

// For its lifetime, when small and the number of threads is the default, TickCrew() is a crew
// of one, so the tick runs on the calling thread and wakes none.
class SmallTick {
public:
    explicit SmallTick(bool small);
    ~SmallTick();
    SmallTick(const SmallTick &) = delete;
    SmallTick &operator=(const SmallTick &) = delete;

private:
    bool kept;
};
