#include "bench_scene.h"
#include "floor_fill.h"
#include "parallel/work_crew.h"
#include "platform/device_context.h"
#include "summary_reporter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#ifdef KALVIX_HAVE_CAIRO
#include <cairo.h>
#endif
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Rooms that move (the motion step, ticks) are each benchmark's own and run a fixed number of
// ticks, so every run measures the same ticks of the same room. Rooms that are only drawn and
// sorted never move, so that a frame, its limit and the painter's version of it all show the
// same picture.
enum class Use { MotionStep, Ticks, Frames };

using SceneKey = std::tuple<Use, int, int, int>;

// The rooms made so far; emptied before the application ends, as windows must be.
std::map<SceneKey, std::unique_ptr<TScenaWindow>> &Scenes()
{
    static std::map<SceneKey, std::unique_ptr<TScenaWindow>> scenes;
    return scenes;
}

TScenaWindow &Scene(Use use, int figures, QSize client)
{
    auto &slot = Scenes()[{use, figures, client.width(), client.height()}];
    if (!slot)
        slot = MakeBenchScene(figures, client);
    return *slot;
}

int Figures(const benchmark::State &state)
{
    return static_cast<int>(state.range(0));
}

QSize ClientOf(std::int64_t size)
{
    return size == 0 ? SmallClient : size == 1 ? LargeClient : UhdClient;
}

void BM_MotionStep(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::MotionStep, Figures(state), SmallClient);
    for (auto _ : state)
        room.MotionStep();
}

void BM_SortByDepth(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), SmallClient);
    for (auto _ : state)
        room.Figures.SortByDepth();
}

// One tick as the timer runs it: the motion step, the frame, and its copy to the window.
void BM_Tick(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Ticks, Figures(state), ClientOf(state.range(1)));
    for (auto _ : state)
        room.Tick();
    state.SetItemsProcessed(state.iterations());
}

// The same ticks over range(2) threads, in wall-clock time. Each run builds its room afresh, so
// every thread count moves the same room through the same ticks, and drops it after.
void BM_TickThreads(benchmark::State &state)
{
    SetTickThreads(static_cast<int>(state.range(2)));
    TickCrew(); // the threads start before the clock does
    const std::unique_ptr<TScenaWindow> room =
        MakeBenchScene(Figures(state), ClientOf(state.range(1)));
    for (auto _ : state)
        room->Tick();
    state.SetItemsProcessed(state.iterations());
    SetTickThreads(1);
}

// The motion step of a 700 x 400 room over range(1) threads, wall-clock, a room of its own.
void BM_MotionStepThreads(benchmark::State &state)
{
    SetTickThreads(static_cast<int>(state.range(1)));
    TickCrew();
    const std::unique_ptr<TScenaWindow> room = MakeBenchScene(Figures(state), SmallClient);
    for (auto _ : state)
        room->MotionStep();
    SetTickThreads(1);
}

// A frame composed in the back buffer, without the screen.
void BM_ComposeFrame(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), ClientOf(state.range(1)));
    for (auto _ : state)
        room.ComposeFrame();
}

// The same frame with every polygon left to QPainter.
void BM_ComposeFramePainter(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), ClientOf(state.range(1)));
    room.BackDC->SetOptions({.Fill = PolygonFill::Painter});
    for (auto _ : state)
        room.ComposeFrame();
    room.BackDC->SetOptions({});
}

// The same frame with its polygons put down in the order drawn, or nearest first, whatever the
// frame's overdraw would choose.
template <HeldOrder order> void BM_ComposeFrameHeld(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), ClientOf(state.range(1)));
    room.BackDC->SetOptions({.Order = order});
    for (auto _ : state)
        room.ComposeFrame();
    room.BackDC->SetOptions({});
}

// The floor: the same frame's polygons (recorded once, gathering left out) filled the simplest
// way, far to near over the same room copy, each polygon's rows plain spans in its brush.
void BM_ComposeFrameFloor(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), ClientOf(state.range(1)));
    struct Recorded {
        std::vector<QPoint> Points;
        std::uint32_t Brush;
    };
    std::vector<Recorded> polygons;
    room.BackDC->SetOptions(
        {.Observer = [&polygons](const QPoint *points, int count, ColourRef, int, ColourRef brush) {
            polygons.push_back({std::vector<QPoint>(points, points + count), ToQRgb(brush)});
        }});
    room.ComposeFrame();
    room.BackDC->SetOptions({});

    QImage target = CreateCompatibleBitmap(room.ClientWidth, room.ClientHeight);
    const PixelRows surface{reinterpret_cast<std::uint32_t *>(target.bits()),
                            target.bytesPerLine() / 4, target.width(), target.height()};
    DeviceContext dc(target);
    FloorFill floor;
    for (auto _ : state) {
        dc.BitBlt(0, 0, room.ClientWidth, room.ClientHeight, room.RoomBitmap, 0, 0);
        for (const Recorded &p : polygons)
            floor.Fill(surface, p.Points.data(), static_cast<int>(p.Points.size()), p.Brush);
        benchmark::ClobberMemory();
    }
    state.counters["polygons"] = static_cast<double>(polygons.size());
}

#ifdef KALVIX_HAVE_CAIRO
// The same frame's polygons drawn by Cairo on an image surface, antialiasing off, far to near
// over the room's picture: each an odd-even fill and a one-pixel outline through the pixel
// centres, in the frame's colours. Cairo's pixels are its own (its rules differ from the
// painter's at edges), so this is a peer measured, not a frame compared. The polygons are those
// ComposeFrame draws, recorded once; gathering them is left out.
void BM_ComposeFrameCairo(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), ClientOf(state.range(1)));
    struct Recorded {
        std::vector<QPoint> Points;
        ColourRef Pen;
        ColourRef Brush;
    };
    std::vector<Recorded> polygons;
    room.BackDC->SetOptions({.Observer = [&polygons](const QPoint *points, int count, ColourRef pen,
                                                     int, ColourRef brush) {
        polygons.push_back({std::vector<QPoint>(points, points + count), pen, brush});
    }});
    room.ComposeFrame();
    room.BackDC->SetOptions({});

    QImage roomPicture = room.RoomBitmap.copy();
    QImage target = CreateCompatibleBitmap(room.ClientWidth, room.ClientHeight);
    cairo_surface_t *under = cairo_image_surface_create_for_data(
        roomPicture.bits(), CAIRO_FORMAT_RGB24, roomPicture.width(), roomPicture.height(),
        static_cast<int>(roomPicture.bytesPerLine()));
    cairo_surface_t *surface = cairo_image_surface_create_for_data(
        target.bits(), CAIRO_FORMAT_RGB24, target.width(), target.height(),
        static_cast<int>(target.bytesPerLine()));
    cairo_t *cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_width(cr, 1.0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const auto rgb = [cr](ColourRef c) {
        const QRgb q = ToQRgb(c);
        cairo_set_source_rgb(cr, qRed(q) / 255.0, qGreen(q) / 255.0, qBlue(q) / 255.0);
    };
    for (auto _ : state) {
        cairo_set_source_surface(cr, under, 0, 0);
        cairo_paint(cr);
        for (const Recorded &p : polygons) {
            cairo_new_path(cr);
            for (const QPoint &q : p.Points)
                cairo_line_to(cr, q.x() + 0.5, q.y() + 0.5);
            cairo_close_path(cr);
            rgb(p.Brush);
            cairo_fill_preserve(cr);
            rgb(p.Pen);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(under);
    state.counters["polygons"] = static_cast<double>(polygons.size());
}
#endif

// The frame and its copy to the window, as a tick paints it.
void BM_Paint(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, Figures(state), ClientOf(state.range(1)));
    for (auto _ : state)
        room.Paint();
}

// The limit, part one: one whole-frame copy at memory speed.
void BM_FrameCopy(benchmark::State &state)
{
    const QSize client = ClientOf(state.range(0));
    const std::size_t pixels = static_cast<std::size_t>(client.width()) * client.height();
    std::vector<std::uint32_t> from(pixels, 0x00123456U);
    std::vector<std::uint32_t> to(pixels, 0U);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(pixels * 4));
}

// The limit, part two: a solid fill of as many pixels as the frame's polygons cover.
void BM_CoveredFill(benchmark::State &state)
{
    const QSize client = ClientOf(state.range(1));
    TScenaWindow &room = Scene(Use::Frames, Figures(state), client);
    const std::uint64_t covered = CoveredPixels(room);
    const std::size_t frame = static_cast<std::size_t>(client.width()) * client.height();
    std::vector<std::uint32_t> pixels(frame, 0U);
    for (auto _ : state) {
        std::uint64_t left = covered;
        while (left > 0) {
            const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(left, frame));
            std::fill_n(pixels.data(), part, 0xff808080U);
            left -= part;
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["covered_px"] = static_cast<double>(covered);
    state.counters["overdraw"] = static_cast<double>(covered) / static_cast<double>(frame);
}

// The two copies as the program makes them: the empty room into the back buffer, and the back
// buffer onto a window-sized picture the way the paint event draws it.
void BM_ProgramCopies(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Frames, 1, ClientOf(state.range(0)));
    QImage screen = CreateCompatibleBitmap(room.ClientWidth, room.ClientHeight);
    for (auto _ : state) {
        room.BackDC->BitBlt(0, 0, room.ClientWidth, room.ClientHeight, room.RoomBitmap, 0, 0);
        QPainter painter(&screen);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, room.BackBitmap);
    }
}

// Ticks a moving room runs per measurement: a few tenths of a second's worth. The 4K room runs
// the ticks of the 1920 x 1080 room, so the two differ only in their pixels.
std::int64_t TicksFor(int figures, std::int64_t size)
{
    const std::int64_t ticks = figures <= 1     ? 20000
                               : figures <= 10  ? 4000
                               : figures <= 100 ? 600
                                                : 100;
    return size == 0 ? ticks : ticks / 4;
}

// The 4K room with one figure (its copies) and with 100 (the goal's room) only, to keep the run
// short.
bool Registered(int figures, std::int64_t size)
{
    return size < 2 || figures == 1 || figures == 100;
}

void RegisterAll()
{
    using benchmark::RegisterBenchmark;
    constexpr int counts[] = {1, 10, 100, 1000};
    constexpr std::int64_t sizes[] = {0, 1, 2};
    const auto micro = benchmark::kMicrosecond;
    // Registered one figure count at a time: each runs its own number of ticks.
    for (int n : counts)
        RegisterBenchmark("BM_MotionStep", BM_MotionStep)
            ->Arg(n)
            ->Iterations(TicksFor(n, 0))
            ->Unit(micro);
    for (int n : counts)
        RegisterBenchmark("BM_SortByDepth", BM_SortByDepth)->Arg(n)->Unit(micro);
    for (std::int64_t size : sizes)
        for (int n : counts)
            if (Registered(n, size))
                RegisterBenchmark("BM_Tick", BM_Tick)
                    ->Args({n, size})
                    ->Iterations(TicksFor(n, size))
                    ->Unit(micro);
    const auto frames = [&](const char *name, void (*fn)(benchmark::State &),
                            bool everySize = false) {
        for (std::int64_t size : sizes)
            for (int n : counts)
                if (everySize || Registered(n, size))
                    RegisterBenchmark(name, fn)->Args({n, size})->Unit(micro);
    };
    // Threads: the one-thread path beside the others in every run, up to 8 for the crowded
    // room at 1920 x 1080.
    const auto threaded = [&](int n, std::int64_t size, std::initializer_list<int> threads) {
        for (int t : threads)
            RegisterBenchmark("BM_TickThreads", BM_TickThreads)
                ->Args({n, size, t})
                ->Iterations(TicksFor(n, size))
                ->UseRealTime()
                ->Unit(micro);
    };
    threaded(1000, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    threaded(1000, 0, {1, 8});
    threaded(100, 0, {1, 8});
    threaded(100, 1, {1, 8});
    threaded(100, 2, {1, 8});
    for (int t : {1, 8})
        RegisterBenchmark("BM_MotionStepThreads", BM_MotionStepThreads)
            ->Args({1000, t})
            ->Iterations(TicksFor(1000, 0))
            ->UseRealTime()
            ->Unit(micro);
    // The frame and its floor at every count and size: exact/floor is read at all of them.
    frames("BM_ComposeFrame", BM_ComposeFrame, true);
    frames("BM_ComposeFrameFloor", BM_ComposeFrameFloor, true);
    frames("BM_ComposeFramePainter", BM_ComposeFramePainter);
#ifdef KALVIX_HAVE_CAIRO
    frames("BM_ComposeFrameCairo", BM_ComposeFrameCairo);
#endif
    frames("BM_ComposeFrameAsDrawn", BM_ComposeFrameHeld<HeldOrder::AsDrawn>);
    frames("BM_ComposeFrameNearestFirst", BM_ComposeFrameHeld<HeldOrder::NearestFirst>);
    frames("BM_Paint", BM_Paint);
    for (std::int64_t size : sizes)
        RegisterBenchmark("BM_FrameCopy", BM_FrameCopy)->Arg(size)->Unit(micro);
    frames("BM_CoveredFill", BM_CoveredFill);
    for (std::int64_t size : sizes)
        RegisterBenchmark("BM_ProgramCopies", BM_ProgramCopies)->Arg(size)->Unit(micro);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetTickThreads(1); // every figure but the threads' own is the one-thread path
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Scenes().clear();
    benchmark::Shutdown();
    return 0;
}
