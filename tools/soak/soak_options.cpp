/*
 * Turns the argument list into a SoakOptions, a help text or a one-line error, without printing or
 * exiting itself. QCommandLineParser splits the arguments, help is settled first, and then each
 * value given is checked against its range and stored over the default. Errors in values travel as
 * OptionError exceptions to a single handler, which moves their text into the result. The caller
 * has to look at Result before it uses Options or Text.
 */
#include "soak_options.h"

#include "command_line_help.h"
#include "option_values.h"

#include <QCommandLineParser>
#include <limits>

namespace {

constexpr long long MaxTicks = 1'000'000'000'000; // weeks of running; anything above is a typo
// A figure takes some 12 KB, and a room this crowded adds lists of near pairs that grow with the
// square of the count: the largest takes some 370 MB (20 000 would take 1.2 GB).
constexpr int MaxFigures = 10'000;
// Quoted in the message for too many figures. The help text of --figures spells out the same 370
// MB and 10000 by hand, so all of them change together.
constexpr int MegabytesForMaxFigures = 370;

// The warm-up described in this text is computed in WarmUpTicks; a change there has to be repeated
// here.
const char *const Description =
    "Runs one room off screen for N ticks with N figures, the room's crystal included and the\n"
    "others of every kind in turn, composing a frame every K ticks. After every tick it checks\n"
    "that every coordinate is finite and that every figure that has entered the room stays\n"
    "within the bound its speeds allow; at the end, that the heap has not grown since the\n"
    "warm-up (2000 ticks, or half a shorter run, and up to the second frame). A run no longer\n"
    "than its warm-up, or an allocator that keeps no count (valgrind's), skips the heap check\n"
    "and says so.\n"
    "\n"
    "--session instead plays a short scripted session on the whole program (rooms, figures of\n"
    "every kind, every dialog, the window commands, exit), for memory checkers.\n"
    "\n"
    "Exit status: 0 when every check that ran held, 1 when one failed, 2 for a bad command line.";

} // namespace

// Result starts out as Error, so a failing path only fills in Text and returns. Options may be
// partly filled by then and count only when Result is Run.
ParsedSoakCommandLine ParseSoakCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption ticks(QStringLiteral("ticks"),
                                   QStringLiteral("Number of ticks to run (default 1000000)."),
                                   QStringLiteral("N"));
    const QCommandLineOption figures(
        QStringLiteral("figures"),
        QStringLiteral("Number of figures, the room's crystal included (default 50; 0: the "
                       "crystal deleted too; at most 10000, some 370 MB)."),
        QStringLiteral("N"));
    const QCommandLineOption clock(
        QStringLiteral("clock"),
        QStringLiteral("Placements read S, S+1, ... as the time (default 1000000)."),
        QStringLiteral("S"));
    const QCommandLineOption paintEvery(
        QStringLiteral("paint-every"),
        QStringLiteral("Compose a frame every K ticks (default 100; 0: never)."),
        QStringLiteral("K"));
    const QCommandLineOption session(
        QStringLiteral("session"),
        QStringLiteral("Play the scripted session instead; takes no other option."));
    parser.addOptions({help, ticks, figures, clock, paintEvery, session});

    ParsedSoakCommandLine parsed;
    // parse() reports an unknown option or a missing value through errorText(), where process()
    // would print the message and end the program.
    if (!parser.parse(arguments)) {
        parsed.Text = parser.errorText();
        return parsed;
    }
    // Help comes before the checks on values, so "--help --ticks 0" shows the help and not a range
    // error.
    if (parser.isSet(help)) {
        parsed.Result = ParsedSoakCommandLine::Outcome::Help;
        parsed.Text = CommandLineHelp(parser, arguments);
        return parsed;
    }
    try {
        if (!parser.positionalArguments().isEmpty())
            throw OptionError{QStringLiteral("unexpected argument '%1'")
                                  .arg(parser.positionalArguments().constFirst())};
        SoakOptions &o = parsed.Options;
        if (parser.isSet(session)) {
            // The loop follows its own list, not the command line: "--session --clock 5 --ticks 9"
            // complains about --ticks.
            for (const QCommandLineOption *other : {&ticks, &figures, &clock, &paintEvery}) {
                if (parser.isSet(*other))
                    throw OptionError{QStringLiteral("--session takes no other option, not --%1")
                                          .arg(other->names().constFirst())};
            }
            o.Run = SoakOptions::Mode::Session;
        }
        // An option that is not given keeps its default from SoakOptions. At least one tick is
        // required, while 0 is a valid value for --figures and --paint-every.
        if (parser.isSet(ticks))
            o.Ticks = ParseWholeNumber(QStringLiteral("ticks"), parser.value(ticks), 1, MaxTicks);
        if (parser.isSet(figures))
            o.Figures = static_cast<int>(
                ParseWholeNumber(QStringLiteral("figures"), parser.value(figures), 0, MaxFigures,
                                 QStringLiteral("a room of %1 takes some %2 MB")
                                     .arg(MaxFigures)
                                     .arg(MegabytesForMaxFigures)));
        if (parser.isSet(clock))
            o.Clock = ParseClockSeconds(parser.value(clock));
        // The upper limit is the largest int, so the cast loses nothing.
        if (parser.isSet(paintEvery))
            o.PaintEvery = static_cast<int>(ParseWholeNumber(QStringLiteral("paint-every"),
                                                             parser.value(paintEvery), 0,
                                                             std::numeric_limits<int>::max()));
    } catch (const OptionError &failure) {
        parsed.Text = failure.Text;
        return parsed;
    }
    // Set last, so Run is reported only when every value has passed.
    parsed.Result = ParsedSoakCommandLine::Outcome::Run;
    return parsed;
}
