/*
 * Moves one room tick by tick without an event loop and checks its figures after each tick, then
 * judges the heap over the whole run. SoakRun owns the room and the growing report; RunSoak drives
 * it through the warm-up, a first memory reading, and chunks with a progress call after each. The
 * bound rests on the largest starting speed, so the constructor adds the figures, then takes their
 * speeds, then sets the bound. The first failed figure check ends the run.
 */
#include "soak_run.h"

#include "body/body_transforms.h"
#include "figures/figure_kinds.h"
#include "heap_usage.h"
#include "scene/scena_window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int RoomPixelsWide = 700; // the first size of a room: one pixel per room unit
constexpr int RoomPixelsHigh = 400;
constexpr long long EveryFigureInBy = 1000; // a new figure is a few dozen ticks from the front

bool Finite(Tochka p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// A figure without this list has nothing to check and passes.
bool AllFinite(const Spisok *points)
{
    if (!points)
        return true;
    for (int i = 0; i < points->Capacity(); ++i) {
        if (!Finite(points->Get(i)))
            return false;
    }
    return true;
}

QString Describe(Tochka p)
{
    return QStringLiteral("(%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z);
}

// The ticks before the heap is first read: enough for every buffer a tick uses to reach its
// size (2000, or half a shorter run, at least one), and up to the second frame, after which the
// frame's buffers exist (or the last frame, in a run that composes fewer). A run no longer than
// its warm-up leaves nothing to measure.
long long WarmUpTicks(const SoakOptions &options)
{
    // With 3000 ticks and a frame every 1400, half the run is 1500, but the second frame falls at
    // 2800, so the warm-up lasts 2800 ticks and 200 remain to measure. The lower limit of 1 serves
    // a run of a single tick, whose half is 0.
    long long warmUp = std::clamp(options.Ticks / 2, 1LL, 2000LL);
    if (options.PaintEvery > 0) {
        const long long frames = std::min(2LL, options.Ticks / options.PaintEvery);
        warmUp = std::max(warmUp, frames * options.PaintEvery);
    }
    return std::min(warmUp, options.Ticks);
}

} // namespace

SoakRun::SoakRun(const SoakOptions &soakOptions, HeapCounter heapInUse)
    : options(soakOptions), heap(heapInUse), room(std::make_unique<TScenaWindow>())
{
    // Set before SetupWindow so that the crystal's placement reads this clock too, and released
    // after the last figure is added.
    SetPlacementClock(CountingClock(options.Clock));
    room->SetupWindow(); // the room's own crystal
    if (options.Figures == 0)
        room->Figures.RemoveCurrent(); // as the user deletes it
    room->RebuildView(RoomPixelsWide, RoomPixelsHigh);
    // Starts at 1 because the crystal is the first figure: 50 figures mean 49 added, their kinds
    // taken in turn from 0.
    for (int i = 1; i < options.Figures; ++i)
        room->AddFigure((i - 1) % FigureKindCount);
    SetPlacementClock({});

    report.Figures = room->Figures.Count;
    for (int i = 0; i < room->Figures.Count; ++i) {
        room->Figures.Select(i);
        report.MaxSpeed =
            std::max(report.MaxSpeed, LargestComponent(room->Figures.GetCurrent()->Velocity));
    }
    ResetBound();
}

// Defined where TScenaWindow is a complete type, which the unique_ptr needs to delete the room.
SoakRun::~SoakRun() = default;

// Needs MaxSpeed to be known. The entered flags go by figure index, so a change in the room's size
// or in its figures calls for a new bound and cleared flags.
void SoakRun::ResetBound()
{
    report.Bound = BoundFor(room->Width, room->Height, room->LongZ, room->VanishZ, report.MaxSpeed);
    entered.assign(static_cast<std::size_t>(room->Figures.Count), false);
    report.Entered = 0;
}

// The tick is counted before the frame and the checks, so a frame falls on each multiple of
// PaintEvery and a failure carries the number of the tick that caused it.
bool SoakRun::RunTicks(long long n)
{
    for (long long i = 0; i < n; ++i) {
        room->MotionStep();
        ++report.Ticks;
        if (options.PaintEvery > 0 && report.Ticks % options.PaintEvery == 0) {
            room->ComposeFrame();
            ++report.Frames;
        }
        if (!CheckFigures())
            return false;
    }
    return true;
}

bool SoakRun::CheckFigures()
{
    SpisokObject &figures = room->Figures;
    for (int i = 0; i < figures.Count; ++i) {
        figures.Select(i);
        const Figue &f = *figures.GetCurrent();
        const Telo &body = f.Body;
        // Comes ahead of the speed check because comparisons with NaN are false: a NaN velocity
        // could slip through the test below.
        if (!AllFinite(body.View.get()) || !AllFinite(body.Model.get()) || !Finite(f.Velocity)) {
            Fail(QStringLiteral("figure %1 (%2) has a coordinate that is not finite")
                     .arg(i)
                     .arg(QString::fromStdString(f.Name)));
            return false;
        }
        if (LargestComponent(f.Velocity) > report.MaxSpeed) {
            Fail(QStringLiteral("figure %1 sped up to %2").arg(i).arg(Describe(f.Velocity)));
            return false;
        }
        const Tochka c = f.Center();
        const auto slot = static_cast<std::size_t>(i);
        if (!entered[slot]) {
            // The bound reaches a little in front of the room, to negative z, so the test on z
            // keeps a figure still approaching the front from counting as entered. Until it has
            // entered, a figure may be anywhere.
            if (c.z >= 0.0 && report.Bound.Contains(c)) {
                entered[slot] = true;
                ++report.Entered;
                report.LastEntry = report.Ticks;
            }
        } else if (!report.Bound.Contains(c)) {
            // The four texts go in with one arg() call, so a percent sign in a figure's name is
            // not taken for a placeholder.
            Fail(QStringLiteral("figure %1 (%2) left the bound: centre %3, bound %4 to %5")
                     .arg(i)
                     .arg(QString::fromStdString(f.Name), Describe(c), Describe(report.Bound.Low),
                          Describe(report.Bound.High)));
            return false;
        }
    }
    return true;
}

void SoakRun::Fail(const QString &what)
{
    report.Failures.push_back(QStringLiteral("tick %1: %2").arg(report.Ticks).arg(what));
}

void SoakRun::MarkWarmedUp()
{
    report.WarmUp = report.Ticks;
    report.HeapAfterWarmUp = heap();
    report.ResidentAfterWarmUp = ResidentBytes();
}

// Reads memory afresh on each call. The reference is to the live report, which later ticks go on
// changing.
const SoakReport &SoakRun::Report()
{
    report.HeapNow = heap();
    report.ResidentNow = ResidentBytes();
    return report;
}

SoakReport RunSoak(const SoakOptions &options,
                   const std::function<void(const SoakReport &)> &progress, HeapCounter heapInUse)
{
    SoakRun run(options, heapInUse);
    const long long warmUp = WarmUpTicks(options);
    const long long progressEvery = std::max(1LL, options.Ticks / 20);

    bool ok = run.RunTicks(warmUp);
    // Done even when the warm-up failed, so the report has its first memory figures in either
    // case.
    run.MarkWarmedUp();
    for (long long done = warmUp; ok && done < options.Ticks;) {
        // The first chunk is cut to land on a multiple of progressEvery: with 1000000 ticks the
        // step is 50000, so after a warm-up of 2000 the first chunk is 48000 and the rest are full
        // steps.
        const long long chunk =
            std::min(progressEvery - done % progressEvery, options.Ticks - done);
        ok = run.RunTicks(chunk);
        done += chunk;
        if (progress)
            progress(run.Report());
    }
    // A copy, since run and its report end with this function. The checks below add their results
    // to the copy.
    SoakReport report = run.Report();
    // A run cut short would be judged unfairly by the remaining checks, so its one failure stands
    // alone.
    if (!ok)
        return report;
    if (report.Entered < report.Figures && report.Ticks >= EveryFigureInBy)
        report.Failures.push_back(QStringLiteral("only %1 of %2 figures entered the room")
                                      .arg(report.Entered)
                                      .arg(report.Figures));
    // The order of the cases matters: the run's length is settled first, then whether both counts
    // exist, and only then is the growth, which needs both, compared with the limit.
    if (warmUp >= options.Ticks)
        report.HeapCheckSkipped =
            QStringLiteral("the warm-up (2000 ticks or half the run, and up to the second frame) "
                           "lasts until tick %1, the run's last, so nothing is left to measure")
                .arg(options.Ticks);
    else if (!report.HeapAfterWarmUp || !report.HeapNow)
        report.HeapCheckSkipped = QStringLiteral(
            "the allocator keeps no count of the heap (as under valgrind, whose own leak check "
            "stands in)");
    else if (report.HeapGrowth() > AllowedHeapGrowth)
        report.Failures.push_back(
            QStringLiteral("the heap grew by %1 bytes after the warm-up").arg(report.HeapGrowth()));
    return report;
}
