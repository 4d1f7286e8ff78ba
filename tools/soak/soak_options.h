#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// One run of the soak tool, as its command line asks for it.
struct SoakOptions {
    enum class Mode { Soak, Session };
    Mode Run = Mode::Soak;
    long long Ticks = 1'000'000;
    int Figures = 50;               // the room's own crystal included; 0: that deleted too
    std::int64_t Clock = 1'000'000; // the placement clock's first second; one more per figure
    int PaintEvery = 100;           // a frame composed every so many ticks; 0: none
};

struct ParsedSoakCommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome Result = Outcome::Error;
    SoakOptions Options;
    QString Text; // the help text, or the one-line error
};

// The whole command line, the program name first.
ParsedSoakCommandLine ParseSoakCommandLine(const QStringList &arguments);
