#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console report, followed by the figures that only make sense side by side: growth of the
// motion step, a tick's share of the timer period, and each frame against its limit. All of
// them are ratios of CPU times measured in the same run, so a busy machine slows both sides.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {} // plain text: the output is often kept

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Measured {
        double Nanoseconds = 0.0;     // CPU time per iteration (the median when repeated)
        double RealNanoseconds = 0.0; // wall-clock time, what the threaded figures are read by
        benchmark::UserCounters Counters;
    };

    const Measured *Find(const std::string &function, const std::string &args) const;
    void PrintMotion(std::ostream &out) const;
    void PrintFrames(std::ostream &out) const;
    void PrintFloor(std::ostream &out) const;
    void PrintThreads(std::ostream &out) const;

    std::map<std::string, Measured> measured; // by "function/args"
};
