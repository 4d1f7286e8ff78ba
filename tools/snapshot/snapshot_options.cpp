/*
 * Turns the snapshot tool's arguments into a ParsedCommandLine: either options for a run or a text
 * to print. The Parse and Check helpers throw OptionError, and ParseSnapshotCommandLine catches it
 * in one place and passes its text on. Result is set only for Help and Run, so a failure leaves it
 * at its initial value with the reason in Text. Values are read in a fixed order, because --count
 * adds to the list of --figures and the check of --out depends on --every and --room-only.
 */
#include "snapshot_options.h"

#include "command_line_help.h"
#include "figures/figure_kinds.h"
#include "frame_file_name.h"
#include "option_values.h"
#include "pictures/picture_file.h"
#include "platform/window_timer.h"
#include "scene/start_figures.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

constexpr int MaxSide = 4096;           // two 32-bit pictures of this size are 128 MiB
constexpr int MaxTicks = 1'000'000'000; // a run this long takes days; anything above is a typo
constexpr int MaxDialogNumber = 999;    // the scene options edits take three digits

// The cast loses nothing: both bounds are ints, and ParseWholeNumber throws for a value outside
// them.
int ParseInt(const QString &option, const QString &text, int lowest, int highest)
{
    return static_cast<int>(ParseWholeNumber(option, text, lowest, highest));
}

QSize ParseSize(const QString &text)
{
    // At most five digits a side, so toInt cannot overflow; a longer number fails to match.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    // Text of the wrong form becomes 0 x 0, which the range check below refuses, so one message
    // serves both mistakes. 700x400 passes, while 5000x400 matches the form but exceeds MaxSide.
    const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (width < 1 || width > MaxSide || height < 1 || height > MaxSide)
        throw OptionError{QStringLiteral("--size takes WxH with each side from 1 to %1, not '%2'")
                              .arg(MaxSide)
                              .arg(text)};
    return {width, height};
}

// kind must be a valid index into FigureKinds(), as nothing is checked here. The length is passed
// along because a string_view need not end in a zero byte.
QString KindName(int kind)
{
    const std::string_view name = FigureKinds()[static_cast<std::size_t>(kind)].Name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Pairs each number with its name, the two ways --figures accepts a kind, so the help follows the
// table of kinds.
QString KindList(const QString &separator)
{
    QStringList kinds;
    for (int kind = 0; kind < FigureKindCount; ++kind)
        kinds << QStringLiteral("%1 %2").arg(kind).arg(KindName(kind));
    return kinds.join(separator);
}

// Refuses a name pattern before any tick is run. framePerInterval tells that several frames will
// be written, which then need names that differ by tick.
void CheckOut(const QString &pattern, bool framePerInterval)
{
    // Only what follows the last dot counts, in either case: Room.1.PNG passes as png.
    const QString suffix = QFileInfo(pattern).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
        throw OptionError{QStringLiteral("--out must end in .png or .bmp, not '%1'").arg(pattern)};
    const int placeholders = TickPlaceholders(pattern);
    if (placeholders > 1)
        throw OptionError{
            // The pattern is filled in last, so percent signs the user typed are not taken for
            // markers by a later arg().
            QStringLiteral("--out takes one %d or %04d for the tick number, not %1: '%2'")
                .arg(placeholders)
                .arg(pattern)};
    // Without a placeholder each frame of the run would get the same file name.
    if (framePerInterval && placeholders == 0)
        throw OptionError{
            QStringLiteral("--out needs %d or %04d for the tick number with --every, not '%1'")
                .arg(pattern)};
}

QString HelpText(const QCommandLineParser &parser, const QStringList &arguments)
{
    return CommandLineHelp(parser, arguments) +
           QStringLiteral("\nFigure kinds: %1.\n").arg(KindList(QStringLiteral(", ")));
}

} // namespace

// Works in stages: declare the options, split the arguments, answer help or version, then read the
// values. The first mistake ends the reading, so Text reports one problem at a time, and Options
// may then be partly filled and counts only when Result is Run.
ParsedCommandLine ParseSnapshotCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs a room off screen, ticking it directly, and writes its frames."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Client size in pixels (default 700x400)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption figures(
        QStringLiteral("figures"),
        QStringLiteral("Figures to add besides the room's crystal: kinds by name or 0..5, "
                       "comma-separated."),
        QStringLiteral("LIST"));
    const QCommandLineOption ticks(QStringLiteral("ticks"),
                                   QStringLiteral("Number of ticks to run (default 1)."),
                                   QStringLiteral("N"));
    const QCommandLineOption every(
        QStringLiteral("every"),
        QStringLiteral("Write a frame every K ticks (default: only after the last)."),
        QStringLiteral("K"));
    const QCommandLineOption clock(
        QStringLiteral("clock"),
        QStringLiteral("Placements read S, S+1, ... as the time, so runs repeat exactly "
                       "(default: the system clock)."),
        QStringLiteral("S"));
    const QCommandLineOption depth(
        QStringLiteral("depth"),
        QStringLiteral("Room depth in tens of units, 0..999, as in the scene options; raised "
                       "to 200 units."),
        QStringLiteral("TENS"));
    const QCommandLineOption transparency(
        QStringLiteral("transparency"), QStringLiteral("Glass transparency in hundredths, 0..999."),
        QStringLiteral("HUNDREDTHS"));
    const QCommandLineOption brightness(QStringLiteral("brightness"),
                                        QStringLiteral("Wall brightness in hundredths, 0..999."),
                                        QStringLiteral("HUNDREDTHS"));
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral("Figures to add after those of --figures, of kinds 0, 1, ..., 5, 0, ... "
                       "in turn (0 to %1).")
            .arg(MaxStartFigures),
        QStringLiteral("N"));
    const QCommandLineOption picture(
        QStringLiteral("picture"),
        QStringLiteral("A picture (PNG, JPEG, BMP, ...) for the back wall, with its reflection "
                       "on the floor."),
        QStringLiteral("FILE"));
    const QCommandLineOption pictureFit(
        QStringLiteral("picture-fit"),
        QStringLiteral("How the picture takes the wall's shape, as in the program: cover "
                       "(default), stretch or fit."),
        QStringLiteral("FIT"));
    const QCommandLineOption showRate(
        QStringLiteral("show-rate"),
        QStringLiteral("Shows the tool's ticks per second and the figure count in the corner; "
                       "with --clock, the %1 per second of the program's timer.")
            .arg(1000 / WindowTimer::MinimumPeriod));
    const QCommandLineOption view(
        QStringLiteral("view"),
        QStringLiteral("Views of the drawing over each frame, as the program's «Вид» menu "
                       "shows them: wireframe, hidden, normals, order, perspective, pick, "
                       "comma-separated."),
        QStringLiteral("LIST"));
    const QCommandLineOption roomOnly(QStringLiteral("room-only"),
                                      QStringLiteral("Write the empty room instead of a frame."));
    // This text does not go through arg(), so %d, %04d and %% appear in the help just as written
    // here.
    const QCommandLineOption out(
        QStringLiteral("out"),
        QStringLiteral("Output file, .png or .bmp (default frame.png); one %d or %04d takes "
                       "the tick number (needed with --every), %% stands for %."),
        QStringLiteral("PATTERN"));
    // An option left out of this list is unknown to the parser, and parse() fails when it is
    // given. The help shows the options in this order.
    parser.addOptions({help, version, size, figures, count, ticks, every, clock, depth,
                       transparency, brightness, picture, pictureFit, showRate, view, roomOnly,
                       out});

    ParsedCommandLine parsed;
    // parse() neither prints nor exits, unlike process(), so the caller decides what to do with
    // the text. An unknown option or a missing value ends here, even beside --help.
    if (!parser.parse(arguments)) {
        parsed.Text = parser.errorText();
        return parsed;
    }
    // Answered before any value is looked at, so --help together with a malformed --size still
    // shows the help. Help also wins when both it and --version are given.
    if (parser.isSet(help)) {
        parsed.Result = ParsedCommandLine::Outcome::Help;
        parsed.Text = HelpText(parser, arguments);
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.Result = ParsedCommandLine::Outcome::Help; // answered: printed, nothing run
        parsed.Text = QStringLiteral("kalvix-snapshot %1\n").arg(QLatin1String(KALVIX_VERSION));
        return parsed;
    }
    try {
        if (!parser.positionalArguments().isEmpty())
            throw OptionError{QStringLiteral("unexpected argument '%1'")
                                  .arg(parser.positionalArguments().constFirst())};
        SnapshotOptions &o = parsed.Options;
        if (parser.isSet(size))
            o.Size = ParseSize(parser.value(size));
        if (parser.isSet(figures)) {
            // The error comes back as text, empty on success, and is thrown here to join the
            // common path; --view below does the same.
            if (const QString error = ParseFigureKinds(parser.value(figures), o.Figures);
                !error.isEmpty())
                throw OptionError{error};
        }
        if (parser.isSet(count)) {
            const std::vector<int> cycled = CycledKinds(
                ParseInt(QStringLiteral("count"), parser.value(count), 0, MaxStartFigures));
            // Appended, so this must stay after --figures: kinds 3,4 with --count 7 give 3, 4, 0,
            // 1, 2, 3, 4, 5, 0.
            o.Figures.insert(o.Figures.end(), cycled.begin(), cycled.end());
        }
        // Zero is allowed here, unlike for --every: the room may be wanted as it stands before its
        // first tick.
        if (parser.isSet(ticks))
            o.Ticks = ParseInt(QStringLiteral("ticks"), parser.value(ticks), 0, MaxTicks);
        // The lowest value is 1, so the test Every > 0 further down holds whenever the option was
        // given.
        if (parser.isSet(every))
            o.Every = ParseInt(QStringLiteral("every"), parser.value(every), 1, MaxTicks);
        if (parser.isSet(clock))
            o.Clock = ParseClockSeconds(parser.value(clock));
        // Kept in tens as typed: 45 stands for 450 units. A small value such as 12 is accepted
        // here as well, and the raise to 200 units is not made at this point.
        if (parser.isSet(depth))
            o.DepthTens =
                ParseInt(QStringLiteral("depth"), parser.value(depth), 0, MaxDialogNumber);
        // Stays a whole number of hundredths, so 150 stands for 1.5; brightness is kept the same
        // way.
        if (parser.isSet(transparency))
            o.TransparencyHundredths = ParseInt(QStringLiteral("transparency"),
                                                parser.value(transparency), 0, MaxDialogNumber);
        if (parser.isSet(brightness))
            o.BrightnessHundredths = ParseInt(QStringLiteral("brightness"),
                                              parser.value(brightness), 0, MaxDialogNumber);
        o.ShowRate = parser.isSet(showRate);
        if (parser.isSet(picture)) {
            // Lines the reader reports go straight to stderr under the tool's name and do not stop
            // the parsing; only a non-empty Error does.
            PictureFile file = ReadPictureFile(parser.value(picture), [](const QString &line) {
                QTextStream(stderr) << "kalvix-snapshot: " << line << Qt::endl;
            });
            if (!file.Error.isEmpty())
                throw OptionError{file.Error};
            o.Picture = std::move(file.Picture);
        }
        if (parser.isSet(view)) {
            if (const QString error = ParseViewList(parser.value(view), o.Views); !error.isEmpty())
                throw OptionError{error};
        }
        // Checked on its own, so a wrong name is refused even when no --picture is given.
        if (parser.isSet(pictureFit)) {
            const std::optional<PictureFit> fit = PictureFitNamed(parser.value(pictureFit));
            if (!fit)
                throw OptionError{
                    // Both texts go in with one arg() call, so a percent sign in the user's value
                    // is not taken for a marker.
                    QStringLiteral("--picture-fit takes %1, not '%2'")
                        .arg(QLatin1String(PictureFitNames), parser.value(pictureFit))};
            o.Fit = *fit;
        }
        o.RoomOnly = parser.isSet(roomOnly);
        if (parser.isSet(out))
            o.Out = parser.value(out);
        // Runs last, as it needs Out, Every and RoomOnly in their final state, and it checks the
        // default name too. So --every 10 without --out is refused, since frame.png has no place
        // for the tick, but passes with --room-only, which writes the empty room instead.
        CheckOut(o.Out, o.Every > 0 && !o.RoomOnly);
    } catch (const OptionError &failure) {
        parsed.Text = failure.Text;
        return parsed;
    }
    // Reached only when every given value has passed its check.
    parsed.Result = ParsedCommandLine::Outcome::Run;
    return parsed;
}
