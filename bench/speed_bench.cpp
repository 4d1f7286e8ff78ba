// The speed settings as the timer gives them: for each, the frame's client with one room of 20
// figures runs for a few seconds, and the rate is measured from the first tick to the last.
// A setting off by more than 5 % is reported as an error and the program ends with status 1.
#include "app/kalvix_window.h"
#include "body/body_transforms.h"
#include "scene/scena_window.h"
#include "scene/start_figures.h"
#include "view/tick_control.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

constexpr double Tolerance = 0.05;
bool anyOff = false;

void BM_TickRate(benchmark::State &state)
{
    const int speed = static_cast<int>(state.range(0));
    // Enough ticks for the 5 %: at 1 a second, six intervals time it to the millisecond.
    const int runMs = speed == 1 ? 6500 : 3000;
    TKalvixWindow client;
    client.resize(1000, 700);
    client.show();
    client.SetupWindow();
    SetPlacementClock(CountingClock(1));
    AddStartFigures(*client.OpenScene(), CycledKinds(19));
    SetPlacementClock({});
    TickControl::Instance().SetTicksPerSecond(speed);

    QElapsedTimer clock;
    std::vector<qint64> ticks;
    ticks.reserve(1000);
    QObject::connect(&client.Timer, &WindowTimer::Timeout, &client,
                     [&] { ticks.push_back(clock.nsecsElapsed()); });
    for (auto _ : state) {
        ticks.clear();
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(runMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    TickControl::Instance().SetTicksPerSecond(TickControl::NormalSpeed);
    if (ticks.size() < 2) {
        state.SkipWithError("fewer than two ticks");
        anyOff = true;
        return;
    }
    const double seconds = static_cast<double>(ticks.back() - ticks.front()) * 1e-9;
    const double measured = static_cast<double>(ticks.size() - 1) / seconds;
    const double off = (measured - speed) / speed;
    state.counters["setting"] = speed;
    state.counters["measured"] = measured;
    state.counters["off_pct"] = 100.0 * off;
    state.counters["ticks"] = static_cast<double>(ticks.size());
    if (std::abs(off) > Tolerance) {
        state.SkipWithError("the measured rate is more than 5 % off the setting");
        anyOff = true;
    }
}

BENCHMARK(BM_TickRate)
    ->ArgName("setting")
    ->Arg(100)
    ->Arg(50)
    ->Arg(25)
    ->Arg(10)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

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
    return anyOff ? 1 : 0;
}
