#include "bench_scene.h"

#include <QApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <new>

// Every allocation of the process is counted, so a benchmark can report how many a tick makes.
namespace {

std::atomic<std::uint64_t> allocations{0};

void *Allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void *AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void *p = std::aligned_alloc(align, rounded == 0 ? align : rounded))
        return p;
    throw std::bad_alloc();
}

} // namespace

void *operator new(std::size_t size)
{
    return Allocate(size);
}
void *operator new[](std::size_t size)
{
    return Allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new(std::size_t size, std::align_val_t a)
{
    return AllocateAligned(size, a);
}
void *operator new[](std::size_t size, std::align_val_t a)
{
    return AllocateAligned(size, a);
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete[](void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}

namespace {

constexpr int WarmTicks = 2; // the first ticks may grow buffers that are reused afterwards

enum class Part { MotionStep, ComposeFrame, Tick };

void Run(TScenaWindow &room, Part part)
{
    switch (part) {
    case Part::MotionStep:
        room.MotionStep();
        break;
    case Part::ComposeFrame:
        room.ComposeFrame();
        break;
    case Part::Tick:
        room.Tick();
        break;
    }
}

// Allocations per call once the room has ticked: what the per-tick path still allocates. Each
// benchmark gets a scene of its own, so earlier benchmarks do not warm it. A tick's own
// allocations beyond ComposeFrame are Qt's, in QWidget::repaint (its dirty regions, the paint
// event's QPainter and its state) and the backing store's flush.
void CountAllocations(benchmark::State &state, Part part)
{
    const QSize client = state.range(1) == 0 ? SmallClient : LargeClient;
    auto room = MakeBenchScene(static_cast<int>(state.range(0)), client);
    for (int i = 0; i < WarmTicks; ++i)
        room->Tick();
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    std::int64_t calls = 0;
    for (auto _ : state) {
        Run(*room, part);
        ++calls;
    }
    const std::uint64_t made = allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_call"] =
        calls > 0 ? static_cast<double>(made) / static_cast<double>(calls) : 0.0;
}

void BM_AllocationsPerMotionStep(benchmark::State &state)
{
    CountAllocations(state, Part::MotionStep);
}

void BM_AllocationsPerComposeFrame(benchmark::State &state)
{
    CountAllocations(state, Part::ComposeFrame);
}

void BM_AllocationsPerTick(benchmark::State &state)
{
    CountAllocations(state, Part::Tick);
}

// Long enough runs that buffers kept between ticks have met their largest size.
void Runs(benchmark::internal::Benchmark *b)
{
    for (int size : {0, 1})
        for (int n : {1, 10, 100, 1000})
            b->Args({n, size});
}

BENCHMARK(BM_AllocationsPerMotionStep)->Apply(Runs)->Iterations(300);
BENCHMARK(BM_AllocationsPerComposeFrame)->Apply(Runs)->Iterations(60);
BENCHMARK(BM_AllocationsPerTick)->Apply(Runs)->Iterations(60);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
