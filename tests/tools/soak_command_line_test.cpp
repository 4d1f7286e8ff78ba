/*
 * Runs the soak tool as a separate process and checks what its command line promises. Accepted
 * forms must end with status 0, a line on the heap check and a closing verdict; refused ones must
 * end with status 2 and a single line on standard error. Every run goes through RunSoak, which
 * hands back the status and both outputs for the tests to compare.
 */
#include "case_names.h"
#include "tool_run.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ToolRun RunSoak(const QStringList &arguments)
{
    // The folder lasts until RunTool has waited for the tool, and is removed on return; the result
    // holds its own copies of the output.
    const QTemporaryDir folder;
    return RunTool(QStringLiteral(KALVIX_SOAK_TOOL), arguments, folder.path());
}

struct Use {
    const char *name;
    QStringList arguments;
    const char *heap;    // how the heap check ended
    const char *verdict; // the run's last line
};

class RunTest : public ::testing::TestWithParam<Use> {};

// Each of these once failed: a false "the heap grew", an overflow that ran on for ever, or a
// form of the command line that was refused.
TEST_P(RunTest, EndsWithItsVerdictAndStatusZero)
{
    const ToolRun run = RunSoak(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // The newline is part of the match, so nothing may follow the verdict. The heap text below is
    // only the start of a message and may stand anywhere.
    const QString verdict = QStringLiteral("kalvix-soak: %1\n").arg(GetParam().verdict);
    EXPECT_TRUE(run.out.endsWith(verdict)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("kalvix-soak: ") + GetParam().heap))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("FAILED"))) << run.out.toStdString();
}

// An interval of 3000 falls once within 5000 ticks, as 6000 is past the end. With 2147483647 the
// interval is far longer than the run, and adding even 1 to it would overflow an int. A single
// tick skips the heap check, so its verdict speaks only of the checks that ran.
INSTANTIATE_TEST_SUITE_P(
    Soak, RunTest,
    ::testing::Values(Use{"ValuesAfterEqualsAndAnEmptyRoom",
                          {"--ticks=300", "--figures=0", "--paint-every=100"},
                          "heap in use",
                          "every check held"},
                      Use{"AShortRun", {"--ticks", "300"}, "heap in use", "every check held"},
                      Use{"AFrameLateInTheRun",
                          {"--ticks", "5000", "--paint-every", "3000"},
                          "heap in use",
                          "every check held"},
                      Use{"AFrameIntervalAtTheLargestInt",
                          {"--ticks", "3000", "--paint-every", "2147483647"},
                          "heap in use",
                          "every check held"},
                      Use{"TooShortToMeasure",
                          {"--ticks", "1"},
                          "heap check skipped: ",
                          "every check that ran held"}),
    ByName());

TEST(SoakCommandLine, HelpNamesTheOptions)
{
    const ToolRun run = RunSoak({QStringLiteral("--help")});

    EXPECT_EQ(run.exitCode, 0);
    // "Exit status" is no option: it makes sure the help explains the statuses too.
    for (const char *option :
         {"--ticks", "--figures", "--clock", "--paint-every", "--session", "Exit status"})
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

struct BadUse {
    const char *name;
    QStringList arguments;
};

class BadUseTest : public ::testing::TestWithParam<BadUse> {};

TEST_P(BadUseTest, ExitsWithStatusTwoAndOneLine)
{
    const ToolRun run = RunSoak(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kalvix-soak: "))) << run.err.toStdString();
    // A refusal must come before any of the run's own output.
    EXPECT_TRUE(run.out.isEmpty()) << "nothing runs: " << run.out.toStdString();
}

// Several values sit just past a bound: 0 ticks, -1 figures, and 2147483648, one more than the
// largest interval accepted above. 10001 fits an int easily, so it is refused for its size alone.
// In the last case "--ticks 5" is well formed, and it is the pairing with --session that is
// refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadUseTest,
    ::testing::Values(BadUse{"UnknownOption", {"--bogus"}},
                      BadUse{"NotANumber", {"--ticks", "many"}},
                      BadUse{"NoTicks", {"--ticks", "0"}}, BadUse{"MissingValue", {"--ticks"}},
                      BadUse{"NegativeFigures", {"--figures", "-1"}},
                      BadUse{"MoreFiguresThanMemoryAllows", {"--figures", "10001"}},
                      BadUse{"FrameIntervalPastTheInts", {"--paint-every", "2147483648"}},
                      BadUse{"ClockNotANumber", {"--clock", "soon"}},
                      BadUse{"StrayArgument", {"extra"}},
                      BadUse{"SessionWithRunOptions", {"--session", "--ticks", "5"}}),
    ByName());

} // namespace
