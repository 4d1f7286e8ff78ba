#include "raster/frame_compositor.h"

#include "parallel/work_crew.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// Bands of rows a nearest-first frame is split into: a few per thread, so that one held back by
// the machine delays the frame little, and none so thin that most polygons cross several.
constexpr int BandsPerThread = 3;
constexpr int LeastBandRows = 32;
// Corners each band's filler has room for from the start, far more than a body's face has.
constexpr int FillerCorners = 64;

// The first row of band k of n, on a tile row's start, so that no tile row is shared by two
// bands and left unflagged.
int BandRow(int height, int k, int n)
{
    if (k >= n)
        return height;
    const int row = static_cast<int>(std::int64_t{height} * k / n);
    return row - row % Coverage::TileRows;
}

} // namespace

void FrameCompositor::Hold(int sections, std::size_t polygons, std::size_t points)
{
    holding = true;
    heldSections = static_cast<std::size_t>(std::max(sections, 1));
    if (held.size() < heldSections)
        held.resize(heldSections);
    for (std::size_t k = 0; k < heldSections; ++k) {
        held[k].Clear(target.Rows());
        held[k].Groups.reserve(polygons);
        held[k].Polygons.reserve(polygons);
        held[k].Points.reserve(points);
    }
}

// Keeping track of what is taken costs more than it saves until the polygons cover the picture
// a few times over. In the benchmark rooms the boxes cover it about once with 10 bodies (where
// nearest first is 10-40% slower) and 8 times with 100 (where it is 5-10% faster).
bool FrameCompositor::NearestFirst(const RasterOptions &options) const
{
    const PixelRows &rows = target.Rows();
    if (options.Fill != PolygonFill::Spans || rows.Bits == nullptr)
        return false; // every polygon is the painter's
    if (options.Order != HeldOrder::Chosen)
        return options.Order == HeldOrder::NearestFirst;
    double boxes = 0.0;
    for (std::size_t k = 0; k < heldSections; ++k)
        boxes += held[k].Boxes;
    return boxes > NearestFirstCover * static_cast<double>(rows.Width) * rows.Height;
}

// Looking at the coverage's tiles costs more than it saves while most polygons' boxes are
// smaller than a tile: in the benchmark rooms, 3 % slower at 700 x 400 (boxes of about 300
// pixels), 4-9 % faster at 1920 x 1080 (about 1500).
bool FrameCompositor::TilesPay() const
{
    double boxes = 0.0;
    std::size_t polygons = 0;
    for (std::size_t k = 0; k < heldSections; ++k) {
        boxes += held[k].Boxes;
        polygons += held[k].Polygons.size();
    }
    return boxes >= TileArea * static_cast<double>(polygons);
}

// Nearest first, the span filler's polygons go down through the coverage and the painter's
// through a scratch picture, all in one pass from the nearest to the farthest. Every pixel ends
// as the nearest polygon over it leaves it, so bands of rows can be drawn side by side.
void FrameCompositor::DrawOver(const QImage &under, WorkCrew &crew, const RasterOptions &options)
{
    holding = false;
    if (!NearestFirst(options) || !PainterPolygonsReady()) {
        target.BitBlt(0, 0, under.width(), under.height(), under, 0, 0);
        for (std::size_t k = 0; k < heldSections; ++k) {
            for (const HeldPolygon &p : held[k].Polygons)
                target.Polygon(held[k].Points.data() + p.First, p.Count, p.Pen, p.Width, p.Brush,
                               options.Fill);
        }
        lastUnder = 0;
        return;
    }
    // Over the under the last frame went down on, the target still holds that frame: the pixels
    // it took and this one leaves free are all that go back to the under. Otherwise the under
    // goes down whole first, at memory speed, as the polygons' cache lines come with it.
    const PixelRows &rows = target.Rows();
    const bool fitting =
        under.format() == QImage::Format_RGB32 && under.size() == target.Target().size();
    const bool onLast = fitting && lastUnder != 0 && under.cacheKey() == lastUnder;
    coverage.Reset(rows.Width, rows.Height);
    byTiles = TilesPay();
    const int bands = fitting && under.devicePixelRatio() == 1.0
                          ? std::min(crew.Threads() * BandsPerThread, rows.Height / LeastBandRows)
                          : 1;
    if (bands <= 1) {
        if (!onLast)
            target.BitBlt(0, 0, under.width(), under.height(), under, 0, 0);
        DrawBand(under, onLast, 0, rows.Height, spans);
    } else {
        if (bandFillers.size() < static_cast<std::size_t>(bands)) {
            bandFillers.resize(static_cast<std::size_t>(bands));
            for (PolygonSpans &filler : bandFillers)
                filler.Reserve(FillerCorners);
        }
        crew.Run(bands, [&](int band) {
            const int first = BandRow(rows.Height, band, bands);
            const int end = BandRow(rows.Height, band + 1, bands);
            DrawBand(under, onLast, first, end, bandFillers[static_cast<std::size_t>(band)]);
        });
    }
    std::swap(coverage, lastTaken);
    lastUnder = fitting ? under.cacheKey() : 0;
}

// The box's rows that may still show, none when it is hidden: by the coverage's tiles where
// the polygons are large enough for them, or by its rows alone. The rows in wholly taken tiles
// need not be written, their pixels being taken already.
std::pair<int, int> FrameCompositor::OpenRows(int left, int top, int right, int bottom, int first,
                                              int end)
{
    if (byTiles)
        return coverage.OpenRows(left, top, right, bottom, first, end);
    if (coverage.Covers(left, top, right, bottom))
        return {0, -1};
    return {top, bottom};
}

// Rows first..end-1 nearest first; with onLast false and more than one band, the under's rows
// go down first (an exact copy: both are RGB32 of one size).
void FrameCompositor::DrawBand(const QImage &under, bool onLast, int first, int end,
                               PolygonSpans &filler)
{
    const PixelRows &rows = target.Rows();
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
            if (g->Spans && g->End - g->First > 1) {
                const auto [top, bottom] =
                    OpenRows(g->Left - 2, std::max(g->Top - 2, first), g->Right + 2,
                             std::min(g->Bottom + 2, end - 1), first, end);
                if (top > bottom)
                    continue;
            }
            DrawGroup(section, *g, band, filler);
        }
    }
    if (onLast)
        RestoreLeft(under, first, end);
}

// A group's polygons nearest first; each hidden one is not even set up. The span filler's
// corners lie within its reach, far from int's ends.
void FrameCompositor::DrawGroup(const HeldSection &section, const HeldGroup &group,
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
        const auto [top, bottom] =
            OpenRows(p.Left - 2, std::max(p.Top - 2, band.FirstRow), p.Right + 2,
                     std::min(p.Bottom + 2, band.EndRow - 1), band.FirstRow, band.EndRow);
        if (top > bottom)
            continue;
        PixelRows open = band;
        open.FirstRow = top;
        open.EndRow = bottom + 1;
        filler.DrawAccepted(open, coverage, points + p.First, p.Count, p.Inside, ToQRgb(p.Pen),
                            ToQRgb(p.Brush));
    }
}

// Which polygons are the painter's; false when they need the scratch picture and there is no
// memory for it.
bool FrameCompositor::PainterPolygonsReady()
{
    bool painters = false;
    for (std::size_t k = 0; k < heldSections; ++k)
        painters = painters || held[k].Painters;
    return !painters || ScratchReady();
}

void FrameCompositor::RestoreLeft(const QImage &under, int first, int end)
{
    const PixelRows &rows = target.Rows();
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
bool FrameCompositor::ScratchReady()
{
    const PixelRows &rows = target.Rows();
    if (!scratch || scratch->Target().size() != target.Target().size()) {
        scratch.reset();
        scratchImage = QImage();
        if (rows.Width > 0 && rows.Height > 0) {
            scratchImage = QImage(rows.Width, rows.Height, QImage::Format_RGB32);
            if (!scratchImage.isNull())
                scratchImage.fill(Qt::black);
        }
        scratch = std::make_unique<BitmapPainter>(scratchImage);
    }
    return scratch->Rows().Bits != nullptr;
}

// The painter's own pixels for a polygon it draws: it draws the polygon alone on a scratch
// picture of the target's size (so it clips the same way) over a colour it does not draw in,
// and every pixel it changed is the polygon's. Its pixels lie within its pen's width of the
// corners' box. Of those, the rows first..end-1 go down.
void FrameCompositor::DrawPaintersUncovered(const QPoint *points, const HeldPolygon &p, int first,
                                            int end)
{
    const PixelRows &rows = target.Rows();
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
    const PixelRows &drawn = scratch->Rows();
    const std::uint32_t pen = ToQRgb(p.Pen);
    const std::uint32_t brush = ToQRgb(p.Brush);
    std::uint32_t blank = 0xff000000U;
    while (blank == pen || blank == brush)
        ++blank;
    for (int y = top; y <= bottom; ++y)
        std::fill(drawn.Bits + y * drawn.Stride + left, drawn.Bits + y * drawn.Stride + right + 1,
                  blank);
    scratch->Polygon(points + p.First, p.Count, p.Pen, p.Width, p.Brush, PolygonFill::Painter);
    for (int y = bandTop; y <= bandBottom; ++y) {
        const std::uint32_t *const from = drawn.Bits + y * drawn.Stride;
        std::uint32_t *const to = rows.Bits + y * rows.Stride;
        for (int x = left; x <= right; ++x)
            if (from[x] != blank && coverage.Take(x, y))
                to[x] = from[x];
    }
}
