// Paints the room's pictures into FOLDER: 1002.bmp, the back wall's, and 1003.bmp, its
// reflection on the floor. Both are 24-bit BMP files.
#include "command_line_help.h"
#include "image_file.h"
#include "pictures/floor_picture.h"
#include "wall_picture.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace {

// Folder is set only when Result is Run. Result starts as Error, so a failing path has just to
// fill in Text.
struct ParsedCommandLine {
    enum class Outcome { Run, Help, Error };
    Outcome Result = Outcome::Error;
    QString Folder;
    QString Text; // the help text, or the one-line error
};

// Returns the complaint, or an empty string when there is exactly one argument and it names an
// existing folder. Parse takes the empty string as leave to run.
QString CheckFolder(const QCommandLineParser &parser)
{
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return QStringLiteral("needs the FOLDER to write into");
    if (positional.size() > 1)
        return QStringLiteral("unexpected argument '%1'").arg(positional[1]);
    const QString &folder = positional.constFirst();
    // Caught apart from a missing folder, whose message would quote nothing.
    if (folder.isEmpty())
        return QStringLiteral("the FOLDER is an empty name");
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("no folder '%1'").arg(folder);
    return {};
}

ParsedCommandLine Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Paints the room's pictures as 24-bit BMP files: 1002.bmp, the back "
                       "wall's, and 1003.bmp, its reflection on the floor."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    parser.addPositionalArgument(QStringLiteral("FOLDER"),
                                 QStringLiteral("An existing folder to write them into."));
    ParsedCommandLine parsed;
    // parse() hands errors back, where process() would print them and exit. An unknown option is
    // reported even beside --help, while --help is looked at before the folder and so works
    // without one.
    if (!parser.parse(arguments)) {
        parsed.Text = parser.errorText();
    } else if (parser.isSet(help)) {
        parsed.Result = ParsedCommandLine::Outcome::Help;
        parsed.Text = CommandLineHelp(parser, arguments);
    } else {
        parsed.Text = CheckFolder(parser);
        if (parsed.Text.isEmpty()) {
            parsed.Result = ParsedCommandLine::Outcome::Run;
            parsed.Folder = parser.positionalArguments().constFirst();
        }
    }
    return parsed;
}

// Reports a failure itself, so main only has to turn the result into an exit code.
bool Save(const QImage &picture, const QDir &folder, const char *name, QTextStream &err)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (SaveImageFile(picture, path, "BMP"))
        return true;
    err << "kalvix-pictures: could not write " << path << Qt::endl;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // No application object is created, so the arguments are converted from the local encoding by
    // hand.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ParsedCommandLine parsed = Parse(arguments);
    QTextStream err(stderr);
    switch (parsed.Result) {
    case ParsedCommandLine::Outcome::Help:
        QTextStream(stdout) << parsed.Text;
        return 0;
    case ParsedCommandLine::Outcome::Error:
        // Exit codes: 2 for a bad command line, 1 for a picture that could not be written, 0 for
        // success and for help.
        err << "kalvix-pictures: " << parsed.Text << " (see --help)" << Qt::endl;
        return 2;
    case ParsedCommandLine::Outcome::Run:
        break;
    }

    const QImage wall = WallPicture(250, 200);
    // Made from the finished wall picture, so a change to that one shows in both files.
    const QImage floor = FloorPicture(wall);
    const QDir folder(parsed.Folder);
    // Stops at the first failure: without 1002.bmp, 1003.bmp is not tried, but a 1002.bmp already
    // written stays when 1003.bmp fails.
    return Save(wall, folder, "1002.bmp", err) && Save(floor, folder, "1003.bmp", err) ? 0 : 1;
}
