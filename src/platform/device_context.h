#pragma once

#include "platform/colour.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

// An off-screen picture, as a device-compatible bitmap: 32-bit RGB, w x h (0 x 0 allowed).
QImage CreateCompatibleBitmap(int width, int height);

// A bitmap resource (1002, 1003, 1004) from the compiled-in resources, as RGB32.
QImage LoadBitmapResource(int id);

// A drawing surface on one bitmap, held while the bitmap is drawn on: filled polygons with a
// solid outline, exact block copies and unsmoothed stretched copies. Antialiasing is off.
class DeviceContext {
public:
    explicit DeviceContext(QImage &target);
    ~DeviceContext();

    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    // Odd-even fill in brush, then the outline in pen of penWidth pixels.
    void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth, ColourRef brush);

    // Copies the w x h block at (sx, sy) of src to (x, y), pixel for pixel.
    void BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy);

    // Stretches the block (sx, sy, sw, sh) of src over (x, y, w, h) without smoothing.
    void StretchBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy, int sw, int sh);

    QImage &Target() { return *image; }

private:
    QImage *image;
    QPainter painter;
};
