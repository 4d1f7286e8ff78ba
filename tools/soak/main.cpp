/*
 * Picks one of two runs from the command line and turns its outcome into an exit status. main
 * parses the arguments before a Qt application object exists, so help and a bad command line are
 * answered without starting a platform plugin. A scripted session gets a TKalvixApp and goes to
 * RunSession; a soak gets a plain QApplication and goes to Soak, which hands PrintProgress to
 * RunSoak as a callback and then prints the finished report. The status is 0 on success, 1 for a
 * failed check and 2 for a bad command line.
 */
#include "app/kalvix_app.h"
#include "session.h"
#include "soak_options.h"
#include "soak_run.h"

#include <QApplication>
#include <QStringList>
#include <QTextStream>

namespace {

QString Mebibytes(std::size_t bytes)
{
    // Divides in floating point, so fractions survive: 1572864 bytes print as "1.50 MiB".
    return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 2) +
           QStringLiteral(" MiB");
}

QString Range(double low, double high)
{
    return QStringLiteral("%1..%2").arg(low, 0, 'f', 2).arg(high, 0, 'f', 2);
}

void PrintProgress(QTextStream &out, const SoakReport &r, long long ticks)
{
    out << "kalvix-soak: tick " << r.Ticks << " of " << ticks << ": " << r.Figures
        << " figures checked, " << r.Entered << " in the room, " << r.Frames << " frames, heap "
        << (r.HeapNow ? Mebibytes(*r.HeapNow) : QStringLiteral("not counted")) << ", resident "
        << Mebibytes(r.ResidentNow) << Qt::endl;
}

int Soak(const SoakOptions &options, QTextStream &out)
{
    out << "kalvix-soak: " << options.Ticks << " ticks, " << options.Figures
        << " figures placed from clock " << options.Clock << ", a frame every "
        << options.PaintEvery << " ticks" << Qt::endl;
    const SoakReport r =
        RunSoak(options, [&](const SoakReport &now) { PrintProgress(out, now, options.Ticks); });
    out << "kalvix-soak: ran " << r.Ticks << " ticks and composed " << r.Frames << " frames"
        << Qt::endl;
    out << "kalvix-soak: checked " << r.Figures << " figures after every tick; " << r.Entered
        << " entered the room, the last by tick " << r.LastEntry << Qt::endl;
    out << "kalvix-soak: bound for centres (largest speed " << r.MaxSpeed << "): x "
        << Range(r.Bound.Low.x, r.Bound.High.x) << ", y " << Range(r.Bound.Low.y, r.Bound.High.y)
        << ", z " << Range(r.Bound.Low.z, r.Bound.High.z) << Qt::endl;
    // Both counts are tested as well as the skip text, because a run stopped by a failed check
    // comes back with that text empty even where the allocator keeps no count. The plus sign is
    // added by hand, as a negative growth prints its own minus.
    if (r.HeapCheckSkipped.isEmpty() && r.HeapAfterWarmUp && r.HeapNow)
        out << "kalvix-soak: heap in use " << *r.HeapAfterWarmUp << " bytes after the warm-up "
            << "(tick " << r.WarmUp << "), " << *r.HeapNow << " at the end ("
            << (r.HeapGrowth() >= 0 ? "+" : "") << r.HeapGrowth() << ")" << Qt::endl;
    out << "kalvix-soak: resident " << Mebibytes(r.ResidentAfterWarmUp) << " after the warm-up, "
        << Mebibytes(r.ResidentNow) << " at the end" << Qt::endl;
    if (!r.HeapCheckSkipped.isEmpty())
        out << "kalvix-soak: heap check skipped: " << r.HeapCheckSkipped << Qt::endl;
    for (const QString &failure : r.Failures)
        out << "kalvix-soak: FAILED: " << failure << Qt::endl;
    // A failure outranks a skipped heap check, and a skip alone still exits with 0.
    const char *verdict = !r.Failures.empty()            ? "a check failed"
                          : r.HeapCheckSkipped.isEmpty() ? "every check held"
                                                         : "every check that ran held";
    out << "kalvix-soak: " << verdict << Qt::endl;
    return r.Failures.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedSoakCommandLine parsed = ParseSoakCommandLine(arguments);
    QTextStream out(stdout);
    switch (parsed.Result) {
    case ParsedSoakCommandLine::Outcome::Help:
        out << parsed.Text;
        return 0;
    case ParsedSoakCommandLine::Outcome::Error:
        QTextStream(stderr) << "kalvix-soak: " << parsed.Text << " (see --help)" << Qt::endl;
        return 2;
    case ParsedSoakCommandLine::Outcome::Run:
        break;
    }

    // Qt chooses its platform plugin while the application object is constructed, so this has to
    // come before both constructors below. A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (parsed.Options.Run == SoakOptions::Mode::Session) {
        TKalvixApp app(argc, argv);
        return RunSession(app, out);
    }
    QApplication app(argc, argv);
    return Soak(parsed.Options, out);
}
