#include "case_names.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    bool finished = false; // of itself, within the time given
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a user starts it, with no display to talk to: whatever needs a window fails.
ProgramRun RunProgram(const QStringList &arguments, int waitMs = 20'000)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KALVIX_PROGRAM), arguments);
    ProgramRun run;
    run.finished = program.waitForFinished(waitMs);
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
    }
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

class AnswerTest : public ::testing::TestWithParam<Answer> {};

TEST_P(AnswerTest, OnStandardOutputWithoutAWindow)
{
    const ProgramRun run = RunProgram(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QString::fromUtf8(GetParam().outStart)))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

const QString VersionLine = QStringLiteral("kalvix " KALVIX_VERSION "\n");

INSTANTIATE_TEST_SUITE_P(
    CommandLine, AnswerTest,
    ::testing::Values(Answer{"Help", {"--help"}, "Usage: kalvix [options]\n"},
                      Answer{"ShortHelp", {"-h"}, "Usage: kalvix [options]\n"},
                      Answer{"Version", {"--version"}, "kalvix " KALVIX_VERSION "\n"},
                      Answer{"ShortVersion", {"-v"}, "kalvix " KALVIX_VERSION "\n"},
                      // Qt's options before ours are skipped over, with their values.
                      Answer{"HelpAfterQtOptions",
                             {"-platform", "xcb", "-style=Fusion", "-reverse", "--help"},
                             "Usage: kalvix [options]\n"}),
    ByName());

TEST(CommandLine, VersionIsTheWholeLine)
{
    EXPECT_EQ(RunProgram({QStringLiteral("--version")}).out, VersionLine);
}

TEST(CommandLine, HelpListsOurOptionsAndNotQtsOwn)
{
    const QString help = RunProgram({QStringLiteral("--help")}).out;

    for (const char *option : {"-h, --help", "-v, --version", "kalvix(1)"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    for (const char *hidden : {"--platformtheme", "--qwindowgeometry", "--widgetcount"})
        EXPECT_FALSE(help.contains(QLatin1String(hidden))) << hidden;
}

struct Mistake {
    const char *name;
    QStringList arguments;
    const char *error; // the whole of standard error
};

class MistakeTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(MistakeTest, OneLineOnStandardErrorAndStatusTwo)
{
    const ProgramRun run = RunProgram(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.toStdString(), GetParam().error);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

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
                "kalvix: Unexpected argument '--help'. (see --help)\n"}),
    ByName());

// Qt's options reach Qt: without a display the program only starts if -platform was taken.
TEST(CommandLine, QtOptionsAreLeftForQt)
{
    const ProgramRun run =
        RunProgram({"--platform", "offscreen", "-style=Fusion", "-reverse", "-qwindowtitle",
                    "Kalvix", "-session", "kalvix-test", "-nograb"},
                   1500);

    EXPECT_FALSE(run.finished) << "exit code " << run.exitCode << ": " << run.err.toStdString();
}

TEST(CommandLine, PlatformFromTheCommandLineIsQts)
{
    const ProgramRun run = RunProgram({"-platform", "no-such-platform"});

    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QLatin1String("no-such-platform"))) << run.err.toStdString();
}

} // namespace
