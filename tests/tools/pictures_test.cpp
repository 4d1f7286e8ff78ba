/*
 * Runs the pictures tool as a separate process and judges it by its exit status, its output and
 * the files it leaves behind. Each test gets a temporary folder that serves as the tool's working
 * folder, so relative names such as "out" and "." resolve inside it. Status 0 goes with success or
 * help, 1 with a failed write and 2 with a command line that is refused.
 */
#include "case_names.h"
#include "tool_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so callers must rule
// that out.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PicturesTest : public ::testing::Test {
protected:
    ToolRun RunHere(const QStringList &arguments,
                    const std::function<void()> &childSetup = {}) const
    {
        return RunTool(QStringLiteral(KALVIX_PICTURES_TOOL), arguments, folder.path(), childSetup);
    }
    // Lists plain files only, not folders, and sorts them by name so that the result can be
    // compared with a fixed list.
    QStringList Written(const QString &subfolder = QString()) const
    {
        return QDir(folder.filePath(subfolder)).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir folder;
};

TEST_F(PicturesTest, MakesTheCommittedPicturesAgain)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("out")));
    const ToolRun run = RunHere({QStringLiteral("out")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Written(QStringLiteral("out")), (QStringList{"1002.bmp", "1003.bmp"}));
    EXPECT_TRUE(Written().isEmpty());
    for (const char *name : {"1002.bmp", "1003.bmp"}) {
        SCOPED_TRACE(name);
        const QByteArray made = Contents(folder.filePath(QStringLiteral("out/") + name));
        // Without this, two unreadable files would compare as equal.
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(made, Contents(QStringLiteral(KALVIX_BITMAPS "/") + name));
    }
}

TEST_F(PicturesTest, AFailedWriteLeavesNoPartialFile)
{
    // The limit is above zero, so a write can begin and then fail partway, which is what could
    // leave a partial file.
    const ToolRun run = RunHere({QStringLiteral(".")}, FileSizeLimit(4096));

    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("could not write"))) << run.err.toStdString();
    EXPECT_TRUE(Written().isEmpty()) << Written().join(QLatin1Char(' ')).toStdString();
}

TEST_F(PicturesTest, HelpNamesTheFolderAndWritesNothing)
{
    const ToolRun run = RunHere({QStringLiteral("--help")});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("FOLDER"))) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(Written().isEmpty());
}

struct BadUse {
    const char *name;
    QStringList arguments;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from PicturesTest.
class BadUseTest : public PicturesTest, public ::testing::WithParamInterface<BadUse> {};

TEST_P(BadUseTest, ExitsWithStatusTwoAndOneLineAndWritesNothing)
{
    const ToolRun run = RunHere(GetParam().arguments);

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("kalvix-pictures: "))) << run.err.toStdString();
    EXPECT_TRUE(Written().isEmpty());
}

// "." exists, so TwoFolders can be refused only for the number of folders and UnknownOption only
// for the option.
INSTANTIATE_TEST_SUITE_P(CommandLine, BadUseTest,
                         ::testing::Values(BadUse{"NoFolder", {}}, BadUse{"EmptyFolderName", {""}},
                                           BadUse{"NoSuchFolder", {"nowhere"}},
                                           BadUse{"TwoFolders", {".", "."}},
                                           BadUse{"UnknownOption", {"--bogus", "."}}),
                         ByName());

} // namespace
