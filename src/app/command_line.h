#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the program's command line asks for. It is read before the application exists, so that
// --help, --version and a mistake are answered without a display.
struct KalvixCommandLine {
    enum class Outcome { Run, Help, Version, Error };
    Outcome Result = Outcome::Error;
    QString Text; // the help text, the version line, or the one-line error
};

// The whole command line, the program name first. Qt's own options (-platform, -style,
// -display, ...) are accepted and left for QApplication to take.
KalvixCommandLine ParseKalvixCommandLine(const QStringList &arguments);

// Parses argv and answers help and version on standard output (exit code 0) and a mistake on
// standard error (exit code 2); nothing when the program is to run.
std::optional<int> AnswerCommandLine(int argc, char *argv[]);
