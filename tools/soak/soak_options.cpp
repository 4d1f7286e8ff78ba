#include "soak_options.h"

#include <limits>

namespace {

constexpr long long MaxTicks = 1'000'000'000'000; // weeks of running; anything above is a typo
constexpr int MaxFigures = 100;                   // the size of a room's painting order

const char *const Help =
    "Usage: kalvix-soak [--ticks N] [--figures N] [--clock S] [--paint-every K]\n"
    "       kalvix-soak --session\n"
    "\n"
    "Runs one room off screen for N ticks (default 1000000) with N figures (default 50, the\n"
    "room's crystal included, the others of every kind in turn), placed from the clock second S\n"
    "on (default 1000000, one second later for each figure). Every K ticks (default 100; 0:\n"
    "never) a frame is composed as well. After every tick it checks that every coordinate is\n"
    "finite and that every figure that has entered the room stays within the bound its speeds\n"
    "allow; at the end, that the heap has not grown since the first ticks.\n"
    "\n"
    "--session instead plays a short scripted session on the whole program (rooms, figures of\n"
    "every kind, every dialog, the window commands, exit), for memory checkers.\n"
    "\n"
    "Exit status: 0 when every check held, 1 when one failed, 2 for a bad command line.\n";

struct Failure {
    QString Text;
};

long long ParseNumber(const QString &option, const QString &text, long long lowest,
                      long long highest)
{
    bool ok = false;
    const long long value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        throw Failure{QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'")
                          .arg(option)
                          .arg(lowest)
                          .arg(highest)
                          .arg(text)};
    return value;
}

// Narrows a number already checked against an int range.
int AsInt(long long value)
{
    return static_cast<int>(value);
}

SoakOptions Parse(const QStringList &arguments)
{
    SoakOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--session")) {
            options.Run = SoakOptions::Mode::Session;
            continue;
        }
        const bool takesValue =
            option == QLatin1String("--ticks") || option == QLatin1String("--figures") ||
            option == QLatin1String("--clock") || option == QLatin1String("--paint-every");
        if (!takesValue)
            throw Failure{QStringLiteral("unknown option '%1'").arg(option)};
        if (i + 1 >= arguments.size())
            throw Failure{QStringLiteral("%1 needs a value").arg(option)};
        const QString &value = arguments[++i];
        if (option == QLatin1String("--ticks"))
            options.Ticks = ParseNumber(option, value, 1, MaxTicks);
        else if (option == QLatin1String("--figures"))
            options.Figures = AsInt(ParseNumber(option, value, 1, MaxFigures));
        else if (option == QLatin1String("--clock"))
            options.Clock = ParseNumber(option, value, 0, std::numeric_limits<std::int32_t>::max());
        else
            options.PaintEvery =
                AsInt(ParseNumber(option, value, 0, std::numeric_limits<int>::max()));
    }
    return options;
}

} // namespace

ParsedSoakCommandLine ParseSoakCommandLine(const QStringList &arguments)
{
    ParsedSoakCommandLine parsed;
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        parsed.Result = ParsedSoakCommandLine::Outcome::Help;
        parsed.Text = QString::fromUtf8(Help);
        return parsed;
    }
    try {
        parsed.Options = Parse(arguments);
        parsed.Result = ParsedSoakCommandLine::Outcome::Run;
    } catch (const Failure &failure) {
        parsed.Text = failure.Text;
    }
    return parsed;
}
