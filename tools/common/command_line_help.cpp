/*
 * Puts the file name of the first argument, without its folders, where the parser's help text has
 * its placeholder.
 */
#include "command_line_help.h"

#include <QFileInfo>

QString CommandLineHelp(const QCommandLineParser &parser, const QStringList &arguments)
{
    const QString program =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    return parser.helpText().replace(QStringLiteral("<executable_name>"), program);
}
