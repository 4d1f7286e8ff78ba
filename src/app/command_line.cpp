#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr int UsageError = 2; // the exit code of a command-line mistake, as in the tools

// Qt's own options, which QApplication and the platform plugins take out of argv: known here
// so that they are not mistaken for unknown ones, hidden from the help.
const char *const QtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
    "qmljsdebugger",
};
const char *const QtFlagOptions[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

QCommandLineOption HiddenQtOption(const char *name, bool takesValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

QString ProgramName(const QStringList &arguments)
{
    return arguments.isEmpty() ? QStringLiteral("kalvix")
                               : QFileInfo(arguments.constFirst()).fileName();
}

} // namespace

KalvixCommandLine ParseKalvixCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style); ours have both forms.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Kalvix, a demonstration of 3D computer graphics: polyhedra fly through\n"
                       "rooms drawn in perspective and are mirrored in the floor."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOptions({help, version});
    for (const char *name : QtValueOptions)
        parser.addOption(HiddenQtOption(name, true));
    for (const char *name : QtFlagOptions)
        parser.addOption(HiddenQtOption(name, false));

    KalvixCommandLine parsed;
    if (!parser.parse(arguments)) {
        parsed.Text = parser.errorText();
        return parsed;
    }
    if (parser.isSet(help)) {
        parsed.Result = KalvixCommandLine::Outcome::Help;
        // The parser names the program from the running application, which does not exist yet.
        parsed.Text =
            parser.helpText().replace(QStringLiteral("<executable_name>"), ProgramName(arguments)) +
            QStringLiteral("\nQt's own options, such as -platform, -display, -geometry "
                           "and -style,\nare accepted too; see kalvix(1).\n");
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.Result = KalvixCommandLine::Outcome::Version;
        parsed.Text = QStringLiteral("kalvix %1\n").arg(QStringLiteral(KALVIX_VERSION));
        return parsed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        parsed.Text = QStringLiteral("Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst());
        return parsed;
    }
    parsed.Result = KalvixCommandLine::Outcome::Run;
    return parsed;
}

std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const KalvixCommandLine parsed = ParseKalvixCommandLine(arguments);
    switch (parsed.Result) {
    case KalvixCommandLine::Outcome::Help:
    case KalvixCommandLine::Outcome::Version:
        QTextStream(stdout) << parsed.Text;
        return 0;
    case KalvixCommandLine::Outcome::Error:
        QTextStream(stderr) << ProgramName(arguments) << ": " << parsed.Text << " (see --help)"
                            << Qt::endl;
        return UsageError;
    case KalvixCommandLine::Outcome::Run:
        break;
    }
    return std::nullopt;
}
