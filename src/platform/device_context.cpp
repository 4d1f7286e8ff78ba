#include "platform/device_context.h"

#include "parallel/work_crew.h"

#include <QFile>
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
    QFile file(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    return file.open(QIODevice::ReadOnly) ? BitmapFromData(file.readAll()) : QImage();
}

QImage BitmapFromData(const QByteArray &data)
{
    const QImage loaded = QImage::fromData(data);
    if (loaded.isNull()) {
        return {};
    }
    return loaded.convertToFormat(QImage::Format_RGB32);
}

namespace {

// Bands of rows a nearest-first frame is split into: a few per thread, so that one held back by
// the machine delays the frame little, and none so thin that most polygons cross several.
constexpr int BandsPerThread = 3;
constexpr int LeastBandRows = 32;
// Corners each band's filler has room for from the start, far more than a body's face has.
constexpr int FillerCorners = 64;

} // namespace

DeviceContext::DeviceContext(QImage &target) : image(&target)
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
    if (holding) {
        held.front().Polygon(points, count, pen, penWidth, brush);
        return;
    }
    const int width = penWidth < 1 ? 1 : penWidth; // 1 keeps the raster engine's thin-line path
    lastUnder = 0;
    Draw(points, count, pen, width, brush);
}

void DeviceContext::HeldSection::Polygon(const QPoint *points, int count, ColourRef pen,
                                         int penWidth, ColourRef brush)
{
    if (points == nullptr || count < 1)
        return;
    const int width = penWidth < 1 ? 1 : penWidth;
    HeldPolygon p{Points.size(), count, pen, width, brush};
    p.Left = p.Right = points[0].x();
    p.Top = p.Bottom = points[0].y();
    for (int i = 1; i < count; ++i) {
        p.Left = std::min(p.Left, points[i].x());
        p.Right = std::max(p.Right, points[i].x());
        p.Top = std::min(p.Top, points[i].y());
        p.Bottom = std::max(p.Bottom, points[i].y());
    }
    p.Spans = width == 1 && PolygonSpans::Accepts(Surface, points, count, p.Left, p.Top, p.Right,
                                                  p.Bottom, p.Inside);
    Painters = Painters || !p.Spans;
    Boxes += (static_cast<double>(p.Right) - p.Left + 1.0) *
             (static_cast<double>(p.Bottom) - p.Top + 1.0);
    Group(p);
    Polygons.push_back(p);
    Points.insert(Points.end(), points, points + count);
}

void DeviceContext::HeldSection::Group(const HeldPolygon &p)
{
    // Boxes that do not touch start a group of their own, as do polygons past a group's most.
    constexpr std::size_t MostInGroup = 64;
    constexpr int Touch = 2;
    if (!Groups.empty()) {
        HeldGroup &g = Groups.back();
        if (g.End - g.First < MostInGroup && p.Left <= g.Right + Touch &&
            p.Right >= g.Left - Touch && p.Top <= g.Bottom + Touch && p.Bottom >= g.Top - Touch) {
            g.End = Polygons.size() + 1;
            g.Left = std::min(g.Left, p.Left);
            g.Top = std::min(g.Top, p.Top);
            g.Right = std::max(g.Right, p.Right);
            g.Bottom = std::max(g.Bottom, p.Bottom);
            g.Spans = g.Spans && p.Spans;
            return;
        }
    }
    Groups.push_back({Polygons.size(), Polygons.size() + 1, p.Left, p.Top, p.Right, p.Bottom,
                      p.Spans});
}

void DeviceContext::HeldSection::Clear(const PixelRows &surface)
{
    Groups.clear();
    Polygons.clear();
    Points.clear();
    Surface = surface;
    Boxes = 0.0;
    Painters = false;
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

void DeviceContext::HoldPolygons(int sections, std::size_t polygons, std::size_t points)
{
    holding = true;
    heldSections = static_cast<std::size_t>(std::max(sections, 1));
    if (held.size() < heldSections)
        held.resize(heldSections);
    for (std::size_t k = 0; k < heldSections; ++k) {
        held[k].Clear(rows);
        held[k].Groups.reserve(polygons);
        held[k].Polygons.reserve(polygons);
        held[k].Points.reserve(points);
    }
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
    for (std::size_t k = 0; k < heldSections; ++k)
        boxes += held[k].Boxes;
    return boxes > NearestFirstCover * static_cast<double>(rows.Width) * rows.Height;
}

// Nearest first, the span filler's polygons go down through the coverage and the painter's
// through a scratch picture, all in one pass from the nearest to the farthest. Every pixel ends
// as the nearest polygon over it leaves it, so bands of rows can be drawn side by side.
void DeviceContext::DrawHeldOver(const QImage &under)
{
    holding = false;
    if (!NearestFirst() || !PainterPolygonsReady()) {
        BitBlt(0, 0, under.width(), under.height(), under, 0, 0);
        for (std::size_t k = 0; k < heldSections; ++k) {
            for (const HeldPolygon &p : held[k].Polygons)
                Draw(held[k].Points.data() + p.First, p.Count, p.Pen, p.Width, p.Brush);
        }
        lastUnder = 0;
        return;
    }
    // Over the under the last frame went down on, the target still holds that frame: the pixels
    // it took and this one leaves free are all that go back to the under. Otherwise the under
    // goes down whole first, at memory speed, as the polygons' cache lines come with it.
    const bool fitting = under.format() == QImage::Format_RGB32 && under.size() == image->size();
    const bool onLast = fitting && lastUnder != 0 && under.cacheKey() == lastUnder;
    coverage.Reset(rows.Width, rows.Height);
    WorkCrew &crew = TickCrew();
    const int bands = fitting && under.devicePixelRatio() == 1.0
                          ? std::min(crew.Threads() * BandsPerThread, rows.Height / LeastBandRows)
                          : 1;
    if (bands <= 1) {
        if (!onLast)
            BitBlt(0, 0, under.width(), under.height(), under, 0, 0);
        DrawBand(under, onLast, 0, rows.Height, spans);
    } else {
        if (bandFillers.size() < static_cast<std::size_t>(bands)) {
            bandFillers.resize(static_cast<std::size_t>(bands));
            for (PolygonSpans &filler : bandFillers)
                filler.Reserve(FillerCorners);
        }
        crew.Run(bands, [&](int band) {
            const int first = static_cast<int>(std::int64_t{rows.Height} * band / bands);
            const int end = static_cast<int>(std::int64_t{rows.Height} * (band + 1) / bands);
            DrawBand(under, onLast, first, end, bandFillers[static_cast<std::size_t>(band)]);
        });
    }
    std::swap(coverage, lastTaken);
    lastUnder = fitting ? under.cacheKey() : 0;
}

// Rows first..end-1 nearest first; with onLast false and more than one band, the under's rows
// go down first (an exact copy: both are RGB32 of one size).
void DeviceContext::DrawBand(const QImage &under, bool onLast, int first, int end,
                             PolygonSpans &filler)
{
    if (!onLast && (first != 0 || end != rows.Height)) {
        const std::ptrdiff_t stride = under.bytesPerLine() / 4;
        const auto *const from = reinterpret_cast<const std::uint32_t *>(under.constBits());
        for (int y = first; y < end; ++y)
            std::memcpy(rows.Bits + y * rows.Stride, from + y * stride,
                        static_cast<std::size_t>(rows.Width) * sizeof *rows.Bits);
    }
    PixelRows band = rows;
    band.FirstRow = first;
    band.EndRow = end;
    for (std::size_t k = heldSections; k-- > 0;) {
        const HeldSection &section = held[k];
        for (auto g = section.Groups.rbegin(); g != section.Groups.rend(); ++g) {
            // A polygon's pixels lie within one pixel of its corners' box (its outline's turns
            // included), so a group whose widened box is taken already is hidden whole. The
            // painter's polygons may reach farther with a wider pen.
            if (g->Bottom + 2 < first || g->Top - 2 >= end)
                continue;
            if (g->Spans && g->End - g->First > 1 &&
                coverage.Covers(g->Left - 2, std::max(g->Top - 2, first), g->Right + 2,
                                std::min(g->Bottom + 2, end - 1)))
                continue;
            DrawGroup(section, *g, band, filler);
        }
    }
    if (onLast)
        RestoreLeft(under, first, end);
}

// A group's polygons nearest first; each hidden one is not even set up. The span filler's
// corners lie within its reach, far from int's ends.
void DeviceContext::DrawGroup(const HeldSection &section, const HeldGroup &group,
                              const PixelRows &band, PolygonSpans &filler)
{
    const QPoint *const points = section.Points.data();
    for (std::size_t i = group.End; i-- > group.First;) {
        const HeldPolygon &p = section.Polygons[i];
        if (p.Bottom + 2 < band.FirstRow || p.Top - 2 >= band.EndRow)
            continue;
        if (!p.Spans) {
            DrawPaintersUncovered(points, p, band.FirstRow, band.EndRow);
            continue;
        }
        if (coverage.Covers(p.Left - 2, std::max(p.Top - 2, band.FirstRow), p.Right + 2,
                            std::min(p.Bottom + 2, band.EndRow - 1)))
            continue;
        filler.DrawAccepted(band, coverage, points + p.First, p.Count, p.Inside, ToQRgb(p.Pen),
                            ToQRgb(p.Brush));
    }
}

// Which polygons are the painter's; false when they need the scratch picture and there is no
// memory for it.
bool DeviceContext::PainterPolygonsReady()
{
    bool painters = false;
    for (std::size_t k = 0; k < heldSections; ++k)
        painters = painters || held[k].Painters;
    return !painters || ScratchReady();
}

void DeviceContext::RestoreLeft(const QImage &under, int first, int end)
{
    const std::ptrdiff_t stride = under.bytesPerLine() / 4;
    const auto *const from = reinterpret_cast<const std::uint32_t *>(under.constBits());
    for (int y = first; y < end; ++y) {
        std::uint32_t *const to = rows.Bits + y * rows.Stride;
        const std::uint32_t *const source = from + y * stride;
        lastTaken.ForEachLeft(coverage, y, [&](int a, int b) {
            std::memcpy(to + a, source + a, static_cast<std::size_t>(b - a) * sizeof *to);
        });
    }
}

// False when there is no memory for the scratch picture: then the polygons go down in order.
bool DeviceContext::ScratchReady()
{
    if (!scratch || scratch->Target().size() != image->size()) {
        scratch.reset();
        scratchImage = CreateCompatibleBitmap(rows.Width, rows.Height);
        scratch = std::make_unique<DeviceContext>(scratchImage);
        scratch->SetPolygonFill(PolygonFill::Painter);
    }
    return scratch->rows.Bits != nullptr;
}

// The painter's own pixels for a polygon it draws: it draws the polygon alone on a scratch
// picture of the target's size (so it clips the same way) over a colour it does not draw in,
// and every pixel it changed is the polygon's. Its pixels lie within its pen's width of the
// corners' box. Of those, the rows first..end-1 go down.
void DeviceContext::DrawPaintersUncovered(const QPoint *points, const HeldPolygon &p, int first,
                                          int end)
{
    const std::int64_t reach = std::int64_t{p.Width} + 2;
    const int left = static_cast<int>(std::max<std::int64_t>(p.Left - reach, 0));
    const int top = static_cast<int>(std::max<std::int64_t>(p.Top - reach, 0));
    const int right = static_cast<int>(std::min<std::int64_t>(p.Right + reach, rows.Width - 1));
    const int bottom = static_cast<int>(std::min<std::int64_t>(p.Bottom + reach, rows.Height - 1));
    const int bandTop = std::max(top, first);
    const int bandBottom = std::min(bottom, end - 1);
    if (left > right || bandTop > bandBottom || coverage.Covers(left, bandTop, right, bandBottom))
        return;
    const std::lock_guard<std::mutex> turn(scratchInUse);
    const PixelRows &drawn = scratch->rows;
    const std::uint32_t pen = ToQRgb(p.Pen);
    const std::uint32_t brush = ToQRgb(p.Brush);
    std::uint32_t blank = 0xff000000U;
    while (blank == pen || blank == brush)
        ++blank;
    for (int y = top; y <= bottom; ++y)
        std::fill(drawn.Bits + y * drawn.Stride + left, drawn.Bits + y * drawn.Stride + right + 1,
                  blank);
    scratch->Polygon(points + p.First, p.Count, p.Pen, p.Width, p.Brush);
    for (int y = bandTop; y <= bandBottom; ++y) {
        const std::uint32_t *const from = drawn.Bits + y * drawn.Stride;
        std::uint32_t *const to = rows.Bits + y * rows.Stride;
        for (int x = left; x <= right; ++x)
            if (from[x] != blank && coverage.Take(x, y))
                to[x] = from[x];
    }
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy)
{
    lastUnder = 0;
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
    lastUnder = 0;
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
