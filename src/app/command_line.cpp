/*
 * Turns the program's arguments into a KalvixOptions, or into a text to print and an exit code.
 * ParseKalvixCommandLine declares the options, lets QCommandLineParser split the arguments,
 * answers help and version, and then hands the parser to the Read functions, which check one group
 * of options each and throw a Failure at the first mistake. ReadMode has to run before
 * ReadSaverOptions, which looks at the mode it chose, and ReadRooms comes last because it loads a
 * picture. AnswerCommandLine wraps this for a caller that holds argc and argv: it prints the
 * answer and returns the exit code, or fills the options and returns nothing, which means go on.
 */
#include "app/command_line.h"

#include "pictures/picture_file.h"
#include "pictures/picture_fit.h"
#include "scene/start_figures.h"
#include "view/frame_cap.h"
#include "view/view_set.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int UsageErrorCode = 2; // the exit code of a command-line mistake, as in the tools
constexpr quint64 LargestWindowId = 0xffffffff; // X window ids are 32 bits
constexpr int DefaultDelayUs = 10'000;          // the platform's 10 ms
constexpr int MaxDelayUs = 1'000'000;           // one tick a second, as the slowest speed setting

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
// These take no value. Listed among the value options, they would swallow the argument that
// follows them.
const char *const QtFlagOptions[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

QCommandLineOption HiddenQtOption(const char *name, bool takesValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    // The value name is what makes the parser take the next argument as a value. Without it
    // "-platform offscreen" would leave "offscreen" over as a positional argument, which is
    // refused.
    if (takesValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// The first argument without its directories, "/usr/bin/kalvix" giving "kalvix". The fixed name
// covers an empty list, where constFirst must not be called.
QString ProgramName(const QStringList &arguments)
{
    return arguments.isEmpty() ? QStringLiteral("kalvix")
                               : QFileInfo(arguments.constFirst()).fileName();
}

// An X window id as xscreensaver and xwininfo write it: 0x2a00007, or in decimal (010 is
// ten: no octal, which nobody writes a window id in).
std::optional<quint64> WindowIdFrom(const QString &text)
{
    const QString idText = text.trimmed();
    // The prefix is cut off and the base given outright: 0x2a00007 is read as 2a00007 in base 16,
    // 44040199. A bare "0x" leaves empty text, which fails to convert.
    const bool hex = idText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    bool ok = false;
    const quint64 id = (hex ? idText.mid(2) : idText).toULongLong(&ok, hex ? 16 : 10);
    // Zero is X's None and names no window. Larger numbers would convert into the 64-bit type
    // without complaint, so the 32-bit limit has to be checked here.
    if (!ok || id == 0 || id > LargestWindowId)
        return std::nullopt;
    return id;
}

// Carries the message of a mistake from a Read function to ParseKalvixCommandLine. The messages
// written here have no full stop, since the catch adds one.
struct Failure {
    QString Text;
};

// The same objects are given to the parser and later used to ask it for their values, so an
// option's name is written once. Members keep the order of the words a user reads, but the help's
// order comes from the addOptions calls.
struct Options {
    QCommandLineOption fullScreen{QStringLiteral("fullscreen"),
                                  QStringLiteral("Shows one room filling the screen, without "
                                                 "frame or menu; Esc ends the program.")};
    QCommandLineOption screensaver{
        QStringLiteral("screensaver"),
        QStringLiteral("Shows the room full screen as a screensaver: the first key, mouse button "
                       "or movement of the mouse ends the program. Draws into the window that "
                       "--window-id or XSCREENSAVER_WINDOW names, if one does.")};
    QCommandLineOption windowId{
        QStringLiteral("window-id"),
        QStringLiteral("With --screensaver: draws into this X window (0x2a00007, or decimal)."),
        QStringLiteral("ID")};
    QCommandLineOption root{QStringLiteral("root")}; // what xscreensaver gives its modes
    QCommandLineOption figures{
        QStringLiteral("figures"),
        QStringLiteral("Figures the room starts with besides its crystal: kinds by name or "
                       "0..5, comma-separated. In a window, the frame opens that room."),
        QStringLiteral("LIST")};
    QCommandLineOption count{
        QStringLiteral("count"),
        QStringLiteral("Adds N figures more (0 to %1 with those of --figures), of kinds "
                       "0, 1, ..., 5, 0, ... in turn.")
            .arg(MaxStartFigures),
        QStringLiteral("N")};
    QCommandLineOption picture{
        QStringLiteral("picture"),
        QStringLiteral("Hangs this picture (PNG, JPEG, BMP, ...) on every room's back wall, "
                       "with its reflection on the floor."),
        QStringLiteral("FILE")};
    QCommandLineOption pictureFit{
        QStringLiteral("picture-fit"),
        QStringLiteral("How --picture takes the wall's shape: cover (the default: scaled to "
                       "cover it, cropped around the centre), stretch, or fit (whole, on black)."),
        QStringLiteral("FIT")};
    QCommandLineOption showRate{
        QStringLiteral("show-rate"),
        QStringLiteral("Shows the ticks per second and the figure count in a corner of every "
                       "room.")};
    QCommandLineOption seed{
        QStringLiteral("seed"),
        QStringLiteral("Places the figures of every room by the clock N, N+1, ... instead of "
                       "the time, so that a run repeats exactly (as kalvix-snapshot --clock)."),
        QStringLiteral("N")};
    QCommandLineOption view{
        QStringLiteral("view"),
        QStringLiteral("Shows views of the drawing over every room's frames, as the «Вид» menu "
                       "does: wireframe, hidden, normals, order, perspective, pick, "
                       "comma-separated."),
        QStringLiteral("LIST")};
    QCommandLineOption frameRate{
        QStringLiteral("frame-rate"),
        QStringLiteral("Draws a room at most N frames a second (%1 to %2), or on every tick with "
                       "'tick'. By default at most once per refresh of the room's screen; the "
                       "figures move on every tick either way.")
            .arg(FrameRate::Least)
            .arg(FrameRate::Most),
        QStringLiteral("N|tick")};

    // Hidden from the general help but still accepted; ScreensaverHelp lists a visible option of
    // the same name.
    Options() { root.setFlags(QCommandLineOption::HiddenFromHelp); }
};

// lead: the first words, which say where it applies.
QCommandLineOption DelayOption(const QString &lead)
{
    // The numbers are filled into the literal before it is joined to the lead, so a percent sign
    // in the lead would be left alone.
    return {QStringLiteral("delay"),
            lead + QStringLiteral(" between ticks, %1 to %2 (the default: %3, 10 ms). The "
                                  "figures move as far each tick, so this sets the speed; "
                                  "below 1000 the timer's shortest, 1 ms, is taken.")
                       .arg(0)
                       .arg(MaxDelayUs)
                       .arg(DefaultDelayUs),
            QStringLiteral("USECS")};
}

// What every display mode of xscreensaver takes, and what its settings pass: the rate readout
// and the delay between ticks, and options that mean nothing here.
struct SaverOptions {
    QCommandLineOption fps{QStringLiteral("fps"),
                           QStringLiteral("Shows the rate readout, as --show-rate does (the name "
                                          "xscreensaver's display modes give it).")};
    QCommandLineOption delay =
        DelayOption(QStringLiteral("With --screensaver or --fullscreen: microseconds"));
    // Registered so that the parser does not refuse it; its value is never asked for.
    QCommandLineOption install{QStringLiteral("install")}; // a colormap of its own: none is used
    QCommandLineOption mono{QStringLiteral("mono")};       // the room is drawn in colour anyway

    SaverOptions()
    {
        install.setFlags(QCommandLineOption::HiddenFromHelp);
        mono.setFlags(QCommandLineOption::HiddenFromHelp);
    }
};

// --fps as --show-rate; --delay's tick period in the whole milliseconds Qt's timers count.
void ReadSaverOptions(const QCommandLineParser &parser, const SaverOptions &s,
                      KalvixOptions &options)
{
    // Only ever switches the readout on, so --fps and --show-rate can be given together and in
    // either order.
    if (parser.isSet(s.fps))
        options.Rooms.ShowRate = true;
    if (!parser.isSet(s.delay))
        return;
    // Relies on ReadMode having set the mode already; run earlier, this would see the initial mode
    // whatever the arguments say.
    if (options.Shown == KalvixOptions::Mode::Window)
        throw Failure{QStringLiteral("--delay is for a room without the frame: it needs "
                                     "--screensaver or --fullscreen")};
    bool ok = false;
    const QString text = parser.value(s.delay);
    const qlonglong us = text.toLongLong(&ok);
    // Checking the range in 64 bits first is what makes the narrowing to int further down
    // lossless. In the message the user's text goes in last, because a percent sign and digit in
    // it would be taken for a place marker by a following arg.
    if (!ok || us < 0 || us > MaxDelayUs)
        throw Failure{QStringLiteral("--delay takes the microseconds between ticks, a whole "
                                     "number from 0 to %1, not '%2'")
                          .arg(MaxDelayUs)
                          .arg(text)};
    // Rounds to the nearest millisecond: 1499 gives 1, 1500 gives 2 and 10000 gives 10. Values
    // from 0 to 499 round to 0 and are raised to 1.
    options.TickPeriodMs = std::max(1, static_cast<int>((us + 500) / 1000));
}

// The help of the display mode, as xscreensaver's own modes tell theirs: what the settings
// pass, and what the mode takes from the environment.
QString ScreensaverHelp(const Options &o, const QCommandLineOption &help, const QString &program)
{
    // This parser never parses anything; it is filled only to lay out the help text.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Kalvix as a display mode of xscreensaver: polyhedra fly through a room drawn in\n"
        "perspective, collide, bounce off its walls and are mirrored in its floor. The first\n"
        "key, mouse button or movement of the mouse ends it."));
    // These options are declared again under the same names because their descriptions in Options
    // speak of --screensaver, which goes without saying in this help.
    const QCommandLineOption windowId(
        QStringLiteral("window-id"),
        QStringLiteral("Draws into this X window (0x2a00007, or decimal), as the settings' "
                       "preview asks; else into the one XSCREENSAVER_WINDOW names, else on the "
                       "whole screen."),
        QStringLiteral("ID"));
    const QCommandLineOption fps(QStringLiteral("fps"),
                                 QStringLiteral("Shows the ticks per second and the figure count "
                                                "in a corner of the room."));
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Accepted, as every display mode takes it; the "
                                                 "room is drawn where it would be without it."));
    // The order here is the order of the help. Options shared with the general help are reused, so
    // their descriptions stay the same in both.
    parser.addOptions({o.count, o.figures, o.picture, o.pictureFit, fps,
                       DelayOption(QStringLiteral("Microseconds")), o.seed, o.view, windowId, root,
                       help});
    // The usage line gets the program's name together with --screensaver, so that it shows the
    // command as it has to be typed.
    return parser.helpText().replace(QStringLiteral("<executable_name>"),
                                     program + QStringLiteral(" --screensaver")) +
           QStringLiteral("\n-install, -mono and -visual NAME, which xscreensaver may pass, are "
                          "accepted and\nchange nothing: the room is drawn in full colour in "
                          "its window's own visual.\nEvery option may be written with one dash "
                          "or two. See kalvix(1).\n");
}

void ReadStartFigures(const QCommandLineParser &parser, const Options &o, KalvixOptions &options)
{
    // Without either option the start figures stay as KalvixOptions has them.
    if (!parser.isSet(o.figures) && !parser.isSet(o.count))
        return;
    std::vector<int> kinds;
    if (parser.isSet(o.figures)) {
        // An empty text from ParseFigureKinds means success, with the kinds put into the vector.
        if (const QString error = ParseFigureKinds(parser.value(o.figures), kinds);
            !error.isEmpty())
            throw Failure{error};
    }
    if (parser.isSet(o.count)) {
        bool ok = false;
        const QString text = parser.value(o.count);
        const int n = text.toInt(&ok);
        if (!ok || n < 0 || n > MaxStartFigures)
            throw Failure{QStringLiteral("--count takes a whole number from 0 to %1, not '%2'")
                              .arg(MaxStartFigures)
                              .arg(text)};
        // The counted figures follow the named ones, and their kinds start from 0 whatever was
        // named: --figures 5 --count 3 gives 5, 0, 1, 2.
        const std::vector<int> cycled = CycledKinds(n);
        kinds.insert(kinds.end(), cycled.begin(), cycled.end());
    }
    // Checked again on the sum, since a list and a count that each fit can exceed the limit
    // together.
    if (kinds.size() > static_cast<std::size_t>(MaxStartFigures))
        throw Failure{QStringLiteral("--figures and --count ask for %1 figures; a room starts "
                                     "with at most %2 besides its crystal")
                          .arg(kinds.size())
                          .arg(MaxStartFigures)};
    options.StartFigures = std::move(kinds);
}

void ReadMode(const QCommandLineParser &parser, const Options &o, const QString &screensaverWindow,
              KalvixOptions &options)
{
    const bool screensaver = parser.isSet(o.screensaver);
    if (screensaver && parser.isSet(o.fullScreen))
        throw Failure{QStringLiteral("--fullscreen and --screensaver both show the room: "
                                     "choose one")};
    // Refused rather than ignored, so that a forgotten --screensaver is noticed. The message takes
    // the name from the option itself.
    for (const QCommandLineOption *option : {&o.windowId, &o.root}) {
        if (!screensaver && parser.isSet(*option))
            throw Failure{QStringLiteral("--%1 is for the screensaver: it needs --screensaver")
                              .arg(option->names().constFirst())};
    }
    if (parser.isSet(o.fullScreen))
        options.Shown = KalvixOptions::Mode::FullScreen;
    // XSCREENSAVER_WINDOW is looked at only past this point, so a value left in the environment
    // cannot disturb a window or full-screen run.
    if (!screensaver)
        return;
    options.Shown = KalvixOptions::Mode::Screensaver;
    // The option wins over the environment, whose value is then not even checked. With neither,
    // WindowId stays unset.
    if (parser.isSet(o.windowId)) {
        const QString text = parser.value(o.windowId);
        options.WindowId = WindowIdFrom(text);
        if (!options.WindowId)
            throw Failure{QStringLiteral("--window-id takes an X window id such as 0x2a00007, "
                                         "not '%1'")
                              .arg(text)};
    } else if (!screensaverWindow.isEmpty()) {
        options.WindowId = WindowIdFrom(screensaverWindow);
        // Notes that the id came from the environment and not from the option, for whoever later
        // has to name its source.
        options.WindowIdSource = QStringLiteral("XSCREENSAVER_WINDOW");
        if (!options.WindowId)
            throw Failure{QStringLiteral("XSCREENSAVER_WINDOW holds no X window id: '%1'")
                              .arg(screensaverWindow)};
    }
}

void ReadSeed(const QCommandLineParser &parser, const Options &o, KalvixOptions &options)
{
    if (!parser.isSet(o.seed))
        return;
    bool ok = false;
    const QString text = parser.value(o.seed);
    // The whole signed 64-bit range is taken, negative numbers included; empty text, "5s" or a
    // number too large clears ok.
    const qlonglong seconds = text.toLongLong(&ok);
    if (!ok)
        throw Failure{QStringLiteral("--seed takes a whole number, not '%1'").arg(text)};
    options.Seed = seconds;
}

void ReadFrameRate(const QCommandLineParser &parser, const Options &o, KalvixOptions &options)
{
    if (!parser.isSet(o.frameRate))
        return;
    const QString text = parser.value(o.frameRate);
    const std::optional<FrameRate> rate = FrameRateNamed(text);
    // FrameRateNamed gives nothing for text that is neither a rate it takes nor the word, and the
    // option is then refused instead of falling back to the default.
    if (!rate)
        throw Failure{QStringLiteral("--frame-rate takes frames a second from %1 to %2, or "
                                     "tick, not '%3'")
                          .arg(FrameRate::Least)
                          .arg(FrameRate::Most)
                          .arg(text)};
    options.Rooms.Frames = *rate;
}

void ReadPictureFit(const QCommandLineParser &parser, const Options &o, KalvixOptions &options)
{
    if (!parser.isSet(o.pictureFit))
        return;
    // A fit has nothing to act on without a picture, so it is reported instead of being dropped
    // silently.
    if (!parser.isSet(o.picture))
        throw Failure{QStringLiteral("--picture-fit is for --picture: it needs --picture")};
    const QString text = parser.value(o.pictureFit);
    const std::optional<PictureFit> fit = PictureFitNamed(text);
    // The two-argument form of arg fills both places in one pass, so nothing in the names or in
    // the user's text is taken for a marker.
    if (!fit)
        throw Failure{QStringLiteral("--picture-fit takes %1, not '%2'")
                          .arg(QLatin1String(PictureFitNames), text)};
    options.Rooms.Fit = *fit;
}

void ReadRooms(const QCommandLineParser &parser, const Options &o, const QString &program,
               KalvixOptions &options)
{
    if (parser.isSet(o.showRate)) // or --fps
        options.Rooms.ShowRate = true;
    if (parser.isSet(o.view)) {
        // The views are written straight into the options. If the list is bad, what was written
        // does no harm: AnswerCommandLine hands the options on only for a Run result.
        if (const QString error = ParseViewList(parser.value(o.view), options.Rooms.Views);
            !error.isEmpty())
            throw Failure{error};
    }
    // Comes before the picture is loaded, so that a misspelt fit is reported without waiting for
    // the file.
    ReadPictureFit(parser, o, options);
    if (parser.isSet(o.picture)) {
        // A picture still taken may need a word: a pipe that waits, a file that ends early.
        PictureFile file = ReadPictureFile(parser.value(o.picture), [program](const QString &line) {
            // Such a line goes to stderr at once and does not stop the start; only the Error text
            // below does.
            QTextStream(stderr) << program << ": " << line << Qt::endl;
        });
        if (!file.Error.isEmpty())
            throw Failure{file.Error};
        options.Rooms.Picture = std::move(file.Picture);
    }
}

} // namespace

// Neither prints nor exits: the outcome and its text go back to the caller, and the environment's
// window id comes in as a parameter. An early return that fills Text alone leaves Result at its
// initial value.
KalvixCommandLine ParseKalvixCommandLine(const QStringList &arguments,
                                         const QString &screensaverWindow)
{
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style); ours have both forms.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Kalvix, a demonstration of 3D computer graphics: polyhedra fly through\n"
                       "rooms drawn in perspective and are mirrored in the floor."));
    // Declared as plain options instead of through the parser's built-in help and version, because
    // the answer depends on --screensaver and is returned as text.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const Options ours;
    parser.addOptions({help, version, ours.fullScreen, ours.screensaver, ours.windowId, ours.root,
                       ours.figures, ours.count, ours.picture, ours.pictureFit, ours.showRate,
                       ours.seed, ours.view});
    const SaverOptions saver;
    parser.addOptions({saver.fps, saver.delay, saver.install, saver.mono});
    parser.addOption(ours.frameRate);
    // Registered without their values ever being read here; QApplication takes them from argv
    // itself.
    for (const char *name : QtValueOptions)
        parser.addOption(HiddenQtOption(name, true));
    for (const char *name : QtFlagOptions)
        parser.addOption(HiddenQtOption(name, false));

    KalvixCommandLine parsed;
    // parse only reports a failure, where process would print the message and end the program by
    // itself.
    if (!parser.parse(arguments)) {
        parsed.Text = parser.errorText();
        return parsed;
    }
    // Must come before the plain help test, which would also match. Both come before the values
    // are checked, so help is shown even beside a bad --count.
    if (parser.isSet(help) && parser.isSet(ours.screensaver)) {
        parsed.Result = KalvixCommandLine::Outcome::Help;
        parsed.Text = ScreensaverHelp(ours, help, ProgramName(arguments));
        return parsed;
    }
    if (parser.isSet(help)) {
        parsed.Result = KalvixCommandLine::Outcome::Help;
        // The parser names the program from the running application, which does not exist yet.
        parsed.Text =
            parser.helpText().replace(QStringLiteral("<executable_name>"), ProgramName(arguments)) +
            QStringLiteral("\nQt's own options, such as -platform, -display, -geometry "
                           "and -style,\nare accepted too; see kalvix(1).\n"
                           "\nThe frame remembers its size, place and maximised state from "
                           "one run to the\nnext, in ~/.config/" KALVIX_APP_ID "/kalvix.conf "
                           "(under $XDG_CONFIG_HOME\nwhere that is set); the rooms are not "
                           "kept.\n"
                           "\nkalvix --screensaver --help tells the screensaver's options as "
                           "xscreensaver's\ndisplay modes tell theirs.\n");
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.Result = KalvixCommandLine::Outcome::Version;
        parsed.Text = QStringLiteral("kalvix %1\n").arg(QStringLiteral(KALVIX_VERSION));
        return parsed;
    }
    // The program takes no arguments without a dash, so the first one found is named, typically a
    // value whose option was forgotten.
    if (!parser.positionalArguments().isEmpty()) {
        parsed.Text = QStringLiteral("Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst());
        return parsed;
    }
    try {
        // Each call may throw, which skips the ones after it, so just the first mistake in this
        // order is reported.
        ReadMode(parser, ours, screensaverWindow, parsed.Options);
        ReadStartFigures(parser, ours, parsed.Options);
        ReadSeed(parser, ours, parsed.Options);
        ReadSaverOptions(parser, saver, parsed.Options);
        ReadFrameRate(parser, ours, parsed.Options);
        ReadRooms(parser, ours, ProgramName(arguments),
                  parsed.Options); // last: the picture is the slow one to read
    } catch (const Failure &failure) {
        parsed.Text = failure.Text + QLatin1Char('.');
        return parsed;
    }
    // Reached only when all the Read functions have returned, so Run means that the options are
    // complete and checked.
    parsed.Result = KalvixCommandLine::Outcome::Run;
    return parsed;
}

// Gives an exit code when the program should end now, or nullopt when it should start. The
// caller's options are touched only in the second case.
std::optional<int> AnswerCommandLine(int argc, char *argv[], KalvixOptions &options)
{
    QStringList arguments;
    // Reads argv without changing it, so Qt's own options are still there for QApplication.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // An unset variable arrives as an empty string, which ReadMode treats as no window named.
    KalvixCommandLine parsed =
        ParseKalvixCommandLine(arguments, qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    switch (parsed.Result) {
    case KalvixCommandLine::Outcome::Help:
    case KalvixCommandLine::Outcome::Version:
        QTextStream(stdout) << parsed.Text;
        return 0;
    case KalvixCommandLine::Outcome::Error:
        return UsageError(ProgramName(arguments), parsed.Text);
    case KalvixCommandLine::Outcome::Run:
        break;
    }
    options = std::move(parsed.Options);
    return std::nullopt;
}

// Writes one line to stderr, for example "kalvix: --seed takes a whole number, not 'x'. (see
// --help)", and returns the code so that the caller can pass it straight on as the exit status.
int UsageError(const QString &programName, const QString &text)
{
    QTextStream(stderr) << programName << ": " << text << " (see --help)" << Qt::endl;
    return UsageErrorCode;
}
