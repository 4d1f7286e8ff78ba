/*
 * Turns the arguments into a parsed command line, then prints the help with status 0, reports an
 * error with status 2, or runs the snapshot and returns its status.
 */
#include "snapshot_options.h"
#include "snapshot_run.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Parsed before the application exists, so a bad command line fails fast and alone.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedCommandLine parsed = ParseSnapshotCommandLine(arguments);
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (parsed.Result) {
    case ParsedCommandLine::Outcome::Help:
        out << parsed.Text;
        return 0;
    case ParsedCommandLine::Outcome::Error:
        err << "kalvix-snapshot: " << parsed.Text << " (see --help)" << Qt::endl;
        return 2;
    case ParsedCommandLine::Outcome::Run:
        break;
    }

    // QApplication picks its platform plugin while being constructed, so this default must be set
    // before; a non-empty setting stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunSnapshot(parsed.Options, out, err);
}
