#pragma once

#include "app/kalvix_options.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the program's command line asks for. It is read before the application exists, so that
// --help, --version and a mistake are answered without a display.
struct KalvixCommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome Result = Outcome::Error;
    QString Text; // the help text, the version line, or the one-line error
    KalvixOptions Options;
};

// The whole command line, the program name first, and the XSCREENSAVER_WINDOW variable (empty
// when unset). Qt's own options (-platform, -style, -display, ...) are accepted and left for
// QApplication to take.
KalvixCommandLine ParseKalvixCommandLine(const QStringList &arguments,
                                         const QString &screensaverWindow = {});

// Parses argv and answers help and version on standard output (exit code 0) and a mistake on
// standard error (exit code 2); nothing when the program is to run, with options filled in.
std::optional<int> AnswerCommandLine(int argc, char *argv[], KalvixOptions &options);

// A mistake found once the display is open (a window id that names no window), said as the
// command line's own are: one line on standard error; returns their exit code.
int UsageError(const QString &programName, const QString &text);
