#include "bench_scene.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <new>
#include <string_view>

// Every allocation of the process is counted, so a benchmark can report how many a tick makes.
namespace {

std::atomic<std::uint64_t> allocations{0};

// While recording, each allocation's call stack (on any thread) is kept in fixed storage, so
// that recording allocates nothing itself.
constexpr int MaxSites = 64;
constexpr int MaxFrames = 24;
struct Site {
    std::size_t Size = 0;
    int Depth = 0;
    std::array<void *, MaxFrames> Frames{};
};
std::array<Site, MaxSites> sites;
std::atomic<int> siteCount{0};
std::atomic<bool> recording{false};

void Record(std::size_t size)
{
    if (!recording.load(std::memory_order_relaxed))
        return;
    const int index = siteCount.fetch_add(1, std::memory_order_relaxed);
    if (index >= MaxSites)
        return;
    Site &site = sites[static_cast<std::size_t>(index)];
    site.Size = size;
    site.Depth = backtrace(site.Frames.data(), MaxFrames);
}

void *Allocate(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record(size);
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void *AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    Record(size);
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

enum class Place { Alone, Mdi, MdiCovered };

// A room shown alone as a top-level window, or as the program shows it: the widget of an MDI
// document window, optionally with a second document window over its lower right quarter
// (so that its paint is clipped by a sibling).
class PlacedRoom {
public:
    PlacedRoom(int figures, QSize client, Place place)
        : alone(MakeBenchScene(figures, client)), room(alone.get())
    {
        if (place == Place::Alone)
            return;
        area = std::make_unique<QMdiArea>();
        area->resize(client * 2);
        area->show();
        // The area owns the room now. The offscreen platform says it cannot reparent the window
        // it had shown; harmless, the room is drawn through the area's window from here on.
        QMdiSubWindow *document = area->addSubWindow(alone.release());
        document->show();
        QCoreApplication::processEvents();
        document->resize(client + (document->size() - room->size()));
        if (place == Place::MdiCovered) {
            QMdiSubWindow *cover = area->addSubWindow(new QWidget);
            cover->setGeometry(QRect(document->geometry().center(), client));
            cover->show();
        }
        QCoreApplication::processEvents();
    }

    TScenaWindow &Room() { return *room; }

private:
    std::unique_ptr<TScenaWindow> alone;
    std::unique_ptr<QMdiArea> area;
    TScenaWindow *room;
};

// Allocations per call once the room has ticked: what the per-tick path still allocates. Each
// benchmark gets a scene of its own, so earlier benchmarks do not warm it. A tick's own
// allocations beyond ComposeFrame are Qt's, in QWidget::repaint (its dirty regions, the paint
// event's QPainter and its state) and the backing store's flush; --alloc_sites lists them.
void CountAllocations(benchmark::State &state, Part part, Place place = Place::Alone)
{
    const QSize client = state.range(1) == 0 ? SmallClient : LargeClient;
    PlacedRoom placed(static_cast<int>(state.range(0)), client, place);
    TScenaWindow &room = placed.Room();
    // Warmed by ticks and by the part itself: a frame composed outside a tick may use more
    // threads than a small tick does, and its buffers grow once for them.
    for (int i = 0; i < WarmTicks; ++i) {
        room.Tick();
        Run(room, part);
    }
    const std::uint64_t before = allocations.load(std::memory_order_relaxed);
    std::int64_t calls = 0;
    for (auto _ : state) {
        Run(room, part);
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

// Arguments: figures, size, and 0 for a document window alone in the area, 1 for one covered.
void BM_AllocationsPerTickInMdi(benchmark::State &state)
{
    CountAllocations(state, Part::Tick, state.range(2) == 0 ? Place::Mdi : Place::MdiCovered);
}

BENCHMARK(BM_AllocationsPerTickInMdi)->Args({10, 0, 0})->Args({10, 0, 1})->Iterations(60);

// One frame as "library: function+offset", the function demangled where the library exports it;
// a bare "library+offset" is an address in that file (addr2line -f -C -e FILE OFFSET).
void PrintFrame(void *address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        std::printf("    %p\n", address);
        return;
    }
    const char *library = std::strrchr(info.dli_fname, '/');
    library = library ? library + 1 : info.dli_fname;
    if (info.dli_sname == nullptr) {
        std::printf("    %s+%#tx\n", library,
                    static_cast<char *>(address) - static_cast<char *>(info.dli_fbase));
        return;
    }
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    std::printf("    %s: %s+%#tx\n", library, status == 0 ? name.get() : info.dli_sname,
                static_cast<char *>(address) - static_cast<char *>(info.dli_saddr));
}

// --alloc_sites[=mdi|covered]: the call stack of every allocation in one tick of a warm
// 10-figure 700 x 400 room, placed as in BM_AllocationsPerTick or BM_AllocationsPerTickInMdi.
int PrintAllocationSites(Place place)
{
    PlacedRoom placed(10, SmallClient, place);
    TScenaWindow &room = placed.Room();
    for (int i = 0; i < WarmTicks; ++i)
        room.Tick();
    void *warm[1];
    backtrace(warm, 1); // loads the unwinder before recording starts
    recording = true;
    room.Tick();
    recording = false;
    const int count = siteCount.load();
    std::printf("%d allocations in one tick\n", count);
    for (int i = 0; i < std::min(count, MaxSites); ++i) {
        const Site &site = sites[static_cast<std::size_t>(i)];
        std::printf("#%d: %zu bytes\n", i + 1, site.Size);
        for (int f = 1; f < site.Depth; ++f) // frame 0 is Record itself
            PrintFrame(site.Frames[static_cast<std::size_t>(f)]);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 2 && std::strncmp(argv[1], "--alloc_sites", 13) == 0) {
        const std::string_view place = argv[1] + 13;
        if (place.empty())
            return PrintAllocationSites(Place::Alone);
        if (place == "=mdi")
            return PrintAllocationSites(Place::Mdi);
        if (place == "=covered")
            return PrintAllocationSites(Place::MdiCovered);
        std::fprintf(stderr, "--alloc_sites takes =mdi or =covered\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
