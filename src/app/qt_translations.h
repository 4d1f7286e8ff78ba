#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

// Installs Qt's own texts (system menus, context menus, standard buttons) in Russian on the
// application, whatever the locale: the program speaks Russian only. Where the catalogue is not
// in the directory, Qt's texts stay English and false is returned.
bool InstallQtTranslations(
    QCoreApplication &application,
    const QString &directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
