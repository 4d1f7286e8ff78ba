#include "raster/bitmap_painter.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <cstdint>

BitmapPainter::BitmapPainter(QImage &target) : image(&target)
{
    if (target.isNull()) {
        return; // painter stays inactive: every operation does nothing
    }
    // A picture made for a high-density screen carries its device pixel ratio, which a painter
    // on it would scale every coordinate by; drawn on, its pixels are the coordinates.
    QImage *surface = &target;
    if (target.devicePixelRatio() != 1.0) {
        unscaled = QImage(target.bits(), target.width(), target.height(), target.bytesPerLine(),
                          target.format());
        surface = &unscaled;
    }
    if (!painter.begin(surface)) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (QPen &pen : pens) {
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::RoundCap); // wide solid pens end and join round
        pen.setJoinStyle(Qt::RoundJoin);
    }
    if (target.format() == QImage::Format_RGB32) {
        // The painter has detached the image on begin, so these are the pixels it writes.
        rows.Bits = reinterpret_cast<std::uint32_t *>(surface->bits());
        rows.Stride = target.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
        rows.Width = target.width();
        rows.Height = target.height();
    }
}

BitmapPainter::~BitmapPainter()
{
    if (painter.isActive()) {
        painter.end();
    }
}

void BitmapPainter::UsePen(ColourRef colour, int width)
{
    if (penSet && colour == penColour && width == penWidthSet) {
        return;
    }
    QPen &pen = pens[nextPen];
    QBrush &colourBrush = penBrushes[nextPen];
    pen.setBrush(QBrush()); // drop the pen's share of colourBrush, so setColor need not copy it
    colourBrush.setColor(QColor::fromRgb(ToQRgb(colour)));
    pen.setBrush(colourBrush);
    pen.setWidth(width);
    painter.setPen(pen);
    nextPen ^= 1U;
    penSet = true;
    penColour = colour;
    penWidthSet = width;
}

void BitmapPainter::UseBrush(ColourRef colour)
{
    if (brushSet && colour == brushColour) {
        return;
    }
    QBrush &brush = brushes[nextBrush];
    brush.setColor(QColor::fromRgb(ToQRgb(colour)));
    painter.setBrush(brush);
    nextBrush ^= 1U;
    brushSet = true;
    brushColour = colour;
}

void BitmapPainter::Polygon(const QPoint *points, int count, ColourRef pen, int width,
                            ColourRef brush, PolygonFill fill)
{
    if (fill == PolygonFill::Spans && width == 1 &&
        spans.Draw(rows, points, count, ToQRgb(pen), ToQRgb(brush))) {
        return;
    }
    UsePen(pen, width);
    UseBrush(brush);
    painter.drawPolygon(points, count, Qt::OddEvenFill);
}

void BitmapPainter::BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy)
{
    if (!painter.isActive() || src.isNull() || w <= 0 || h <= 0) {
        return;
    }
    // Rectangles in floating point: x + w may lie beyond int. The painter leaves out what falls
    // outside src and moves the destination along with it.
    const QPointF destination(x, y);
    const QRectF block(sx, sy, w, h);
    if (src.constBits() == image->constBits()) {
        // Copying within the target: take the block aside first, so overlapping parts are read
        // before they are overwritten.
        const QRectF inside = block & QRectF(src.rect());
        if (inside.isEmpty()) {
            return;
        }
        const QImage aside = src.copy(inside.toRect());
        painter.drawImage(destination + inside.topLeft() - block.topLeft(), aside);
        return;
    }
    painter.drawImage(destination, src, block);
}

void BitmapPainter::StretchBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy,
                               int sw, int sh)
{
    if (!painter.isActive() || src.isNull() || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        return;
    }
    const QRectF destination(x, y, w, h);
    const QRectF block(sx, sy, sw, sh);
    if (src.constBits() == image->constBits()) {
        const QImage aside = src.copy(); // the target stretched onto itself
        painter.drawImage(destination, aside, block);
        return;
    }
    painter.drawImage(destination, src, block);
}
