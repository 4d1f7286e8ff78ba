#pragma once

#include <QImage>
#include <QString>

// The largest picture a file may hold: more would take hundreds of megabytes once decoded, for
// a wall a screen shows at a few thousand pixels at most.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 40'000'000;

// A hung picture keeps at most this many pixels a side: enough for the back wall of a 4K
// screen, and the floor's reflection derived from it stays quick to make.
constexpr int HungPictureSide = 2048;

struct PictureFile {
    QImage Picture; // as the back wall shows it (see WallPictureFrom); null on failure
    QString Error;  // one line naming the file and the problem; empty on success
};

// Reads a picture in any format Qt reads, known by its contents rather than its name.
PictureFile ReadPictureFile(const QString &path);

// A picture as the back wall shows it: 32-bit RGB, reduced smoothly to HungPictureSide a side
// when it is larger, keeping its shape. The wall stretches it whole, as it does its own.
QImage WallPictureFrom(const QImage &picture);
