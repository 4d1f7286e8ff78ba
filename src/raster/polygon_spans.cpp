#include "raster/polygon_spans.h"

#include "raster/coverage.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr std::int64_t One = 1 << 16;  // 1.0 in 16.16 fixed point
constexpr std::int64_t Half = 1 << 15; // 0.5

// Edge steps in 16.16 fixed point: the quotient truncated toward zero, as the painter divides.
// Taken through a double, which is exact here: an edge is only ever divided along its major
// axis, so the quotient is at most 2^16, and one that is not whole lies at least 1 / 2^22 from
// the next integer, far beyond the double's rounding.
std::int64_t StepOf(std::int64_t along, std::int64_t across)
{
    return static_cast<std::int64_t>(static_cast<double>(along * One) /
                                     static_cast<double>(across));
}

enum Direction { NoDirection = 0, Down = 1, Up = 2, Right = 4, Left = 8 };
constexpr int Vertical = Down | Up;
constexpr int Horizontal = Right | Left;

// One pixel of the outline, left out when it falls off the surface.
template <class Pixels>
void Put(const Pixels &pixels, std::uint32_t pixel, std::int64_t row, std::int64_t minor,
         bool transposed)
{
    const PixelRows &surface = pixels.Surface;
    const std::int64_t x = transposed ? row : minor;
    const std::int64_t y = transposed ? minor : row;
    if (x < 0 || y < 0 || x >= surface.Width || y >= surface.Height)
        return;
    pixels.Dot(surface.Bits + y * surface.Stride + x, x, y, pixel);
}

// One pixel of the outline for each of rows row..end-1 (always at least one), the minor
// coordinate (16.16) starting at minor and moving by step; rows are columns when transposed.
template <class Pixels>
void DrawRun(const Pixels &pixels, std::uint32_t pixel, std::int64_t row, std::int64_t end,
             std::int64_t minor, std::int64_t step, bool transposed)
{
    const PixelRows &surface = pixels.Surface;
    if (!transposed) { // rows outside the band are stepped over, not drawn
        end = std::max(end, row + 1);
        const std::int64_t from = std::max<std::int64_t>(row, surface.FirstRow);
        const std::int64_t to = std::min<std::int64_t>(end, surface.EndRow);
        if (from >= to)
            return;
        minor += (from - row) * step;
        row = from;
        end = to;
    }
    // Minor coordinates are monotonic along an edge, so its ends decide whether it stays inside.
    const std::int64_t rows = transposed ? surface.Width : surface.Height;
    const std::int64_t across = transposed ? surface.Height : surface.Width;
    const std::int64_t first = minor >> 16;
    const std::int64_t last = (minor + (end - row - 1) * step) >> 16;
    if (row < 0 || end > rows || std::min(first, last) < 0 || std::max(first, last) >= across) {
        do {
            Put(pixels, pixel, row, minor >> 16, transposed);
            minor += step;
        } while (++row < end);
        return;
    }
    // The run's pixels all lie on the surface; a steep run's rows lie in the band already.
    const auto dot = pixels.Dots();
    const std::ptrdiff_t stride = surface.Stride;
    if (transposed) {
        std::uint32_t *column = surface.Bits + row;
        do {
            const std::int64_t y = minor >> 16;
            dot.Put(column + y * stride, row, y, pixel);
            ++column;
            minor += step;
        } while (++row < end);
    } else {
        std::uint32_t *line = surface.Bits + row * stride;
        do {
            const std::int64_t x = minor >> 16;
            dot.PutInBand(line + x, x, row, pixel);
            line += stride;
            minor += step;
        } while (++row < end);
    }
}

// 26.6 fixed point, truncated toward zero as the painter converts.
std::int64_t To26Dot6(double v)
{
    return static_cast<std::int64_t>(v * 64.0);
}

// The painter's one-pixel pen on a closed polygon: each edge is clipped to the surface and a
// margin of one pixel, then stepped along its major axis in 26.6 and 16.16 fixed point, one
// pixel per row (steep edges) or per column (flat ones), from its upper or left end; the major
// coordinate's far end is left to the next edge. Where edges meet, the pixel already drawn is
// not repeated and a gap at a turn is closed, so the outline stays connected; an edge that is
// clipped at its end, or at its start on the top or bottom, does not join the one before.
template <class Pixels> class Outline {
public:
    // Without clipping every corner must lie on the surface.
    Outline(const Pixels &target, std::uint32_t colour, bool clip)
        : pixels(target), pixel(colour), clipping(clip), xmax(target.Surface.Width + 1.0),
          ymax(target.Surface.Height + 1.0)
    {
    }

    // The closing edge, from the last corner to the first, is walked first without drawing, so
    // that the first edge knows where the outline will arrive.
    void Arrive(QPoint from, QPoint to);
    void Edge(QPoint from, QPoint to);

private:
    // One edge with its major axis called "rows": a steep edge as it is, a flat one transposed.
    struct Walk {
        std::int64_t Start = 0; // first row end, 26.6
        std::int64_t End = 0;   // last row end, 26.6
        std::int64_t Minor = 0; // minor coordinate at Start, 16.16
        std::int64_t Step = 0;  // minor step per row, 16.16
        bool Reversed = false;  // the edge runs toward smaller rows
        bool Transposed = false;
        int Dir = NoDirection;
    };

    bool Clip(double &x1, double &y1, double &x2, double &y2);
    // False for an edge of no length.
    // From the ends in 26.6 fixed point.
    static bool Prepare(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                        Walk &w);
    // The edge as it stays after clipping, if anything of it does.
    bool Clipped(QPoint from, QPoint to, Walk &w);
    // Moves a 16.16 minor coordinate from the walk's start to the first row's sampling point.
    static std::int64_t Sampled(const Walk &w, std::int64_t start, std::int64_t row,
                                std::int64_t minor)
    {
        const std::int64_t d = row * 64 - start;
        return minor + (w.Step > 0 ? ((d + 32) * w.Step) >> 6 : (d * w.Step) >> 6);
    }
    void Run(Walk w);

    const Pixels &pixels;
    std::uint32_t pixel;
    const bool clipping;
    const double xmax; // the clipping box: the surface and one pixel around it
    const double ymax;
    static constexpr double xmin = -1.0;
    static constexpr double ymin = -1.0;
    std::int64_t lastX = LLONG_MIN; // the last pixel drawn, in surface coordinates
    std::int64_t lastY = LLONG_MIN;
    int lastDir = NoDirection;
    bool lastAxisAligned = false;
};

// Cuts the edge to the clipping box in floating point, as the painter does; false when nothing
// of it is left.
template <class Pixels> bool Outline<Pixels>::Clip(double &x1, double &y1, double &x2, double &y2)
{
    if (x1 < xmin) {
        if (x2 <= xmin)
            return lastX = LLONG_MIN, false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            return lastX = LLONG_MIN, false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        lastX = LLONG_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        lastX = LLONG_MIN;
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin)
            return lastX = LLONG_MIN, false;
        lastX = LLONG_MIN;
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            return lastX = LLONG_MIN, false;
        lastX = LLONG_MIN;
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        lastX = LLONG_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        lastX = LLONG_MIN;
        x2 += (x2 - x1) / (y2 - y1) * (ymax - y2);
        y2 = ymax;
    }
    return true;
}

template <class Pixels>
bool Outline<Pixels>::Prepare(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                              Walk &w)
{
    w.Transposed = std::abs(bx - ax) >= std::abs(by - ay);
    if (w.Transposed) {
        if (bx == ax)
            return false;
        std::swap(ax, ay);
        std::swap(bx, by);
    }
    // Now a is (minor, major) at the start and b at the end.
    w.Dir = w.Transposed ? Right : Down;
    w.Reversed = ay > by;
    if (w.Reversed) {
        std::swap(ax, bx);
        std::swap(ay, by);
        w.Dir = w.Transposed ? Left : Up;
    }
    w.Step = StepOf(bx - ax, by - ay);
    w.Start = ay;
    w.End = by;
    w.Minor = ax * (One / 64);
    return true;
}

// A polygon wholly on the surface is never clipped: its corners go to fixed point as they are.
template <class Pixels> bool Outline<Pixels>::Clipped(QPoint from, QPoint to, Walk &w)
{
    if (!clipping)
        return Prepare(std::int64_t{from.x()} * 64, std::int64_t{from.y()} * 64,
                       std::int64_t{to.x()} * 64, std::int64_t{to.y()} * 64, w);
    double x1 = from.x();
    double y1 = from.y();
    double x2 = to.x();
    double y2 = to.y();
    return Clip(x1, y1, x2, y2) &&
           Prepare(To26Dot6(x1), To26Dot6(y1), To26Dot6(x2), To26Dot6(y2), w);
}

template <class Pixels> void Outline<Pixels>::Arrive(QPoint from, QPoint to)
{
    Walk w;
    if (!Clipped(from, to, w))
        return;
    const std::int64_t first = (w.Start + 32) >> 6;
    const std::int64_t end = (w.End + 32) >> 6;
    if (first == end)
        return;
    const std::int64_t minor = Sampled(w, w.Start, first, w.Minor);
    // The pixel the edge ends on, in the edge's own direction.
    const std::int64_t row = w.Reversed ? first : end - 1;
    const std::int64_t across =
        w.Reversed ? minor >> 16 : (minor + (end - first - 1) * w.Step) >> 16;
    lastX = w.Transposed ? row : across;
    lastY = w.Transposed ? across : row;
    lastDir = w.Dir;
    lastAxisAligned = std::abs(w.Step) < (1 << 14);
}

template <class Pixels> void Outline<Pixels>::Edge(QPoint from, QPoint to)
{
    Walk w;
    if (Clipped(from, to, w))
        Run(w);
}

template <class Pixels> void Outline<Pixels>::Run(Walk w)
{
    const bool transposed = w.Transposed;
    const int reverseMask = transposed ? Horizontal : Vertical;
    // An edge that doubles back on the one before gets half a pixel more at the turn.
    if ((lastDir ^ reverseMask) == w.Dir) {
        if (w.Reversed) {
            w.End += 32;
        } else {
            w.Start -= 32;
            w.Minor -= w.Step >> 1;
        }
    }
    std::int64_t row = (w.Start + 32) >> 6;
    std::int64_t end = (w.End + 32) >> 6;
    if (row >= end)
        return;
    std::int64_t minor = Sampled(w, w.Start, row, w.Minor);

    // The first and last pixels in the edge's own direction.
    std::int64_t firstRow = row;
    std::int64_t firstMinor = minor >> 16;
    std::int64_t lastRow = end - 1;
    std::int64_t lastMinor = (minor + (end - row - 1) * w.Step) >> 16;
    if (w.Reversed) {
        std::swap(firstRow, lastRow);
        std::swap(firstMinor, lastMinor);
    }
    const std::int64_t firstX = transposed ? firstRow : firstMinor;
    const std::int64_t firstY = transposed ? firstMinor : firstRow;
    // Distances from the previous pixel along the edge's rows and across them.
    const std::int64_t prevRow = transposed ? lastX : lastY;
    const std::int64_t prevMinor = transposed ? lastY : lastX;

    const bool axisAligned = std::abs(w.Step) < (1 << 14);
    if (lastX != LLONG_MIN) {
        if (firstX == lastX && firstY == lastY) { // the previous edge drew this pixel
            if (w.Reversed) {
                --end;
            } else {
                ++row;
                minor += w.Step;
            }
        } else if (lastDir != w.Dir &&
                   ((axisAligned && lastAxisAligned && lastX != firstX && lastY != firstY) ||
                    std::abs(lastX - firstX) > 1 || std::abs(lastY - firstY) > 1)) {
            // a gap at the turn: one more pixel at the start
            if (w.Reversed) {
                ++end;
            } else {
                --row;
                minor -= w.Step;
            }
        } else if (lastDir == w.Dir && std::abs(prevMinor - firstMinor) <= 1 &&
                   std::abs(prevRow - firstRow) > 1) {
            minor += w.Step >> 1;
            if (w.Reversed)
                lastMinor = minor >> 16;
            else
                lastMinor = (minor + (end - row - 1) * w.Step) >> 16;
        }
    }
    lastDir = w.Dir;
    lastAxisAligned = axisAligned;

    DrawRun(pixels, pixel, row, end, minor, w.Step, transposed);

    lastX = transposed ? lastRow : lastMinor;
    lastY = transposed ? lastMinor : lastRow;
}

} // namespace

namespace {

// Corners near the surface's border, where an edge clipped by the painter may leave it with no
// pixel at all, are the painter's to draw: there its joins follow rules this filler does not
// take on. Polygons wholly on the surface are never clipped.
bool NearTheBorder(QPoint p, int width, int height)
{
    const auto near = [](int v, int extent) {
        return (v >= -2 && v <= 0) || (v >= extent - 1 && v <= extent + 1);
    };
    const bool alongX = p.x() >= -2 && p.x() <= width + 1;
    const bool alongY = p.y() >= -2 && p.y() <= height + 1;
    return (near(p.x(), width) && alongY) || (near(p.y(), height) && alongX);
}

} // namespace

namespace {

// Spans are short (tens of pixels), so they are written four pixels at a time with one last
// group that may overlap the one before, instead of a loop that peels its ends pixel by pixel.
void FillSpan(std::uint32_t *row, int from, int to, int width, std::uint32_t pixel)
{
    from = std::max(from, 0);
    to = std::min(to, width);
    const int n = to - from;
    std::uint32_t *p = row + from;
    if (n >= 4) {
        const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
        std::uint32_t *const last = p + n - 4;
        for (; p < last; p += 4)
            std::memcpy(p, four, sizeof four);
        std::memcpy(last, four, sizeof four);
        return;
    }
    for (int x = 0; x < n; ++x)
        p[x] = pixel;
}

// Where a polygon's pixels go. Spans are given their row's first pixel and number, dots their
// own address and place; both lie on the surface, but a span may reach past its ends.
// Every pixel, written as drawn.
struct AllPixels {
    static constexpr bool OutlineFirst = false; // drawn in order, the outline covers the fill
    const PixelRows &Surface;

    void Span(std::uint32_t *row, int, int from, int to, std::uint32_t pixel) const
    {
        FillSpan(row, from, to, Surface.Width, pixel);
    }
    void Dot(std::uint32_t *at, std::int64_t, std::int64_t y, std::uint32_t pixel) const
    {
        if (y >= Surface.FirstRow && y < Surface.EndRow)
            *at = pixel;
    }
    // Dot over values held in locals, for a run of pixels on the surface.
    struct Dotter {
        int FirstRow;
        int EndRow;
        void Put(std::uint32_t *at, std::int64_t, std::int64_t y, std::uint32_t pixel) const
        {
            if (y >= FirstRow && y < EndRow)
                *at = pixel;
        }
        void PutInBand(std::uint32_t *at, std::int64_t, std::int64_t, std::uint32_t pixel) const
        {
            *at = pixel;
        }
    };
    Dotter Dots() const { return {Surface.FirstRow, Surface.EndRow}; }
};

// Only the pixels no nearer polygon has taken, which are taken in turn. The outline goes first,
// so that it keeps its pixels from the fill it is drawn over.
struct FreePixels {
    static constexpr bool OutlineFirst = true;
    const PixelRows &Surface;
    Coverage &Taken;

    void Span(std::uint32_t *row, int y, int from, int to, std::uint32_t pixel) const
    {
        from = std::max(from, 0);
        to = std::min(to, Surface.Width);
        Taken.Take(y, from, to, [&](int a, int b) { FillSpan(row, a, b, Surface.Width, pixel); });
    }
    void Dot(std::uint32_t *at, std::int64_t x, std::int64_t y, std::uint32_t pixel) const
    {
        if (y >= Surface.FirstRow && y < Surface.EndRow &&
            Taken.Take(static_cast<int>(x), static_cast<int>(y)))
            *at = pixel;
    }
    struct Dotter {
        Coverage::Pixels Taken;
        int FirstRow;
        int EndRow;
        void Put(std::uint32_t *at, std::int64_t x, std::int64_t y, std::uint32_t pixel) const
        {
            if (y >= FirstRow && y < EndRow)
                PutInBand(at, x, y, pixel);
        }
        void PutInBand(std::uint32_t *at, std::int64_t x, std::int64_t y, std::uint32_t pixel) const
        {
            if (Taken.Take(static_cast<int>(x), static_cast<int>(y)))
                *at = pixel;
        }
    };
    Dotter Dots() const { return {Taken.Taker(), Surface.FirstRow, Surface.EndRow}; }
};

} // namespace

// One fill edge, from its upper end a to its lower end b, as the rows it crosses see it.
PolygonSpans::Edge PolygonSpans::EdgeOf(QPoint a, QPoint b, int height)
{
    Edge e;
    // Rows off the surface are left out, as the painter clips them.
    e.Top = std::max(a.y(), 0);
    e.Bottom = std::min(b.y() - 1, height - 1);
    // The painter's slope is a double truncated to 16.16; the exact integer quotient truncates
    // the same way (the double is within 2^-22 of a quotient at least 2^-15 from the next
    // whole number). The crossing is taken on the centre line of the first row.
    e.Slope = std::int64_t{b.x() - a.x()} * One / (b.y() - a.y());
    e.X = std::int64_t{a.x()} * One + Half +
          ((e.Slope * ((std::int64_t{e.Top} - a.y()) * One + Half)) >> 16);
    return e;
}

namespace {

// Most polygons cross every row centre exactly twice: going round them, y rises to one turn and
// falls back from it (each row centre between their top and bottom then meets one edge of each
// side, never a corner, as corners lie on whole rows). Their rows are filled from the two sides
// walked edge by edge, without the edge table; the crossings are the same, so are the spans.
// edgeOf(i, a, b) gives the fill edge of the polygon's edge i (from corner i to the next), a
// being its upper end. False, with nothing drawn, for any other polygon.
template <class Pixels, class EdgeOf>
bool FillTwoSided(const Pixels &pixels, const QPoint *points, int count, std::uint32_t pixel,
                  EdgeOf edgeOf)
{
    using Edge = PolygonSpans::Edge;
    const PixelRows &surface = pixels.Surface;
    int top = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].y() < points[top].y())
            top = i;
    // From the top forward: y never falls until the turn, then never rises back to the top.
    int turn = -1;
    for (int k = 0, i = top; k < count; ++k) {
        const int j = i + 1 < count ? i + 1 : 0;
        const int dy = points[j].y() - points[i].y();
        if (turn < 0 && dy < 0)
            turn = i;
        else if (turn >= 0 && dy > 0)
            return false;
        i = j;
    }
    if (turn < 0)
        return true; // all on one row: no row centre is crossed

    // The right side runs forward from the top to the turn, the left side backward.
    int right = top;
    int left = top;
    const auto nextEdge = [&](int &at, bool forward, Edge &e) {
        while (at != turn) {
            const int from = at;
            at = forward ? (at + 1 < count ? at + 1 : 0) : (at > 0 ? at - 1 : count - 1);
            const QPoint a = points[from];
            const QPoint b = points[at];
            if (a.y() == b.y())
                continue;
            e = edgeOf(forward ? from : at, a, b);
            if (e.Top <= e.Bottom)
                return true;
        }
        return false;
    };
    Edge r;
    Edge l;
    if (!nextEdge(right, true, r) || !nextEdge(left, false, l))
        return true; // every row is off the surface
    const std::ptrdiff_t stride = surface.Stride;
    int y = r.Top; // both sides start on the first row on the surface
    std::uint32_t *row = surface.Bits + static_cast<std::ptrdiff_t>(y) * stride;
    while (true) {
        if (y >= surface.EndRow)
            return true;
        const int bandEnd = std::min(r.Bottom, l.Bottom) + 1;
        std::int64_t xr = r.X;
        std::int64_t xl = l.X;
        if (y < surface.FirstRow) { // rows above the written ones: the crossings move on
            const int skip = std::min(bandEnd, surface.FirstRow) - y;
            xr += skip * r.Slope;
            xl += skip * l.Slope;
            y += skip;
            row += skip * stride;
        }
        for (const int stop = std::min(bandEnd, surface.EndRow); y < stop; ++y, row += stride) {
            const int cr = static_cast<int>(xr >> 16);
            const int cl = static_cast<int>(xl >> 16);
            pixels.Span(row, y, std::min(cl, cr), std::max(cl, cr), pixel);
            xr += r.Slope;
            xl += l.Slope;
        }
        r.X = xr;
        l.X = xl;
        if (y < bandEnd)
            return true; // the last row written
        if (r.Bottom < y && !nextEdge(right, true, r))
            return true;
        if (l.Bottom < y && !nextEdge(left, false, l))
            return true;
    }
}

// The outline of a polygon whose corners all lie on the surface, from edges set up beforehand:
// the same walks and the same rules at the corners as Outline, in whole pixels, as no edge is
// clipped.
template <class Pixels> class SurfaceOutline {
public:
    SurfaceOutline(const Pixels &target, std::uint32_t colour) : pixels(target), pixel(colour) {}

    void Arrive(const PolygonSpans::Side &s);
    void Run(const PolygonSpans::Side &s);

private:
    const Pixels &pixels;
    std::uint32_t pixel;
    bool any = false; // whether an edge has arrived or been drawn
    std::int64_t lastX = 0;
    std::int64_t lastY = 0;
    int lastDir = NoDirection;
    bool lastAxisAligned = false;
};

bool AxisAligned(std::int64_t step)
{
    return std::abs(step) < (1 << 14);
}

template <class Pixels> void SurfaceOutline<Pixels>::Arrive(const PolygonSpans::Side &s)
{
    const std::int64_t minor = s.Minor + (s.Step > 0 ? s.Step >> 1 : 0);
    const std::int64_t row = s.Reversed ? s.Row : s.End - 1;
    const std::int64_t across =
        s.Reversed ? minor >> 16 : (minor + (s.End - s.Row - 1) * s.Step) >> 16;
    lastX = s.Transposed ? row : across;
    lastY = s.Transposed ? across : row;
    lastDir = s.Dir;
    lastAxisAligned = AxisAligned(s.Step);
    any = true;
}

template <class Pixels> void SurfaceOutline<Pixels>::Run(const PolygonSpans::Side &s)
{
    const bool transposed = s.Transposed;
    const bool reversed = s.Reversed;
    const std::int64_t step = s.Step;
    // An edge that doubles back on the one before gets half a pixel more at the turn: at its
    // end, or at its start, where its first sampling point moves half a row back.
    const bool doubling = (lastDir ^ (transposed ? Horizontal : Vertical)) == s.Dir;
    std::int64_t row = s.Row;
    std::int64_t end = s.End + (doubling && reversed ? 1 : 0);
    std::int64_t minor = s.Minor;
    if (step > 0)
        minor += doubling && !reversed ? step - (step >> 1) : step >> 1;

    // The first and last pixels in the edge's own direction.
    std::int64_t firstRow = row;
    std::int64_t firstMinor = minor >> 16;
    std::int64_t lastRow = end - 1;
    std::int64_t lastMinor = (minor + (end - row - 1) * step) >> 16;
    if (reversed) {
        std::swap(firstRow, lastRow);
        std::swap(firstMinor, lastMinor);
    }
    const bool axisAligned = AxisAligned(step);
    if (any) {
        const std::int64_t firstX = transposed ? firstRow : firstMinor;
        const std::int64_t firstY = transposed ? firstMinor : firstRow;
        if (firstX == lastX && firstY == lastY) { // the previous edge drew this pixel
            if (reversed) {
                --end;
            } else {
                ++row;
                minor += step;
            }
        } else if (lastDir != s.Dir &&
                   ((axisAligned && lastAxisAligned && lastX != firstX && lastY != firstY) ||
                    std::abs(lastX - firstX) > 1 || std::abs(lastY - firstY) > 1)) {
            // a gap at the turn: one more pixel at the start
            if (reversed) {
                ++end;
            } else {
                --row;
                minor -= step;
            }
        } else if (lastDir == s.Dir) {
            const std::int64_t prevRow = transposed ? lastX : lastY;
            const std::int64_t prevMinor = transposed ? lastY : lastX;
            if (std::abs(prevMinor - firstMinor) <= 1 && std::abs(prevRow - firstRow) > 1) {
                minor += step >> 1;
                lastMinor = reversed ? minor >> 16 : (minor + (end - row - 1) * step) >> 16;
            }
        }
    }
    lastDir = s.Dir;
    lastAxisAligned = axisAligned;
    any = true;

    DrawRun(pixels, pixel, row, end, minor, step, transposed);

    lastX = transposed ? lastRow : lastMinor;
    lastY = transposed ? lastMinor : lastRow;
}

} // namespace

// Both walks of one edge of a polygon on the surface. Its coordinates are below MaxSide, so
// every step's dividend fits in 32 bits. A steep edge steps by the fill's own slope.
void PolygonSpans::SetSide(Side &s, QPoint p, QPoint q)
{
    const int dx = q.x() - p.x();
    const int dy = q.y() - p.y();
    s.Transposed = std::abs(dx) >= std::abs(dy);
    s.Reversed = s.Transposed ? dx < 0 : dy < 0;
    const QPoint a = s.Reversed ? q : p; // the upper or left end
    const QPoint b = s.Reversed ? p : q;
    if (s.Transposed) {
        s.Row = a.x();
        s.End = b.x();
        s.Minor = std::int64_t{a.y()} * One;
        s.Step = dx == 0 ? 0 : ((b.y() - a.y()) * static_cast<int>(One)) / (b.x() - a.x());
        s.Dir = s.Reversed ? Left : Right;
    } else {
        s.Row = a.y();
        s.End = b.y();
        s.Minor = std::int64_t{a.x()} * One;
        s.Step = ((b.x() - a.x()) * static_cast<int>(One)) / (b.y() - a.y());
        s.Dir = s.Reversed ? Up : Down;
    }
    if (dy == 0) {
        s.Fill.Top = 0; // the fill crosses no row here
        s.Fill.Bottom = -1;
        return;
    }
    const QPoint upper = dy > 0 ? p : q;
    const QPoint lower = dy > 0 ? q : p;
    s.Fill.Top = upper.y();
    s.Fill.Bottom = lower.y() - 1;
    s.Fill.Slope = s.Transposed
                       ? ((lower.x() - upper.x()) * static_cast<int>(One)) / (lower.y() - upper.y())
                       : s.Step;
    s.Fill.X = std::int64_t{upper.x()} * One + Half + ((s.Fill.Slope * Half) >> 16);
}

// A polygon wholly on the surface with at most MaxSides corners: each edge is set up once for
// both the fill and the outline.
template <class Pixels>
void PolygonSpans::DrawOnSurface(const Pixels &pixels, const QPoint *points, int count,
                                 const std::uint32_t *pen, std::uint32_t brush)
{
    for (int i = 0; i < count; ++i)
        SetSide(sides[static_cast<std::size_t>(i)], points[i], points[i + 1 < count ? i + 1 : 0]);
    const auto fill = [&] {
        const auto edgeOf = [this](int i, QPoint, QPoint) {
            return sides[static_cast<std::size_t>(i)].Fill;
        };
        if (!FillTwoSided(pixels, points, count, brush, edgeOf))
            Fill(pixels, points, count, brush);
    };
    if (!Pixels::OutlineFirst)
        fill();
    if (pen != nullptr) {
        SurfaceOutline outline(pixels, *pen);
        // A polygon given closed (last corner on the first) arrives along its last real edge.
        const bool repeatsFirst = count > 2 && points[0] == points[count - 1];
        const Side &arrival = sides[static_cast<std::size_t>(repeatsFirst ? count - 2 : count - 1)];
        if (arrival.Row != arrival.End)
            outline.Arrive(arrival);
        for (int i = 0; i < count; ++i) {
            const Side &s = sides[static_cast<std::size_t>(i)];
            if (s.Row != s.End) // an edge of no length draws nothing
                outline.Run(s);
        }
    }
    if (Pixels::OutlineFirst)
        fill();
}

// Each row's centre line is cut by the edges it crosses, at x + 0.5 rounded down in 16.16 fixed
// point; the pixels from each odd crossing up to (not including) the next even one are filled.
// The rows are taken in bands between corners, in which the same edges are crossed; most bands
// cross just two.
template <class Pixels>
void PolygonSpans::Fill(const Pixels &pixels, const QPoint *points, int count, std::uint32_t pixel)
{
    const PixelRows &surface = pixels.Surface;
    edges.clear();
    for (int i = 0; i < count; ++i) {
        QPoint a = points[i];
        QPoint b = points[i + 1 < count ? i + 1 : 0];
        if (a.y() == b.y())
            continue; // no row centre lies on a horizontal edge's line
        if (a.y() > b.y())
            std::swap(a, b);
        const Edge e = EdgeOf(a, b, surface.Height);
        if (e.Top > e.Bottom)
            continue;
        // Kept in order of their first row.
        auto at = edges.end();
        while (at != edges.begin() && (at - 1)->Top > e.Top)
            --at;
        edges.insert(at, e);
    }
    if (edges.empty())
        return;
    active.clear();
    crossings.resize(edges.size());

    std::size_t next = 0;
    int y = edges.front().Top;
    while (true) {
        std::erase_if(active, [y](const Edge *e) { return e->Bottom < y; });
        while (next < edges.size() && edges[next].Top == y)
            active.push_back(&edges[next++]);
        if (active.empty()) {
            if (next == edges.size())
                return;
            y = edges[next].Top;
            continue;
        }
        int bandEnd = next < edges.size() ? edges[next].Top : INT_MAX;
        for (const Edge *e : active)
            bandEnd = std::min(bandEnd, e->Bottom + 1);
        if (y >= surface.EndRow)
            return;
        bandEnd = std::min(bandEnd, surface.EndRow);
        if (y < surface.FirstRow) { // rows above the written ones: the crossings move on
            const int skip = std::min(bandEnd, surface.FirstRow) - y;
            for (Edge *e : active)
                e->X += skip * e->Slope;
            y += skip;
            if (y == bandEnd)
                continue;
        }

        std::uint32_t *row = surface.Bits + static_cast<std::ptrdiff_t>(y) * surface.Stride;
        if (active.size() == 2) {
            std::int64_t xa = active[0]->X;
            std::int64_t xb = active[1]->X;
            const std::int64_t sa = active[0]->Slope;
            const std::int64_t sb = active[1]->Slope;
            const std::ptrdiff_t stride = surface.Stride;
            for (; y < bandEnd; ++y, row += stride) {
                const int ca = static_cast<int>(xa >> 16);
                const int cb = static_cast<int>(xb >> 16);
                pixels.Span(row, y, std::min(ca, cb), std::max(ca, cb), pixel);
                xa += sa;
                xb += sb;
            }
            active[0]->X = xa;
            active[1]->X = xb;
            continue;
        }
        for (; y < bandEnd; ++y, row += surface.Stride) {
            std::size_t n = 0;
            for (Edge *e : active) {
                const int x = static_cast<int>(e->X >> 16);
                // Insertion into the sorted crossings: a row crosses only a few edges.
                std::size_t k = n++;
                while (k > 0 && crossings[k - 1] > x) {
                    crossings[k] = crossings[k - 1];
                    --k;
                }
                crossings[k] = x;
                e->X += e->Slope;
            }
            for (std::size_t k = 0; k + 1 < n; k += 2)
                pixels.Span(row, y, crossings[k], crossings[k + 1], pixel);
        }
    }
}

bool PolygonSpans::Draw(const PixelRows &surface, const QPoint *points, int count,
                        std::uint32_t pen, std::uint32_t brush)
{
    return Render(AllPixels{surface}, points, count, &pen, brush);
}

bool PolygonSpans::DrawFill(const PixelRows &surface, const QPoint *points, int count,
                            std::uint32_t brush)
{
    return Render(AllPixels{surface}, points, count, nullptr, brush);
}

bool PolygonSpans::DrawUncovered(const PixelRows &surface, Coverage &coverage, const QPoint *points,
                                 int count, std::uint32_t pen, std::uint32_t brush)
{
    if (coverage.Width() != surface.Width || coverage.Height() != surface.Height)
        return false;
    return Render(FreePixels{surface, coverage}, points, count, &pen, brush);
}

void PolygonSpans::DrawAccepted(const PixelRows &surface, Coverage &coverage, const QPoint *points,
                                int count, bool inside, std::uint32_t pen, std::uint32_t brush)
{
    RenderAccepted(FreePixels{surface, coverage}, points, count, inside, &pen, brush);
}

void PolygonSpans::Reserve(int corners)
{
    const std::size_t n = static_cast<std::size_t>(std::max(corners, 0));
    edges.reserve(n);
    active.reserve(n);
    crossings.reserve(n);
}

bool PolygonSpans::Accepts(const PixelRows &surface, const QPoint *points, int count)
{
    bool inside = false;
    return Check(surface, points, count, inside);
}

bool PolygonSpans::Accepts(const PixelRows &surface, const QPoint *points, int count, int left,
                           int top, int right, int bottom, bool &inside)
{
    if (surface.Bits == nullptr || points == nullptr || count < 1 || surface.Width > MaxSide ||
        surface.Height > MaxSide)
        return false;
    if (left < -Reach || top < -Reach || right >= Reach || bottom >= Reach)
        return false;
    inside = left >= 0 && top >= 0 && right < surface.Width && bottom < surface.Height;
    if (!inside) {
        for (int i = 0; i < count; ++i)
            if (NearTheBorder(points[i], surface.Width, surface.Height))
                return false;
    }
    return true;
}

bool PolygonSpans::Check(const PixelRows &surface, const QPoint *points, int count, bool &inside)
{
    if (points == nullptr || count < 1)
        return false;
    int left = points[0].x();
    int right = left;
    int top = points[0].y();
    int bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
    }
    return Accepts(surface, points, count, left, top, right, bottom, inside);
}

template <class Pixels>
bool PolygonSpans::Render(const Pixels &pixels, const QPoint *points, int count,
                          const std::uint32_t *pen, std::uint32_t brush)
{
    const PixelRows &surface = pixels.Surface;
    bool inside = false;
    if (!Check(surface, points, count, inside))
        return false;
    RenderAccepted(pixels, points, count, inside, pen, brush);
    return true;
}

template <class Pixels>
void PolygonSpans::RenderAccepted(const Pixels &pixels, const QPoint *points, int count,
                                  bool inside, const std::uint32_t *pen, std::uint32_t brush)
{
    const PixelRows &surface = pixels.Surface;
    if (inside && count <= MaxSides) {
        DrawOnSurface(pixels, points, count, pen, brush);
        return;
    }
    const auto fill = [&] {
        const auto edgeOf = [&surface](int, QPoint a, QPoint b) {
            return EdgeOf(a, b, surface.Height);
        };
        if (!FillTwoSided(pixels, points, count, brush, edgeOf))
            Fill(pixels, points, count, brush);
    };
    if (!Pixels::OutlineFirst)
        fill();
    if (pen != nullptr) {
        Outline outline(pixels, *pen, !inside);
        // A polygon given closed (last corner on the first) arrives along its last real edge.
        const bool repeatsFirst = count > 2 && points[0] == points[count - 1];
        outline.Arrive(points[repeatsFirst ? count - 2 : count - 1], points[0]);
        for (int i = 1; i < count; ++i)
            outline.Edge(points[i - 1], points[i]);
        outline.Edge(points[count - 1], points[0]);
    }
    if (Pixels::OutlineFirst)
        fill();
}
