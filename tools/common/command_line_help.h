#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The parser's help text, named after the program the command line ran. The tools parse before
// any application object exists, and without one the parser cannot name the program itself.
QString CommandLineHelp(const QCommandLineParser &parser, const QStringList &arguments);
