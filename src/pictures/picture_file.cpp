/*
 * Turns a picture path into either a wall-ready image or a one-line error, never both.
 * ReadPictureFile rules out problems in order, from the path to the file, the format, the size and
 * the pixels, and returns at the first one, so each message names its own cause. Only a picture
 * that passes them all goes through WallPictureFrom, which flattens transparency and limits the
 * size.
 */
#include "pictures/picture_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace {

QString Quoted(const QString &path)
{
    return QLatin1Char('\'') + path + QLatin1Char('\'');
}

QString Formats()
{
    QStringList formats;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(format);
    return formats.join(QStringLiteral(", "));
}

bool WithinBounds(QSize size)
{
    // Both limits must hold: 8000 x 6000 passes on each side, but its 48,000,000 pixels exceed the
    // 40,000,000 allowed in all.
    return size.width() <= MaxPictureSide && size.height() <= MaxPictureSide &&
           qint64{size.width()} * size.height() <= MaxPicturePixels;
}

QString TooLarge(const QString &path, QSize size)
{
    return QStringLiteral("--picture %1 is %2 x %3 pixels; at most %4 a side and %5 in all")
        .arg(Quoted(path))
        .arg(size.width())
        .arg(size.height())
        .arg(MaxPictureSide)
        .arg(MaxPicturePixels);
}

PictureFile Failed(QString error)
{
    return {QImage(), std::move(error)};
}

} // namespace

PictureFile ReadPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Failed(QStringLiteral("--picture %1: no such file").arg(Quoted(path)));
    // A folder also counts as existing, so it needs its own test to get a clear message.
    if (info.isDir())
        return Failed(QStringLiteral("--picture %1 is a folder, not a picture").arg(Quoted(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(QStringLiteral("--picture %1 cannot be read: %2")
                          .arg(Quoted(path), file.errorString()));

    QImageReader reader(&file); // the format from the contents, whatever the name says
    if (!reader.canRead())
        return Failed(QStringLiteral("--picture %1 is not a picture in a format Qt reads (%2)")
                          .arg(Quoted(path), Formats()));
    // The header's size, where the format gives one, so a huge picture is never decoded.
    if (const QSize size = reader.size(); size.isValid() && !WithinBounds(size))
        return Failed(TooLarge(path, size));
    const QImage picture = reader.read();
    if (picture.isNull())
        return Failed(QStringLiteral("--picture %1 cannot be decoded: %2")
                          .arg(Quoted(path), reader.errorString()));
    // Repeated on the decoded picture, since a format whose header gives no size has not been
    // checked yet.
    if (!WithinBounds(picture.size()))
        return Failed(TooLarge(path, picture.size()));
    return {WallPictureFrom(picture), QString()};
}

QImage WallPictureFrom(const QImage &picture)
{
    // Transparent parts are shown over black, as a premultiplied picture holds them.
    const QImage opaque = picture.hasAlphaChannel()
                              ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                              : picture;
    QImage wall = opaque.convertToFormat(QImage::Format_RGB32);
    // Only shrinks: 4096 x 1024 becomes 2048 x 512, while a picture within the limit on both sides
    // keeps its size.
    if (wall.width() > HungPictureSide || wall.height() > HungPictureSide)
        wall = wall.scaled(HungPictureSide, HungPictureSide, Qt::KeepAspectRatio,
                           Qt::SmoothTransformation);
    return wall;
}
