// The README's pictures of the snapshot tool, made again by the commands the README shows for
// them: a command that gives another picture would change a tracked file when followed.
#include "tool_run.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString SourceDir = QStringLiteral(KALVIX_SOURCE_DIR);

QString Readme()
{
    QFile file(SourceDir + QStringLiteral("/README.md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct PictureCommand {
    QStringList arguments; // after the program's name
    QString out;           // as the README names it, from the repository's root
};

// Every `... kalvix-snapshot ...` in backquotes that writes into docs/.
QList<PictureCommand> SnapshotCommands(const QString &readme)
{
    QList<PictureCommand> commands;
    static const QRegularExpression quoted(QStringLiteral("`([^`]*kalvix-snapshot [^`]*)`"));
    for (const QRegularExpressionMatch &m : quoted.globalMatch(readme)) {
        QStringList words = m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        words.removeFirst();
        const qsizetype out = words.indexOf(QStringLiteral("--out"));
        if (out >= 0 && out + 1 < words.size() && words[out + 1].startsWith(QLatin1String("docs/")))
            commands.append({words, words[out + 1]});
    }
    return commands;
}

// How many pixels of the picture at path differ from the tracked one's; -1 when their sizes do.
int DifferentPixels(const QString &path, const QImage &tracked)
{
    const QImage made = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (made.size() != tracked.size())
        return -1;
    int different = 0;
    for (int y = 0; y < made.height(); ++y)
        for (int x = 0; x < made.width(); ++x)
            different += made.pixel(x, y) != tracked.pixel(x, y) ? 1 : 0;
    return different;
}

TEST(ReadmePictures, EachCommandMakesItsPictureAgainPixelForPixel)
{
    const QString readme = Readme();
    ASSERT_FALSE(readme.isEmpty());
    const QList<PictureCommand> commands = SnapshotCommands(readme);
    QSet<QString> made;
    QTemporaryDir folder;
    for (const PictureCommand &command : commands) {
        SCOPED_TRACE(command.arguments.join(QLatin1Char(' ')).toStdString());
        const QString out = folder.filePath(QStringLiteral("picture.png"));
        QStringList arguments = command.arguments;
        arguments[arguments.indexOf(QStringLiteral("--out")) + 1] = out;
        // From the repository's root, where the README's paths lead.
        const ToolRun run = RunTool(QStringLiteral(KALVIX_SNAPSHOT_TOOL), arguments, SourceDir);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage tracked = QImage(SourceDir + QLatin1Char('/') + command.out)
                                   .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(tracked.isNull());
        EXPECT_EQ(DifferentPixels(out, tracked), 0);
        made.insert(command.out);
    }
    // Every picture of the tool's that the README shows has its command.
    static const QRegularExpression shown(
        QStringLiteral(R"(!\[[^\]]*\]\((docs/room[^)]*\.png)\))"));
    QSet<QString> pictures;
    for (const QRegularExpressionMatch &m : shown.globalMatch(readme))
        pictures.insert(m.captured(1));
    EXPECT_GE(pictures.size(), 2);
    EXPECT_EQ(made, pictures);
}

} // namespace
