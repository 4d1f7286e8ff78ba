#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// The largest pictures a room is drawn in. Qt's raster engine works in int: some of its
// stretched copies address the target's rows in int bytes and crash past 2^31 bytes into an
// RGB32 picture (2^29 pixels: a 32767 x 32767 room did, drawing its floor picture), and they step
// through the source's pixels in 16.16 fixed point, which wraps for a side of 65536. Well inside
// both, a side of 8192 and 2^24 pixels (4096 x 4096, 64 MiB as RGB32) keep a room's three
// pictures (room, back buffer, the frame's scratch picture) under 200 MiB, and still draw 4K and
// 5K screens (8.3 and 14.7 million pixels) pixel for pixel.
inline constexpr int MaxPictureSide = 8192;
inline constexpr qint64 MaxPicturePixels = qint64{1} << 24;

// The largest window of the program, a side: the window system's backing store holds a window
// whole (4 GiB for 32767 x 32767), and 16384 x 16384 keeps it to 1 GiB. A room larger than
// its pictures is stretched over the window (below).
inline constexpr int MaxWindowSide = 16384;

// Where the room goes in a window of another program of that size: the whole of it up to
// MaxWindowSide a side, and centred in it beyond, the rest left as that window draws it.
QRect BoundedChild(QSize foreign);

// The size a room is drawn at for a client of that size in device pixels: the client's own
// within the bound; beyond it, the client scaled down evenly until it fits, each side that has
// pixels keeping at least one. The picture is then stretched over the client.
QSize PictureSize(QSize client);

// Whether a picture of that size is the one drawn at the bound for a client larger than it.
bool DrawnAtBound(QSize picture, QSize client);

// The pixel of a picture stretched without smoothing over a client of that size that shows at
// a point of the client (both in device pixels): the point itself when the sizes agree.
QPoint PicturePoint(QPoint point, QSize client, QSize picture);
