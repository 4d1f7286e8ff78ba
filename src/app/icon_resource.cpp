#include "app/icon_resource.h"

#include <QFile>

QIcon IconResource(int id)
{
    const QString path = QStringLiteral(":/icons/%1.png").arg(id);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
