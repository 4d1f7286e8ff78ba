/*
 * Checks the command line mostly from outside: the tests start the built program as a child
 * process and compare its exit code, standard output and standard error, while one calls
 * ParseKalvixCommandLine directly to look at the options it yields. RunProgram is the shared way
 * in and gives each child an environment without a display and a settings folder of its own. The
 * parameterised suites join a table of rows to one test body: an answer ends with 0, a missing
 * display with 1, a mistake with 2. Where the program is meant to keep running, the wait is short
 * and being still alive at its end is the success.
 */
#include "app/command_line.h"
#include "case_names.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What one run left behind. For a program still running at the end of the wait, out and err hold
// what it had written by the time it was killed.
struct ProgramRun {
    bool finished = false; // of itself, within the time given
    // -1 stands for a crash or a kill, apart from the 0, 1 and 2 the tests expect of the program
    // itself.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a user starts it, with no display to talk to: whatever needs a window fails.
// Its settings go to a folder of its own. Variables in extra are set besides.
ProgramRun RunProgram(const QStringList &arguments, int waitMs = 20'000,
                      const QString &screensaverWindow = {}, const QProcessEnvironment &extra = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Left in, these would make the results depend on the desktop the tests are started from: with
    // DISPLAY set, the rows that expect "DISPLAY is not set" would find a server.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XSCREENSAVER_WINDOW",
                             "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    // Comes after the removal above, which takes this variable out as well. An empty argument
    // means that the variable is absent, not that it is set to nothing.
    if (!screensaverWindow.isEmpty())
        environment.insert(QStringLiteral("XSCREENSAVER_WINDOW"), screensaverWindow);
    // Deleted with its contents on return, so no run sees the settings another one saved. It is
    // declared before the process object and so outlives it.
    const QTemporaryDir config;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    // Inserted last, so that a caller can put back a variable removed above, such as DISPLAY, or
    // replace one set here.
    environment.insert(extra);
    QProcess program;
    program.setProcessEnvironment(environment);
    // The arguments go as a list and through no shell, so an empty value, as in --view "", or a
    // Cyrillic name arrives as one argument.
    program.start(QStringLiteral(KALVIX_PROGRAM), arguments);
    ProgramRun run;
    run.finished = program.waitForFinished(waitMs);
    // For the tests of a program that keeps running this is the expected branch. The second wait
    // lets the killed process end before its output is collected and its settings folder deleted.
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
    }
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is not allowed to
    // pass for a status of the program's own.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

struct Answer {
    const char *name;
    QStringList arguments;
    const char *outStart; // what standard output begins with
};

// Holds no state; it ties the Answer rows to TEST_P, so that each row runs and fails as a test of
// its own.
class AnswerTest : public ::testing::TestWithParam<Answer> {};

TEST_P(AnswerTest, OnStandardOutputWithoutAWindow)
{
    const ProgramRun run = RunProgram(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The start is enough here, as the help goes on after its usage line; the tests below look
    // into the rest of it.
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(GetParam().outStart)))
        << run.out.toStdString();
    // Nothing may be mixed in, not even a warning: a script that asks for the version should find
    // standard error empty.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// Adjacent literals are joined by the compiler, so KALVIX_VERSION has to be defined as a quoted
// string.
const QString VersionLine = QStringLiteral("kalvix " KALVIX_VERSION "\n");

// In HelpAfterQtOptions xcb is the value of -platform, while -style=Fusion carries its own; a
// parser that did not know this would stop at xcb as a stray argument. As there is no display, the
// row also shows that help is answered before the platform is started. In the last two rows
// --screensaver chooses the other usage line, with further options standing between it and the
// request for help.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, AnswerTest,
    ::testing::Values(Answer{"Help", {"--help"}, "Usage: kalvix [options]\n"},
                      Answer{"ShortHelp", {"-h"}, "Usage: kalvix [options]\n"},
                      Answer{"Version", {"--version"}, "kalvix " KALVIX_VERSION "\n"},
                      Answer{"ShortVersion", {"-v"}, "kalvix " KALVIX_VERSION "\n"},
                      // Qt's options before ours are skipped over, with their values.
                      Answer{"HelpAfterQtOptions",
                             {"-platform", "xcb", "-style=Fusion", "-reverse", "--help"},
                             "Usage: kalvix [options]\n"},
                      // The display mode's own, as xscreensaver's wrapper starts it.
                      Answer{"ScreensaverHelp",
                             {"--screensaver", "--count", "11", "--help"},
                             "Usage: kalvix --screensaver [options]\n"},
                      Answer{"ScreensaverHelpSingleDash",
                             {"-screensaver", "-root", "-help"},
                             "Usage: kalvix --screensaver [options]\n"}),
    ByName());

TEST(CommandLine, VersionIsTheWholeLine)
{
    // AnswerTest compares how the output begins, so a further line after the version would pass
    // there; here the whole output has to be equal.
    EXPECT_EQ(RunProgram({QStringLiteral("--version")}).out, VersionLine);
}

TEST(CommandLine, HelpListsOurOptionsAndNotQtsOwn)
{
    const QString help = RunProgram({QStringLiteral("--help")}).out;

    // Plain substrings, value names included, so rewording the help means changing this list.
    // EXPECT goes on after a failure, so one run names each text that is missing.
    for (const char *option :
         {"-h, --help", "-v, --version", "--fullscreen", "--screensaver", "--window-id <ID>",
          "--figures <LIST>", "--count <N>", "--picture <FILE>", "--show-rate", "--view <LIST>",
          "--fps", "--delay <USECS>", "kalvix --screensaver --help", "kalvix(1)",
          "remembers its size, place and maximised state",
          "~/.config/io.github.kalvix.Kalvix/kalvix.conf", "the rooms are not kept"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // The first three belong to Qt. The other three are taken together with --screensaver, as
    // ScreensaverOptionLinesAreRead shows with one dash, but the main help leaves them out.
    for (const char *hidden :
         {"--platformtheme", "--qwindowgeometry", "--widgetcount", "--root", "--install", "--mono"})
        EXPECT_FALSE(help.contains(QLatin1String(hidden))) << hidden;
}

// In the terms of xscreensaver's modes: what its settings pass and what it takes from the
// environment, without the frame's options.
TEST(CommandLine, ScreensaverHelpTellsTheModesOptions)
{
    // simplified() turns each run of white space, line breaks included, into one space, so the
    // phrases below are found wherever the help wraps its lines.
    const QString help =
        RunProgram({QStringLiteral("--screensaver"), QStringLiteral("--help")}).out.simplified();

    for (const char *option :
         {"polyhedra fly", "ends it", "--count <N>", "--figures <LIST>", "--picture <FILE>",
          "--fps", "--delay <USECS>", "(the default: 10000, 10 ms)", "the timer's shortest, 1 ms",
          "--window-id <ID>", "XSCREENSAVER_WINDOW", "--root", "-install, -mono and -visual NAME",
          "-h, --help", "kalvix(1)"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    // Being absent here is not the same as being refused: --show-rate is still accepted in this
    // mode, as a row of the next test shows.
    for (const char *other : {"--fullscreen", "--show-rate", "--version", "kalvix.conf"})
        EXPECT_FALSE(help.contains(QLatin1String(other))) << other;
}

// The lines xscreensaver and its settings start the mode with, and what they come to: the
// readout, the tick period (whole milliseconds, rounded, at least the timer's 1 ms), the window.
TEST(CommandLine, ScreensaverOptionLinesAreRead)
{
    // Each row is a command line without the program's name, followed by the values it has to
    // give. -fps, --fps and --show-rate come to the same readout, with one dash or two, and with
    // or without --screensaver. The row with -root, -install, -mono and -visual expects nothing
    // but the mode: these are accepted and leave the other compared options at their defaults,
    // "default" being the value of -visual.
    const struct {
        QStringList arguments;
        KalvixOptions::Mode shown;
        bool showRate;
        // Empty when --delay is not given, which differs from the least delay: "--delay 0" gives
        // 1. Half a millisecond rounds up, so 2500 microseconds give 3 and 2499 give 2, while 1499
        // give 1.
        std::optional<int> periodMs;
        // Empty when no window is named. Zero is not used for that: WindowIdZero among the
        // mistakes shows it refused.
        std::optional<quint64> windowId;
        // In the last row --count stands twice, as 11 and as 30, and 30 is expected: the later
        // value replaces the earlier one, where a sum would give 41.
        std::size_t figures; // those the room starts with besides its crystal
    } cases[] = {
        {{"--screensaver", "-fps"}, KalvixOptions::Mode::Screensaver, true, {}, {}, 0},
        {{"--screensaver", "--fps", "--show-rate"},
         KalvixOptions::Mode::Screensaver,
         true,
         {},
         {},
         0},
        {{"-fps"}, KalvixOptions::Mode::Window, true, {}, {}, 0},
        {{"--show-rate"}, KalvixOptions::Mode::Window, true, {}, {}, 0},
        {{"--screensaver", "--delay", "10000"}, KalvixOptions::Mode::Screensaver, false, 10, {}, 0},
        {{"--screensaver", "-delay", "20000"}, KalvixOptions::Mode::Screensaver, false, 20, {}, 0},
        {{"--screensaver", "--delay=2500"}, KalvixOptions::Mode::Screensaver, false, 3, {}, 0},
        {{"--screensaver", "--delay", "2499"}, KalvixOptions::Mode::Screensaver, false, 2, {}, 0},
        {{"--screensaver", "--delay", "1499"}, KalvixOptions::Mode::Screensaver, false, 1, {}, 0},
        {{"--fullscreen", "--delay", "0"}, KalvixOptions::Mode::FullScreen, false, 1, {}, 0},
        {{"--screensaver", "--delay", "1000000"},
         KalvixOptions::Mode::Screensaver,
         false,
         1000,
         {},
         0},
        {{"--screensaver", "-root", "-install", "-mono", "-visual", "default"},
         KalvixOptions::Mode::Screensaver,
         false,
         {},
         {},
         0},
        {{"-screensaver", "-window-id", "0x2a00007"},
         KalvixOptions::Mode::Screensaver,
         false,
         {},
         0x2a00007,
         0},
        // The wrapper's line with the settings' after it: their --count is the one that counts.
        {{"--screensaver", "--count", "11", "--root", "--delay", "40000", "--count", "30", "--fps"},
         KalvixOptions::Mode::Screensaver,
         true,
         40,
         {},
         30},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The parser expects a list shaped like argv, with the program's name first, so one is put
        // before the row's own arguments.
        const KalvixCommandLine parsed =
            ParseKalvixCommandLine(QStringList(QStringLiteral("kalvix")) + c.arguments);
        // Ends the whole test and not just this row: the options of a line that was refused are
        // not worth comparing. Text is printed to tell why.
        ASSERT_EQ(parsed.Result, KalvixCommandLine::Outcome::Run) << parsed.Text.toStdString();
        EXPECT_EQ(parsed.Options.Shown, c.shown);
        EXPECT_EQ(parsed.Options.Rooms.ShowRate, c.showRate);
        EXPECT_EQ(parsed.Options.TickPeriodMs, c.periodMs);
        EXPECT_EQ(parsed.Options.WindowId, c.windowId);
        // No list at all counts as an empty one, so a row with 0 accepts either.
        EXPECT_EQ(parsed.Options.StartFigures.value_or(std::vector<int>()).size(), c.figures);
    }
}

TEST(CommandLine, HelpTellsTheSeed)
{
    // Looks for the option and its value name; which seeds are taken is covered by the Seed rows
    // of the mistakes and by EveryModeRunsWithItsOptions.
    const QString help = RunProgram({QStringLiteral("--help")}).out;
    EXPECT_TRUE(help.contains(QLatin1String("--seed <N>"))) << help.toStdString();
}

TEST(CommandLine, HelpTellsTheFrameRateAndItsDefault)
{
    const QString help = RunProgram({QStringLiteral("--help")}).out;
    EXPECT_TRUE(help.contains(QLatin1String("--frame-rate <N|tick>"))) << help.toStdString();
    // Unlike the screensaver's help above, this text is not simplified, so the phrase has to stand
    // on one line of the help: a line break inside it would fail the test.
    EXPECT_TRUE(help.contains(QLatin1String("refresh of the room's screen"))) << help.toStdString();
}

// A command line the program has to refuse, and the words it refuses it with.
struct Mistake {
    const char *name;
    QStringList arguments;
    // Compared in full, line break included, so a change of wording in the program has to be made
    // here too. One mistake is told even where a line holds two: in UnknownPictureFit the file is
    // missing as well, yet the message is about the fit.
    const char *error; // the whole of standard error
};

class MistakeTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(MistakeTest, OneLineOnStandardErrorAndStatusTwo)
{
    const ProgramRun run = RunProgram(GetParam().arguments);

    // Nearly all rows name no platform and have no display, which alone would end the program with
    // 1. Getting 2 shows that the command line is judged before a display is looked for.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.toStdString(), GetParam().error);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// Several rows stand one step past a limit. A room starts with at most 99 figures besides its
// crystal, so a count of 100 is refused, and so are two listed figures with 98 more, which also
// make 100. The kinds end at 5, so 6 is the first unknown number. 0x100000000 is one more than 32
// bits hold, 9223372036854775808 one more than the largest signed 64-bit number, and 1000001 one
// microsecond over a second. In UnknownFigureName the error names the second word, so "куб" was
// taken without its capital letter.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, MistakeTest,
    ::testing::Values(
        Mistake{"UnknownLongOption", {"--bogus"}, "kalvix: Unknown option 'bogus'. (see --help)\n"},
        Mistake{"UnknownShortOption", {"-x"}, "kalvix: Unknown option 'x'. (see --help)\n"},
        Mistake{"UnknownAfterQtOptions",
                {"-platform", "offscreen", "-reverse", "--bogus"},
                "kalvix: Unknown option 'bogus'. (see --help)\n"},
        Mistake{"ValueWithoutOption",
                {"--version=2"},
                "kalvix: Unexpected value after '--version'. (see --help)\n"},
        Mistake{"QtOptionWithoutValue",
                {"-platform"},
                "kalvix: Missing value after '-platform'. (see --help)\n"},
        Mistake{"StrayArgument",
                {"scene.txt"},
                "kalvix: Unexpected argument 'scene.txt'. (see --help)\n"},
        Mistake{"OptionAfterTheEndOfOptions",
                {"--", "--help"},
                "kalvix: Unexpected argument '--help'. (see --help)\n"},
        Mistake{"FigureNumberPastTheCatalogue",
                {"--figures", "0,6"},
                "kalvix: --figures: unknown figure '6'; the kinds are 0 Куб, 1 Икосаедр, "
                "2 Звезда, 3 Крестовина, 4 Пересечение пластин, 5 Кристалл. (see --help)\n"},
        Mistake{"UnknownFigureName",
                {"--fullscreen", "--figures", "куб,шар"},
                "kalvix: --figures: unknown figure 'шар'; the kinds are 0 Куб, 1 Икосаедр, "
                "2 Звезда, 3 Крестовина, 4 Пересечение пластин, 5 Кристалл. (see --help)\n"},
        Mistake{"CountNotANumber",
                {"--count", "many"},
                "kalvix: --count takes a whole number from 0 to 99, not 'many'. (see --help)\n"},
        Mistake{"CountPastTheRoom",
                {"--count", "100"},
                "kalvix: --count takes a whole number from 0 to 99, not '100'. (see --help)\n"},
        Mistake{"FiguresAndCountPastTheRoom",
                {"--figures", "0,1", "--count", "98"},
                "kalvix: --figures and --count ask for 100 figures; a room starts with at most "
                "99 besides its crystal. (see --help)\n"},
        Mistake{"TwoWaysToShowTheRoom",
                {"--fullscreen", "--screensaver"},
                "kalvix: --fullscreen and --screensaver both show the room: choose one. "
                "(see --help)\n"},
        Mistake{"WindowIdWithoutScreensaver",
                {"--fullscreen", "--window-id", "0x2a00007"},
                "kalvix: --window-id is for the screensaver: it needs --screensaver. "
                "(see --help)\n"},
        Mistake{"WindowIdNotANumber",
                {"--screensaver", "--window-id", "root"},
                "kalvix: --window-id takes an X window id such as 0x2a00007, not 'root'. "
                "(see --help)\n"},
        Mistake{"WindowIdZero",
                {"--screensaver", "--window-id", "0"},
                "kalvix: --window-id takes an X window id such as 0x2a00007, not '0'. "
                "(see --help)\n"},
        Mistake{"WindowIdPastThirtyTwoBits",
                {"--screensaver", "--window-id", "0x100000000"},
                "kalvix: --window-id takes an X window id such as 0x2a00007, not "
                "'0x100000000'. (see --help)\n"},
        Mistake{"SeedNotANumber",
                {"--seed", "soon"},
                "kalvix: --seed takes a whole number, not 'soon'. (see --help)\n"},
        Mistake{"SeedPastTheRange",
                {"--fullscreen", "--seed", "9223372036854775808"},
                "kalvix: --seed takes a whole number, not '9223372036854775808'. (see --help)\n"},
        Mistake{"SeedAFraction",
                {"--seed", "1.5"},
                "kalvix: --seed takes a whole number, not '1.5'. (see --help)\n"},
        Mistake{"UnknownView",
                {"--view", "normals,shadows"},
                "kalvix: --view: unknown view 'shadows'; the views are wireframe, hidden, "
                "normals, order, perspective, pick. (see --help)\n"},
        Mistake{"EmptyViewList",
                {"--fullscreen", "--view", ""},
                "kalvix: --view: unknown view ''; the views are wireframe, hidden, normals, "
                "order, perspective, pick. (see --help)\n"},
        Mistake{"WindowIdHexWithoutDigits",
                {"--screensaver", "--window-id", "0x"},
                "kalvix: --window-id takes an X window id such as 0x2a00007, not '0x'. "
                "(see --help)\n"},
        Mistake{"WindowIdSigned",
                {"--screensaver", "--window-id", "-5"},
                "kalvix: --window-id takes an X window id such as 0x2a00007, not '-5'. "
                "(see --help)\n"},
        Mistake{"MissingPicture",
                {"--picture", "/no/such/picture.png"},
                "kalvix: --picture '/no/such/picture.png': no such file. (see --help)\n"},
        Mistake{"PictureFitWithoutPicture",
                {"--picture-fit", "fit"},
                "kalvix: --picture-fit is for --picture: it needs --picture. (see --help)\n"},
        Mistake{"DelayNegative",
                {"--screensaver", "--delay", "-1"},
                "kalvix: --delay takes the microseconds between ticks, a whole number from 0 to "
                "1000000, not '-1'. (see --help)\n"},
        Mistake{"DelayNotANumber",
                {"--screensaver", "-delay", "fast"},
                "kalvix: --delay takes the microseconds between ticks, a whole number from 0 to "
                "1000000, not 'fast'. (see --help)\n"},
        Mistake{"DelayAFraction",
                {"--fullscreen", "--delay", "1.5"},
                "kalvix: --delay takes the microseconds between ticks, a whole number from 0 to "
                "1000000, not '1.5'. (see --help)\n"},
        Mistake{"DelayPastASecond",
                {"--screensaver", "--delay", "1000001"},
                "kalvix: --delay takes the microseconds between ticks, a whole number from 0 to "
                "1000000, not '1000001'. (see --help)\n"},
        Mistake{"DelayPastEveryInteger",
                {"--screensaver", "--delay", "99999999999999999999"},
                "kalvix: --delay takes the microseconds between ticks, a whole number from 0 to "
                "1000000, not '99999999999999999999'. (see --help)\n"},
        Mistake{"DelayEmpty",
                {"--screensaver", "--delay", ""},
                "kalvix: --delay takes the microseconds between ticks, a whole number from 0 to "
                "1000000, not ''. (see --help)\n"},
        Mistake{"DelayWithoutValue",
                {"--screensaver", "--delay"},
                "kalvix: Missing value after '--delay'. (see --help)\n"},
        Mistake{"DelayInTheFrame",
                {"--delay", "20000"},
                "kalvix: --delay is for a room without the frame: it needs --screensaver or "
                "--fullscreen. (see --help)\n"},
        Mistake{"FpsTakesNoValue",
                {"--screensaver", "--fps=30"},
                "kalvix: Unexpected value after '--fps'. (see --help)\n"},
        Mistake{"UnknownPictureFit",
                {"--picture", "/no/such/picture.png", "--picture-fit", "fill"},
                "kalvix: --picture-fit takes cover, stretch or fit, not 'fill'. (see --help)\n"}),
    ByName());

// --frame-rate takes a whole number of frames a second within its bounds, or tick.
INSTANTIATE_TEST_SUITE_P(
    FrameRate, MistakeTest,
    ::testing::Values(
        Mistake{"Zero",
                {"--frame-rate", "0"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not '0'. "
                "(see --help)\n"},
        Mistake{"Negative",
                {"--fullscreen", "--frame-rate", "-3"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not '-3'. "
                "(see --help)\n"},
        Mistake{"Word",
                {"--frame-rate", "abc"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not 'abc'. "
                "(see --help)\n"},
        Mistake{"NumberAndMore",
                {"--screensaver", "--frame-rate=60x"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not '60x'. "
                "(see --help)\n"},
        Mistake{"Empty",
                {"--frame-rate", ""},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not ''. "
                "(see --help)\n"},
        Mistake{"PastTheBound",
                {"--frame-rate", "1001"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not '1001'. "
                "(see --help)\n"},
        Mistake{"Huge",
                {"--frame-rate", "99999999999999999999"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not "
                "'99999999999999999999'. (see --help)\n"},
        Mistake{"Fraction",
                {"--frame-rate", "59.94"},
                "kalvix: --frame-rate takes frames a second from 1 to 1000, or tick, not "
                "'59.94'. (see --help)\n"},
        Mistake{"WithoutValue",
                {"--frame-rate"},
                "kalvix: Missing value after '--frame-rate'. (see --help)\n"}),
    ByName());

// A window id is decimal, or hexadecimal after 0x, as the help says: a leading 0 is no octal.
// The platform's answer names the id read, in hexadecimal.
TEST(CommandLine, AWindowIdIsDecimalOrHexadecimal)
{
    // Each id as typed and as the program has to repeat it. Read as octal, "010" would be 8 and
    // come back as 0x8; as a decimal it is 10, so 0xa. 44040199 and 0x2A00007 are the same number,
    // and neither the case of the digits nor that of the X matters. The last row is the largest id
    // accepted, all 32 bits set.
    const struct {
        const char *given;
        const char *read;
    } cases[] = {{"010", "0xa"},
                 {"44040199", "0x2a00007"},
                 {"0x2A00007", "0x2a00007"},
                 {"0X10", "0x10"},
                 {"4294967295", "0xffffffff"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        // The offscreen platform cannot draw into a window of X11, so the program refuses the id
        // and names it in the message. That makes the number it read visible without an X server.
        const ProgramRun run =
            RunProgram({"-platform", "offscreen", "--screensaver", "--window-id", c.given});
        EXPECT_EQ(run.exitCode, 2);
        // The end is compared, not the whole, because Qt may write lines of its own before it once
        // the platform has started.
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("kalvix: --window-id %1 needs the X11 "
                                                    "platform (xcb), not 'offscreen'.\n")
                                         .arg(QLatin1String(c.read))))
            << run.err.toStdString();
    }
    // The same reading for an id that comes from the environment: "010" is again 10. The message
    // then names the variable and not the option, so the user knows where the number came from.
    const ProgramRun fromSaver =
        RunProgram({"-platform", "offscreen", "--screensaver"}, 20'000, QStringLiteral("010"));
    EXPECT_TRUE(fromSaver.err.endsWith(QStringLiteral(
        "kalvix: XSCREENSAVER_WINDOW 0xa needs the X11 platform (xcb), not 'offscreen'.\n")))
        << fromSaver.err.toStdString();
}

// Told once, in one line, and the program runs on: a thread count it cannot take, and a
// picture that ends early.
TEST(CommandLine, WarningsAreOneLineEachAndTheProgramRuns)
{
    QTemporaryDir folder;
    // A varied pattern, because a plain colour packs into very little data; with this one the cut
    // at half the file falls well inside the picture and not in its header.
    QImage photo(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y * 13) % 256, (x * y) % 256, 30));
    const QString whole = folder.filePath(QStringLiteral("whole.jpg"));
    // Saving fails where Qt has no JPEG support; the test then stops here and not at a puzzling
    // message from the program.
    ASSERT_TRUE(photo.save(whole, "JPEG"));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString half = folder.filePath(QStringLiteral("half.jpg"));
    QFile out(half);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The first half keeps the header, so the file still opens as a picture with its full size,
    // but the data for its lower part is gone.
    out.write(bytes.left(bytes.size() / 2));
    // Closing writes out what is still buffered. Without it the program could find a shorter file
    // than the one meant.
    out.close();

    // The default the program is expected to name, worked out from the machine the test runs on:
    // its thread count, held between 1 and 8. With 16 threads the line says "8 threads", with one
    // it says "1 thread", hence the choice of the plural s in the rows. The 64 in the message is
    // the most the variable may ask for, not the most the default gives.
    const QString cores = QString::number(std::clamp(QThread::idealThreadCount(), 1, 8));
    const struct {
        QStringList arguments;
        const char *threads; // KALVIX_THREADS, or none
        // Empty where no warning is due: the last row has a whole picture and a valid thread
        // count, and shows that the warnings are not given without cause.
        QString line;
    } cases[] = {
        {{"--picture", half},
         nullptr,
         QStringLiteral("kalvix: --picture '%1' is truncated; the missing part is shown grey")
             .arg(half)},
        {{"--count", "3"},
         "0",
         QStringLiteral("kalvix: KALVIX_THREADS is '0', not a number from 1 to 64; using the "
                        "default, %1 thread%2")
             .arg(cores, cores == QLatin1String("1") ? "" : "s")},
        {{"--count", "3"},
         "many",
         QStringLiteral("kalvix: KALVIX_THREADS is 'many', not a number from 1 to 64; using the "
                        "default, %1 thread%2")
             .arg(cores, cores == QLatin1String("1") ? "" : "s")},
        {{"--picture", whole}, "4", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcessEnvironment variables;
        // A null entry adds nothing, so the variable stays as the environment of the tests has it.
        if (c.threads != nullptr)
            variables.insert(QStringLiteral("KALVIX_THREADS"), QString::fromLatin1(c.threads));
        // The wait is the time the program gets to start and write its warnings before it is
        // killed. A passing row uses all of it, so the four rows take six seconds or more.
        const ProgramRun run =
            RunProgram(QStringList{"-platform", "offscreen", "--fullscreen"} + c.arguments, 1500,
                       {}, variables);
        // A warning must not end the program, so running out of time is right here.
        EXPECT_FALSE(run.finished) << run.err.toStdString();
        QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Qt writes such lines about the user's folders, for instance when the runtime directory
        // is not set. They depend on the machine and not on the options, so they are dropped
        // before the comparison.
        lines.removeIf([](const QString &line) { return line.startsWith("QStandardPaths:"); });
        // The lists have to be equal, so a warning given twice fails just as a missing one does.
        EXPECT_EQ(lines, c.line.isEmpty() ? QStringList() : QStringList(c.line));
    }
}

// A way of starting the program where the display it needs is missing or cannot be opened.
struct NoDisplay {
    const char *name;
    QStringList arguments;
    // Added after RunProgram has taken out the display variables, so a row lists what is set and
    // the rest counts as absent.
    std::vector<std::pair<const char *, const char *>> variables;
    const char *error; // the whole of standard error
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

// Without the display its platform needs the program says so in one line, instead of Qt's
// abort; every way of showing rooms needs one.
TEST_P(NoDisplayTest, OneLineAndStatusOne)
{
    QProcessEnvironment variables;
    for (const auto &[name, value] : GetParam().variables)
        variables.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    // The empty third argument keeps XSCREENSAVER_WINDOW unset, so the Screensaver row is about
    // the display and not about a window.
    const ProgramRun run = RunProgram(GetParam().arguments, 20'000, {}, variables);

    // 1 sets this apart from a mistake on the command line, which is 2. An abort inside Qt would
    // be a crash and arrive as -1, so 1 also shows that the program ended by itself.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.toStdString(), GetParam().error);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// An empty DISPLAY counts as one that is not set, while ":9999" is set but has no server behind it
// and gets a message of its own. Asking for wayland by QT_QPA_PLATFORM makes one variable matter;
// a session that is merely of the wayland type has two ways to a display, so both are reported. In
// the last row -platform has to win over the environment: were offscreen used, the program would
// start and there would be no error.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, NoDisplayTest,
    ::testing::Values(
        NoDisplay{"Window", {}, {}, "kalvix: no display: DISPLAY is not set\n"},
        NoDisplay{"FullScreen", {"--fullscreen"}, {}, "kalvix: no display: DISPLAY is not set\n"},
        NoDisplay{"Screensaver",
                  {"--screensaver", "--root"},
                  {},
                  "kalvix: no display: DISPLAY is not set\n"},
        NoDisplay{
            "EmptyDisplay", {}, {{"DISPLAY", ""}}, "kalvix: no display: DISPLAY is not set\n"},
        NoDisplay{"DisplayWithoutAServer",
                  {},
                  {{"DISPLAY", ":9999"}},
                  "kalvix: no display: cannot open DISPLAY ':9999'\n"},
        NoDisplay{"Wayland",
                  {},
                  {{"QT_QPA_PLATFORM", "wayland"}},
                  "kalvix: no display: WAYLAND_DISPLAY is not set\n"},
        NoDisplay{"WaylandSession",
                  {},
                  {{"XDG_SESSION_TYPE", "wayland"}},
                  "kalvix: no display: WAYLAND_DISPLAY is not set; DISPLAY is not set\n"},
        NoDisplay{"XcbAskedOnTheCommandLine",
                  {"-platform", "xcb"},
                  {{"QT_QPA_PLATFORM", "offscreen"}},
                  "kalvix: no display: DISPLAY is not set\n"}),
    ByName());

// Qt's options reach Qt: without a display the program only starts if -platform was taken.
TEST(CommandLine, QtOptionsAreLeftForQt)
{
    // The values come in both forms: after an equals sign, and as the next argument. "Kalvix"
    // belongs to -qwindowtitle and "kalvix-test" to -session; taken for arguments of the program
    // itself, either would end it with status 2, as StrayArgument shows.
    const ProgramRun run =
        RunProgram({"--platform", "offscreen", "-style=Fusion", "-reverse", "-qwindowtitle",
                    "Kalvix", "-session", "kalvix-test", "-nograb"},
                   1500);

    EXPECT_FALSE(run.finished) << "exit code " << run.exitCode << ": " << run.err.toStdString();
}

TEST(CommandLine, PlatformFromTheCommandLineIsQts)
{
    const ProgramRun run = RunProgram({"-platform", "no-such-platform"});

    // The exact code is left open, because the refusal is Qt's and may be an abort. 0 would mean
    // that the unknown platform went unnoticed, 2 that the program took the option for a mistake
    // of its own.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String("no-such-platform"))) << run.err.toStdString();
}

TEST(CommandLine, AScreensaverWindowOfNoNumberIsAMistake)
{
    // No --window-id is given, so the id is looked for in the variable. It is judged before the
    // display: with none to be had here, a later check would end with 1.
    const ProgramRun run = RunProgram({"--screensaver"}, 20'000, QStringLiteral("0xnothing"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.toStdString(),
              "kalvix: XSCREENSAVER_WINDOW holds no X window id: '0xnothing'. (see --help)\n");
}

// Read before any window: a file that is no picture, or too large, ends the program at once.
TEST(CommandLine, APictureThatCannotBeHungIsAMistake)
{
    QTemporaryDir folder;
    // The name says PNG and the content is plain text, so a check of the extension alone would let
    // it through.
    QFile text(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("notes\n");
    text.close();
    // One pixel over the limit on one side and a single pixel high: the file stays tiny, and it is
    // the length of a side that is refused, not the area.
    QImage wide(16385, 1, QImage::Format_RGB32);
    wide.fill(Qt::white);
    ASSERT_TRUE(wide.save(folder.filePath(QStringLiteral("wide.png"))));

    const struct {
        const char *file;
        // What follows the path in the message. The first stops at the bracket, so the detail
        // inside it is not compared.
        const char *problem;
    } cases[] = {{"notes.png", "' is not a picture in a format Qt reads ("},
                 {"wide.png", "' is too large: 16385 x 1 pixels; at most 16384 a side"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder.filePath(QString::fromLatin1(c.file));
        // With no display and no platform named, status 2 shows that the picture is read before
        // either is needed.
        const ProgramRun run = RunProgram({"--fullscreen", "--picture", path});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("kalvix: --picture '") + path +
                                       QString::fromLatin1(c.problem)))
            << run.err.toStdString();
        // One line break means a one-line message, which the comparison of its start cannot tell.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
    }
}

// The modes' main paths start and keep running (the offscreen platform needs no display).
TEST(CommandLine, EveryModeRunsWithItsOptions)
{
    QTemporaryDir folder;
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.filePath(QStringLiteral("picture.jpg"));
    ASSERT_TRUE(picture.save(path, "JPEG"));
    // Many rows sit on the last accepted value. Three listed figures and 96 more make 99, the most
    // a room starts with; the seed is the least signed 64-bit number, and its minus sign must not
    // be read as the start of an option; --delay runs from 0 to 1000000 and --frame-rate from 1 to
    // 1000. --count 0 is a valid request for no further figure, not an error.
    const QStringList runs[] = {
        {"--fullscreen", "--count", "0"},
        {"--fullscreen", "--figures", "0,1,2", "--count", "96", "--picture", path, "--show-rate"},
        {"--screensaver", "--count", "12", "--root"},
        {"--figures", "Звезда", "--show-rate"}, // a window with that room open
        {"--seed", "-9223372036854775808", "--count", "5"},
        {"--fullscreen", "--seed", "7"},
        {"--figures", "0,4", "--view", "wireframe,hidden,normals,order,perspective,pick"},
        {"--screensaver", "-fps", "-delay", "0", "-root", "-install", "-mono", "-visual",
         "default"},
        {"--fullscreen", "--fps", "--delay", "1000000"},
        {"--figures", "0", "--frame-rate", "tick"},
        {"--screensaver", "--frame-rate", "1"},
        {"--fullscreen", "--frame-rate", "1000"},
    };
    for (const QStringList &arguments : runs) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        // The twelve rows each run for the whole 1500 ms when they pass, so this test takes 18
        // seconds or more; a longer wait or a new row adds to that directly.
        const ProgramRun run = RunProgram(QStringList{"-platform", "offscreen"} + arguments, 1500);
        // Having ended at all is the failure, be it a crash or a refused option; the code and the
        // error text tell which.
        EXPECT_FALSE(run.finished) << "exit code " << run.exitCode << ": " << run.err.toStdString();
    }
}

// Only X11 has other programs' windows; a window the X server does not have is tested with one.
TEST(CommandLine, AWindowToDrawIntoNeedsX11)
{
    // The id is well formed, so the refusal is about the platform and not about the number. It
    // counts as a mistake, with status 2, because the option does not fit the platform that was
    // asked for.
    const ProgramRun run =
        RunProgram({"-platform", "offscreen", "--screensaver", "--window-id", "0x2a00007"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.endsWith(QStringLiteral(
        "kalvix: --window-id 0x2a00007 needs the X11 platform (xcb), not 'offscreen'.\n")))
        << run.err.toStdString();
}

} // namespace
