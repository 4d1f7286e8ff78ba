#include "bench_scene.h"
#include "platform/device_context.h"
#include "summary_reporter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Motion benchmarks move their rooms; frame benchmarks only draw theirs, so that a frame, its
// limit and the painter's version of it all show the same picture.
enum class Use { Motion, Frames };

TScenaWindow &Scene(Use use, int figures, QSize client)
{
    static std::map<std::tuple<Use, int, int, int>, std::unique_ptr<TScenaWindow>> scenes;
    auto &slot = scenes[{use, figures, client.width(), client.height()}];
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
    return size == 0 ? SmallClient : LargeClient;
}

void BM_MotionStep(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Motion, Figures(state), SmallClient);
    for (auto _ : state)
        room.MotionStep();
}

void BM_SortByDepth(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Motion, Figures(state), SmallClient);
    for (auto _ : state)
        room.Figures.SortByDepth();
}

// One tick as the timer runs it: the motion step, the frame, and its copy to the window.
void BM_Tick(benchmark::State &state)
{
    TScenaWindow &room = Scene(Use::Motion, Figures(state), ClientOf(state.range(1)));
    for (auto _ : state)
        room.Tick();
    state.SetItemsProcessed(state.iterations());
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
    room.BackDC->SetPolygonFill(PolygonFill::Painter);
    for (auto _ : state)
        room.ComposeFrame();
    room.BackDC->SetPolygonFill(PolygonFill::Spans);
}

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

void FigureCounts(benchmark::internal::Benchmark *b)
{
    for (int n : {1, 10, 100, 1000})
        b->Arg(n);
}

void FigureCountsAndSizes(benchmark::internal::Benchmark *b)
{
    for (int size : {0, 1})
        for (int n : {1, 10, 100, 1000})
            b->Args({n, size});
}

void Sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(1);
}

BENCHMARK(BM_MotionStep)->Apply(FigureCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortByDepth)->Apply(FigureCounts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tick)->Apply(FigureCountsAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeFrame)->Apply(FigureCountsAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeFramePainter)->Apply(FigureCountsAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Apply(FigureCountsAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCopy)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoveredFill)->Apply(FigureCountsAndSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProgramCopies)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
