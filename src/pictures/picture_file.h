#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The largest picture a file may hold: more would take hundreds of megabytes once decoded, for
// a wall a screen shows at a few thousand pixels at most. A JPEG is decoded at a reduced size
// as it is read (see ReadPictureFile), so for it only the side counts.
constexpr int MaxPictureSide = 16384;
constexpr qint64 MaxPicturePixels = 40'000'000;

// A hung picture keeps at most this many pixels a side: enough for the back wall of a 4K
// screen, and the floor's reflection derived from it stays quick to make.
constexpr int HungPictureSide = 2048;

struct PictureFile {
    QImage Picture; // as the back wall shows it (see WallPictureFrom); null on failure
    QString Error;  // one line naming the file and the problem; empty on success
};

// A line to tell the user while or after a picture is read, when it is still taken: a pipe
// that has no writer yet, a picture that ends early. Called on any thread.
using PictureNotice = std::function<void(const QString &line)>;

// Reads a picture in any format Qt reads, known by its contents rather than its name, turned
// as the camera that took it says. A JPEG larger than a hung picture is decoded at 1/2, 1/4 or
// 1/8 of its size, the most that still gives a hung picture its pixels, so a photo of any size
// within MaxPictureSide is never held whole; other formats are held whole within
// MaxPicturePixels. Notices go to notice, when one is given.
PictureFile ReadPictureFile(const QString &path, const PictureNotice &notice = {});

// A picture as the back wall shows it: 32-bit RGB, reduced smoothly to HungPictureSide a side
// when it is larger, keeping its shape.
QImage WallPictureFrom(const QImage &picture);

// How long a pipe given as a picture may keep the reader waiting before it is told.
constexpr int PipeNoticeMs = 1000;
