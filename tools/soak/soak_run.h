#pragma once

#include "heap_usage.h"
#include "room_bound.h"
#include "soak_options.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TScenaWindow;

// What a soak has seen so far.
struct SoakReport {
    long long Ticks = 0;     // ticks run
    long long Frames = 0;    // frames composed
    int Figures = 0;         // figures checked after every tick
    int Entered = 0;         // of them, those inside the bound since some tick
    long long LastEntry = 0; // the tick by which the last of them entered
    double MaxSpeed = 0.0;   // the largest speed component at the start
    RoomBound Bound;         // where an entered figure's centre must stay
    long long WarmUp = 0;    // the tick after which the heap is first read
    // None where the allocator keeps no count.
    std::optional<std::size_t> HeapAfterWarmUp;
    std::optional<std::size_t> HeapNow;
    std::size_t ResidentAfterWarmUp = 0;
    std::size_t ResidentNow = 0;
    QString HeapCheckSkipped;      // why the heap was not compared; empty when it was
    std::vector<QString> Failures; // the check that failed, with its tick and figure

    // Growth of the heap since the warm-up; negative when it shrank, 0 when it was not counted.
    long long HeapGrowth() const
    {
        if (!HeapAfterWarmUp || !HeapNow)
            return 0;
        return static_cast<long long>(*HeapNow) - static_cast<long long>(*HeapAfterWarmUp);
    }
};

// Reads the heap in use; HeapInUse unless a test stands in for it.
using HeapCounter = std::optional<std::size_t> (*)();

// One room run off screen for as long as asked, its figures checked after every tick. The room
// is the program's own scene window, set up and sized as the program does it, with the figures
// the options ask for.
class SoakRun {
public:
    explicit SoakRun(const SoakOptions &options, HeapCounter heapInUse = HeapInUse);
    ~SoakRun();

    SoakRun(const SoakRun &) = delete;
    SoakRun &operator=(const SoakRun &) = delete;

    TScenaWindow &Room() { return *room; }

    // Runs n ticks, composing a frame every PaintEvery ticks. Stops at the first failed check;
    // false then.
    bool RunTicks(long long n);

    // The room's size changed: its bound is derived anew and every figure must enter it again.
    void ResetBound();

    // From here on the heap has to stay as it is: caches and buffers have reached their size.
    void MarkWarmedUp();

    const SoakReport &Report();

private:
    bool CheckFigures();
    void Fail(const QString &what);

    SoakOptions options;
    HeapCounter heap;
    std::unique_ptr<TScenaWindow> room;
    std::vector<bool> entered; // by list position: the list does not change during a soak
    SoakReport report;
};

// The whole soak the options ask for: warm-up, the ticks, the memory comparison. Calls progress
// about twenty times on the way.
SoakReport RunSoak(const SoakOptions &options,
                   const std::function<void(const SoakReport &)> &progress,
                   HeapCounter heapInUse = HeapInUse);

// The growth of the heap after the warm-up that still counts as none: a tick allocates nothing
// it keeps, so only the allocator's own book-keeping may move a little (glibc's per-thread
// caches count as in use: a few kilobytes come and go).
constexpr long long AllowedHeapGrowth = 16 * 1024;
