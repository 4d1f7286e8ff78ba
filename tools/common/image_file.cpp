#include "image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QSaveFile>

bool SaveImageFile(const QImage &image, const QString &path, const char *format)
{
    // Encoded in memory first: Qt's PNG writer leaks its table of rows when libpng fails on a
    // full disk part way through.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format))
        return false;
    QSaveFile file(path); // removes its temporary file unless committed
    return file.open(QIODevice::WriteOnly) && file.write(encoded) == encoded.size() &&
           file.commit();
}
