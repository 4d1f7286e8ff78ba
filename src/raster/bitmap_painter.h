#pragma once

#include "raster/colour.h"
#include "raster/polygon_spans.h"
#include "raster/raster_options.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <array>
#include <cstddef>

// One bitmap drawn on: filled polygons with a solid outline, through the span filler where it
// takes them and QPainter elsewhere, and QPainter's exact and stretched block copies.
// Antialiasing is off, every operation replaces the pixels it covers, and coordinates are the
// bitmap's own pixels, whatever device pixel ratio it carries.
//
// The painter stays open for the object's life and writes straight into the target's pixels, so
// the target may be read between calls and shows everything drawn so far. While it lives, the
// target must not be assigned to or destroyed, and should be reached through const access only:
// a non-const access to a target whose data is shared with a copy detaches it, and the painter
// would go on drawing into the copy.
class BitmapPainter {
public:
    explicit BitmapPainter(QImage &target);
    ~BitmapPainter();

    BitmapPainter(const BitmapPainter &) = delete;
    BitmapPainter &operator=(const BitmapPainter &) = delete;

    // Whether anything can be drawn: false on a null bitmap, or one the painter refused.
    bool Drawable() const { return rows.Bits != nullptr || painter.isActive(); }

    // Odd-even fill in brush, then the outline in pen of width pixels (at least 1), on a
    // drawable bitmap from at least one point.
    void Polygon(const QPoint *points, int count, ColourRef pen, int width, ColourRef brush,
                 PolygonFill fill);

    // Copies the w x h block at (sx, sy) of src to (x, y), pixel for pixel. Parts of the block
    // outside src are left out; src may be the target itself.
    void BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy);
    // Stretches the block (sx, sy, sw, sh) of src over (x, y, w, h) without smoothing.
    void StretchBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy, int sw, int sh);

    QImage &Target() { return *image; }
    const QImage &Target() const { return *image; }
    // The target's pixels as the painter writes them; empty for formats other than RGB32.
    const PixelRows &Rows() const { return rows; }

private:
    void UsePen(ColourRef colour, int width);
    void UseBrush(ColourRef colour);

    QImage *image;
    QImage unscaled; // the target's own pixels without its device pixel ratio, when it has one
    QPainter painter;

    // The last pen and brush handed to the painter. A new colour goes into whichever of two
    // objects the painter no longer shares, so that changing colour face by face allocates
    // nothing.
    bool penSet = false;
    ColourRef penColour = 0;
    int penWidthSet = 0;
    bool brushSet = false;
    ColourRef brushColour = 0;
    std::array<QPen, 2> pens;
    std::array<QBrush, 2> penBrushes{QBrush(Qt::black), QBrush(Qt::black)};
    std::array<QBrush, 2> brushes{QBrush(Qt::black), QBrush(Qt::black)};
    std::size_t nextPen = 0;
    std::size_t nextBrush = 0;

    PixelRows rows;
    PolygonSpans spans; // its buffers are reused from polygon to polygon
};
