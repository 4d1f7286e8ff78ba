/*
 * Loads the qtbase_ru catalogue from the directory into a translator the application owns, and
 * drops it again if loading fails.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication &application, const QString &directory)
{
    auto *translator = new QTranslator(&application); // goes with the application
    if (!translator->load(QStringLiteral("qtbase_ru"), directory)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
