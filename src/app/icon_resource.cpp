/*
 * Builds an icon from embedded pictures: a missing directory lists no files, so the icon stays
 * null and the single PNG is tried.
 */
#include "app/icon_resource.h"

#include <QDir>
#include <QFile>

QIcon IconResource(int id)
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/%1").arg(id));
    for (const QString &name : sizes.entryList(QDir::Files))
        icon.addFile(sizes.filePath(name)); // each picture's size read from the picture
    const QString single = QStringLiteral(":/icons/%1.png").arg(id);
    if (icon.isNull() && QFile::exists(single))
        icon.addFile(single);
    return icon;
}
