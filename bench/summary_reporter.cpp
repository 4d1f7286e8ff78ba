/*
 * Prints the ordinary console report and, once the benchmarks are over, tables that set their
 * times against each other. ReportRuns keeps one Measured for each function and argument string
 * while results come in, and Finalize has the Print methods read them back through Find. A
 * benchmark that did not run or failed is simply absent: Find gives null, and the cell, row or
 * sentence that needs it is left blank or out. Function names and the order of their arguments in
 * the keys must therefore match the registered benchmarks exactly.
 */
#include "summary_reporter.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace {

constexpr double TimerPeriodNs = 10e6; // the window timer's 10 ms

// The value is passed as a double, so the format must hold one floating-point conversion; whole
// numbers are printed with %.0f for that reason. Text past 63 characters is cut off.
std::string Format(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Takes the size index used as a benchmark argument, 0 to 2; another number would get the last
// name.
const char *SizeName(int size)
{
    return size == 0 ? "700x400" : size == 1 ? "1920x1080" : "3840x2160";
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        // A run that ended in an error leaves no entry, so no ratio is built on its times.
        if (run.error_occurred)
            continue;
        // Without repetitions the one iteration run counts. With them the single repetitions, the
        // mean and the deviation are passed over and the median alone is kept.
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        // The key looks like "BM_Tick/100/1": the function, then its arguments joined by slashes.
        // A later result under the same key replaces the earlier one.
        Measured &m = measured[run.run_name.function_name + "/" + run.run_name.args];
        // The adjusted time is per iteration in the run's own unit, and the multiplier is that
        // unit's count in a second: 2.5 ms becomes 2.5 * 1e9 / 1e3 = 2.5e6 ns.
        m.Nanoseconds =
            run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        m.RealNanoseconds =
            run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        m.Counters = run.counters;
    }
}

// The pointer leads into the map and stays good while the entry exists; the lookup adds no empty
// entry for a missing key.
const SummaryReporter::Measured *SummaryReporter::Find(const std::string &function,
                                                       const std::string &args) const
{
    const auto found = measured.find(function + "/" + args);
    return found == measured.end() ? nullptr : &found->second;
}

void SummaryReporter::PrintMotion(std::ostream &out) const
{
    const Measured *hundred = Find("BM_MotionStep", "100");
    const Measured *thousand = Find("BM_MotionStep", "1000");
    // Ten times the figures should cost ten times as much if the step is linear: 0.02 ms and 0.3
    // ms print x15.0, much nearer to that than to x100.
    if (hundred && thousand && hundred->Nanoseconds > 0.0)
        out << "MotionStep growth from 100 to 1000 figures: x"
            << Format("%.1f", thousand->Nanoseconds / hundred->Nanoseconds)
            << " (quadratic would be x100); 1000 figures: "
            << Format("%.3f", thousand->Nanoseconds / 1e6) << " ms per tick\n";
}

void SummaryReporter::PrintFrames(std::ostream &out) const
{
    bool header = false;
    for (int size : {0, 1, 2}) {
        // A whole-frame copy depends on the size alone, so one lookup serves the rows of all
        // figure counts.
        const Measured *copy = Find("BM_FrameCopy", std::to_string(size));
        for (int n : {1, 10, 100, 1000}) {
            const std::string args = std::to_string(n) + "/" + std::to_string(size);
            const Measured *tick = Find("BM_Tick", args);
            const Measured *compose = Find("BM_ComposeFrame", args);
            const Measured *paint = Find("BM_Paint", args);
            const Measured *fill = Find("BM_CoveredFill", args);
            const Measured *painter = Find("BM_ComposeFramePainter", args);
            const Measured *cairo = Find("BM_ComposeFrameCairo", args);
            const Measured *asDrawn = Find("BM_ComposeFrameAsDrawn", args);
            const Measured *nearest = Find("BM_ComposeFrameNearestFirst", args);
            // The other benchmarks only serve as parts of ratios and do not earn a row by
            // themselves.
            if (!tick && !compose && !paint)
                continue;
            // The header waits for the first row, so a run without these benchmarks prints neither
            // header nor legend.
            if (!header) {
                out << "figures size       tick ms  % of 10 ms  ticks/s  compose/limit  "
                       "paint/limit  painter/spans  cairo/spans  drawn/chosen  nearest/chosen  "
                       "overdraw\n";
                header = true;
            }
            std::string line = Format("%7.0f", n) + " " + SizeName(size);
            // Pads the count and size to 19 characters, because the size names differ in length
            // and the columns must still line up.
            line.resize(19, ' ');
            // A tick of 2.5e6 ns gives 2.500 ms, 25.0 % and 400 ticks a second. The blank is 8 +
            // 12 + 9 = 29 wide; each blank below likewise equals its column's width.
            line += tick ? Format("%8.3f", tick->Nanoseconds / 1e6) +
                               Format("%12.1f", 100.0 * tick->Nanoseconds / TimerPeriodNs) +
                               Format("%9.0f", 1e9 / tick->Nanoseconds)
                         : std::string(29, ' ');
            // A frame's limit: its whole-frame copies and its covered pixels, at memory speed.
            const bool limits = copy && fill;
            // With a copy of 1 ms and a fill of 2 ms, a compose time of 6 ms prints 2.00, twice
            // the limit.
            line += limits && compose
                        ? Format("%15.2f",
                                 compose->Nanoseconds / (copy->Nanoseconds + fill->Nanoseconds))
                        : std::string(15, ' ');
            // Painting also copies the frame to the window, hence the second copy in its limit: 8
            // ms against 2 * 1 + 2 prints 2.00.
            line += limits && paint
                        ? Format("%13.2f",
                                 paint->Nanoseconds / (2.0 * copy->Nanoseconds + fill->Nanoseconds))
                        : std::string(13, ' ');
            // From here on compose is the divisor, so a number above 1 means that the other way of
            // drawing is slower.
            line += painter && compose
                        ? Format("%15.2f", painter->Nanoseconds / compose->Nanoseconds)
                        : std::string(15, ' ');
            line += cairo && compose ? Format("%13.2f", cairo->Nanoseconds / compose->Nanoseconds)
                                     : std::string(13, ' ');
            line += asDrawn && compose
                        ? Format("%14.2f", asDrawn->Nanoseconds / compose->Nanoseconds)
                        : std::string(14, ' ');
            line += nearest && compose
                        ? Format("%16.2f", nearest->Nanoseconds / compose->Nanoseconds)
                        : std::string(16, ' ');
            // The last column needs no blank when its counter is missing.
            if (fill) {
                const auto overdraw = fill->Counters.find("overdraw");
                if (overdraw != fill->Counters.end())
                    line += Format("%10.2f", overdraw->second.value);
            }
            out << line << "\n";
        }
    }
    if (header)
        out << "compose/limit: ComposeFrame against one frame copy plus a solid fill of its "
               "covered pixels;\npaint/limit: Paint (frame and copy to the window) against two "
               "copies plus that fill;\ncairo/spans: the frame's polygons drawn by Cairo "
               "(image surface, no antialiasing) over the room, far to near;\ndrawn/chosen, "
               "nearest/chosen: the frame with its "
               "polygons put down in the order drawn, and nearest first, against the order "
               "ComposeFrame chooses.\n";
}

// The exact frame against the simplest fill of its polygons over the same room copy: below 1
// where hiding saves more than exactness and gathering cost.
void SummaryReporter::PrintFloor(std::ostream &out) const
{
    bool header = false;
    for (int size : {0, 1, 2}) {
        for (int n : {1, 10, 100, 1000}) {
            const std::string args = std::to_string(n) + "/" + std::to_string(size);
            const Measured *compose = Find("BM_ComposeFrame", args);
            const Measured *floor = Find("BM_ComposeFrameFloor", args);
            // Both times are needed for the ratio, and a zero floor would be a division by zero.
            if (!compose || !floor || floor->Nanoseconds <= 0.0)
                continue;
            if (!header) {
                out << "figures size       ComposeFrame ms  floor ms  exact/floor\n";
                header = true;
            }
            std::string line = Format("%7.0f", n) + " " + SizeName(size);
            line.resize(19, ' ');
            line += Format("%15.3f", compose->Nanoseconds / 1e6) +
                    Format("%10.3f", floor->Nanoseconds / 1e6) +
                    Format("%13.2f", compose->Nanoseconds / floor->Nanoseconds);
            out << line << "\n";
        }
    }
    if (header)
        out << "exact/floor: ComposeFrame against the same frame's polygons filled far to near "
               "with plain spans\n(no outline, no coverage, not exact) over the same room copy "
               "(BM_ComposeFrameFloor).\n";
}

// Wall-clock ticks over several threads against the one-thread tick of the same run, and what
// each added thread gains.
void SummaryReporter::PrintThreads(std::ostream &out) const
{
    bool header = false;
    for (int size : {0, 1, 2}) {
        for (int n : {100, 1000}) {
            const std::string room = std::to_string(n) + "/" + std::to_string(size);
            const Measured *one = Find("BM_TickThreads", room + "/1");
            // Every ratio of the block rests on the one-thread run, so without it the whole block
            // is skipped.
            if (!one || one->RealNanoseconds <= 0.0)
                continue;
            if (!header) {
                out << "figures size       threads  tick ms  % of 10 ms  of 1 thread  speed-up  "
                       "gain of the added thread\n";
                header = true;
            }
            double before = one->RealNanoseconds;
            // Tries the counts in number order, since the map's text order would put 10 before 2.
            // Counts that were not run are passed over.
            for (int t = 1; t <= 64; ++t) {
                const Measured *m = Find("BM_TickThreads", room + "/" + std::to_string(t));
                if (!m)
                    continue;
                std::string line = Format("%7.0f", n) + " " + SizeName(size);
                line.resize(19, ' ');
                // With 8 ms on 1 thread, 5 ms on 2 and 4 ms on 4, the row for 4 shows 0.50 of one
                // thread, a speed-up of 2.00 and a gain of 5 / 4 = 1.25.
                line += Format("%8.0f", t) + Format("%9.3f", m->RealNanoseconds / 1e6) +
                        Format("%12.1f", 100.0 * m->RealNanoseconds / TimerPeriodNs) +
                        Format("%13.2f", m->RealNanoseconds / one->RealNanoseconds) +
                        Format("%10.2f", one->RealNanoseconds / m->RealNanoseconds) +
                        (t > 1 ? Format("%26.2f", before / m->RealNanoseconds) : "");
                out << line << "\n";
                // The gain is thus against the last count that was measured, which need not be t -
                // 1.
                before = m->RealNanoseconds;
            }
        }
    }
    // This sentence stands apart from the table and can appear without it.
    const Measured *one = Find("BM_MotionStepThreads", "1000/1");
    const Measured *eight = Find("BM_MotionStepThreads", "1000/8");
    if (one && eight && eight->RealNanoseconds > 0.0)
        out << "MotionStep with 1000 figures: " << Format("%.3f", one->RealNanoseconds / 1e6)
            << " ms on one thread, " << Format("%.3f", eight->RealNanoseconds / 1e6)
            << " ms on 8 (x" << Format("%.2f", one->RealNanoseconds / eight->RealNanoseconds)
            << ")\n";
    if (header)
        out << "threads: wall-clock ticks (BM_TickThreads); 'of 1 thread' is the tick against "
               "the one-thread tick of this run.\n";
}

void SummaryReporter::Finalize()
{
    // The base class finishes its own output before the summary is added to the same stream.
    ConsoleReporter::Finalize();
    std::ostream &out = GetOutputStream();
    out << "\nSummary (ratios of CPU times from this run):\n";
    PrintMotion(out);
    PrintFrames(out);
    PrintFloor(out);
    PrintThreads(out);
}
