#include "platform/device_context.h"

#include <QRectF>
#include <QString>
#include <algorithm>
#include <cstring>

QImage CreateCompatibleBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (!bitmap.isNull()) { // null when the size is beyond what can be allocated
        bitmap.fill(Qt::black);
    }
    return bitmap;
}

QImage LoadBitmapResource(int id)
{
    const QImage loaded(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    if (loaded.isNull()) {
        return {};
    }
    return loaded.convertToFormat(QImage::Format_RGB32);
}

DeviceContext::DeviceContext(QImage &target) : image(&target)
{
    if (target.isNull()) {
        return; // painter stays inactive: every operation does nothing
    }
    if (!painter.begin(&target)) {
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
        rows.Bits = reinterpret_cast<std::uint32_t *>(target.bits());
        rows.Stride = target.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
        rows.Width = target.width();
        rows.Height = target.height();
    }
}

DeviceContext::~DeviceContext()
{
    if (painter.isActive()) {
        painter.end();
    }
}

void DeviceContext::UsePen(ColourRef colour, int width)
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

void DeviceContext::UseBrush(ColourRef colour)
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

void DeviceContext::Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                            ColourRef brush)
{
    // rows has pixels only while the painter is active, so the span path asks the painter
    // nothing.
    if ((rows.Bits == nullptr && !painter.isActive()) || points == nullptr || count < 1) {
        return;
    }
    if (polygonObserver) {
        polygonObserver(points, count, pen, penWidth, brush);
    }
    const int width = penWidth < 1 ? 1 : penWidth; // 1 keeps the raster engine's thin-line path
    if (holding) {
        HeldPolygon p{heldPoints.size(), count, pen, width, brush};
        p.Left = p.Right = points[0].x();
        p.Top = p.Bottom = points[0].y();
        for (int i = 1; i < count; ++i) {
            p.Left = std::min(p.Left, points[i].x());
            p.Right = std::max(p.Right, points[i].x());
            p.Top = std::min(p.Top, points[i].y());
            p.Bottom = std::max(p.Bottom, points[i].y());
        }
        held.push_back(p);
        heldPoints.insert(heldPoints.end(), points, points + count);
        return;
    }
    Draw(points, count, pen, width, brush);
}

void DeviceContext::Draw(const QPoint *points, int count, ColourRef pen, int width, ColourRef brush)
{
    if (polygonFill == PolygonFill::Spans && width == 1 &&
        spans.Draw(rows, points, count, ToQRgb(pen), ToQRgb(brush))) {
        return;
    }
    UsePen(pen, width);
    UseBrush(brush);
    painter.drawPolygon(points, count, Qt::OddEvenFill);
}

void DeviceContext::HoldPolygons()
{
    holding = true;
    held.clear();
    heldPoints.clear();
}

bool DeviceContext::SpansDraw(const HeldPolygon &p) const
{
    return p.Width == 1 && PolygonSpans::Accepts(rows, heldPoints.data() + p.First, p.Count);
}

// Keeping track of what is taken costs more than it saves until the polygons cover the picture
// a few times over. In the benchmark rooms the boxes cover it about once with 10 bodies (where
// nearest first is 10-40% slower) and 8 times with 100 (where it is 5-10% faster).
bool DeviceContext::NearestFirst() const
{
    if (polygonFill != PolygonFill::Spans || rows.Bits == nullptr)
        return false; // every polygon is the painter's
    if (heldOrder != HeldOrder::Chosen)
        return heldOrder == HeldOrder::NearestFirst;
    double boxes = 0.0;
    for (const HeldPolygon &p : held) {
        boxes += (static_cast<double>(p.Right) - p.Left + 1.0) *
                 (static_cast<double>(p.Bottom) - p.Top + 1.0);
    }
    return boxes > NearestFirstCover * static_cast<double>(rows.Width) * rows.Height;
}

// Each run of held polygons the span filler draws goes down nearest first; a polygon it leaves
// to the painter is drawn in its turn between them, and the run after it goes over it.
void DeviceContext::DrawHeldOver(const QImage &under)
{
    holding = false;
    // The room goes down whole, at memory speed, as the polygons' cache lines come with it.
    BitBlt(0, 0, under.width(), under.height(), under, 0, 0);
    if (!NearestFirst()) {
        for (const HeldPolygon &p : held)
            Draw(heldPoints.data() + p.First, p.Count, p.Pen, p.Width, p.Brush);
        return;
    }
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= held.size(); ++i) {
        if (i < held.size() && SpansDraw(held[i]))
            continue;
        DrawNearestFirst(begin, i);
        if (i < held.size()) {
            const HeldPolygon &p = held[i];
            Draw(heldPoints.data() + p.First, p.Count, p.Pen, p.Width, p.Brush);
        }
        begin = i + 1;
    }
}

// A polygon's pixels lie within one pixel of its corners' box (its outline's turns included),
// so a polygon whose widened box is taken already is hidden and is not even set up.
void DeviceContext::DrawNearestFirst(std::size_t begin, std::size_t end)
{
    if (begin == end)
        return;
    coverage.Reset(rows.Width, rows.Height);
    for (std::size_t k = end; k > begin; --k) {
        const HeldPolygon &p = held[k - 1];
        // The span filler's corners lie within its reach, far from int's ends.
        if (coverage.Covers(p.Left - 2, p.Top - 2, p.Right + 2, p.Bottom + 2))
            continue;
        spans.DrawUncovered(rows, coverage, heldPoints.data() + p.First, p.Count, ToQRgb(p.Pen),
                            ToQRgb(p.Brush));
    }
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy)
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

void DeviceContext::StretchBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy,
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
