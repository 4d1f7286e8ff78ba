#pragma once

// [SECTION] Outline: the painter's one-pixel pen, edge by edge along each edge's major axis,
// with the stroker's rules where edges meet; clipped to the surface for a polygon partly off
// it, in whole pixels for one wholly on it.

#include "raster/pixel_rows.h"
#include "raster/polygon_spans.h"
#include "raster/spans/edges.h"

#include <QPoint>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace spans {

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
inline std::int64_t To26Dot6(double v)
{
    return static_cast<std::int64_t>(v * 64.0);
}

// One edge's run of outline pixels: rows Row..End-1 of its major axis ("rows": columns for a
// flat edge), the minor coordinate (16.16) Minor at Row and moving by Step, walked from the
// upper or left end; Reversed when the edge itself runs the other way.
struct EdgeRun {
    std::int64_t Row = 0;
    std::int64_t End = 0;
    std::int64_t Minor = 0;
    std::int64_t Step = 0;
    bool Reversed = false;
    bool Transposed = false;
    int Dir = NoDirection;
};

// The stroker's rules at the corners, for both outlines: the last pixel drawn and how the edge
// that drew it ran, and how the next edge's run is changed to join it.
class Trail {
public:
    // Whether an edge running in dir doubles back on the last one.
    bool DoublesBack(bool transposed, int dir) const
    {
        return (lastDir ^ (transposed ? Horizontal : Vertical)) == dir;
    }
    // The outline arrives along the run, without drawing it.
    void Arrive(const EdgeRun &r)
    {
        const std::int64_t row = r.Reversed ? r.Row : r.End - 1;
        const std::int64_t across =
            r.Reversed ? r.Minor >> 16 : (r.Minor + (r.End - r.Row - 1) * r.Step) >> 16;
        lastX = r.Transposed ? row : across;
        lastY = r.Transposed ? across : row;
        lastDir = r.Dir;
        lastAxisAligned = AxisAligned(r.Step);
    }
    // The next edge does not join the last (it was clipped between them).
    void Break() { lastX = LLONG_MIN; }
    // Draws the run as it joins the last pixel: the pixel already drawn is not repeated, a gap
    // at a turn is closed with one more pixel at the start, and a run that goes on in the same
    // direction with a step aside takes half a step. Inlined into each outline's edge, as the
    // rules were when written out in both: called out of line, frames are 2-3% slower.
    template <class Pixels>
    [[gnu::always_inline]] void Join(const Pixels &pixels, std::uint32_t pixel, EdgeRun r);

private:
    std::int64_t lastX = LLONG_MIN; // the last pixel drawn, in surface coordinates
    std::int64_t lastY = LLONG_MIN;
    int lastDir = NoDirection;
    bool lastAxisAligned = false;
};

template <class Pixels>
inline void Trail::Join(const Pixels &pixels, std::uint32_t pixel, EdgeRun r)
{
    const bool transposed = r.Transposed;
    // The first and last pixels in the edge's own direction.
    std::int64_t firstRow = r.Row;
    std::int64_t firstMinor = r.Minor >> 16;
    std::int64_t lastRow = r.End - 1;
    std::int64_t lastMinor = (r.Minor + (r.End - r.Row - 1) * r.Step) >> 16;
    if (r.Reversed) {
        std::swap(firstRow, lastRow);
        std::swap(firstMinor, lastMinor);
    }
    const bool axisAligned = AxisAligned(r.Step);
    if (lastX != LLONG_MIN) {
        const std::int64_t firstX = transposed ? firstRow : firstMinor;
        const std::int64_t firstY = transposed ? firstMinor : firstRow;
        if (firstX == lastX && firstY == lastY) { // the previous edge drew this pixel
            if (r.Reversed) {
                --r.End;
            } else {
                ++r.Row;
                r.Minor += r.Step;
            }
        } else if (lastDir != r.Dir &&
                   ((axisAligned && lastAxisAligned && lastX != firstX && lastY != firstY) ||
                    std::abs(lastX - firstX) > 1 || std::abs(lastY - firstY) > 1)) {
            // a gap at the turn: one more pixel at the start
            if (r.Reversed) {
                ++r.End;
            } else {
                --r.Row;
                r.Minor -= r.Step;
            }
        } else if (lastDir == r.Dir) {
            // Distances from the previous pixel along the edge's rows and across them.
            const std::int64_t prevRow = transposed ? lastX : lastY;
            const std::int64_t prevMinor = transposed ? lastY : lastX;
            if (std::abs(prevMinor - firstMinor) <= 1 && std::abs(prevRow - firstRow) > 1) {
                r.Minor += r.Step >> 1;
                lastMinor =
                    r.Reversed ? r.Minor >> 16 : (r.Minor + (r.End - r.Row - 1) * r.Step) >> 16;
            }
        }
    }
    lastDir = r.Dir;
    lastAxisAligned = axisAligned;

    DrawRun(pixels, pixel, r.Row, r.End, r.Minor, r.Step, transposed);

    lastX = transposed ? lastRow : lastMinor;
    lastY = transposed ? lastMinor : lastRow;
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
    Trail trail;
};

// Cuts the edge to the clipping box in floating point, as the painter does; false when nothing
// of it is left.
template <class Pixels> bool Outline<Pixels>::Clip(double &x1, double &y1, double &x2, double &y2)
{
    if (x1 < xmin) {
        if (x2 <= xmin)
            return trail.Break(), false;
        y1 += (y2 - y1) / (x2 - x1) * (xmin - x1);
        x1 = xmin;
    } else if (x1 > xmax) {
        if (x2 >= xmax)
            return trail.Break(), false;
        y1 += (y2 - y1) / (x2 - x1) * (xmax - x1);
        x1 = xmax;
    }
    if (x2 < xmin) {
        trail.Break();
        y2 += (y2 - y1) / (x2 - x1) * (xmin - x2);
        x2 = xmin;
    } else if (x2 > xmax) {
        trail.Break();
        y2 += (y2 - y1) / (x2 - x1) * (xmax - x2);
        x2 = xmax;
    }
    if (y1 < ymin) {
        if (y2 <= ymin)
            return trail.Break(), false;
        trail.Break();
        x1 += (x2 - x1) / (y2 - y1) * (ymin - y1);
        y1 = ymin;
    } else if (y1 > ymax) {
        if (y2 >= ymax)
            return trail.Break(), false;
        trail.Break();
        x1 += (x2 - x1) / (y2 - y1) * (ymax - y1);
        y1 = ymax;
    }
    if (y2 < ymin) {
        trail.Break();
        x2 += (x2 - x1) / (y2 - y1) * (ymin - y2);
        y2 = ymin;
    } else if (y2 > ymax) {
        trail.Break();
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
    if (first != end)
        trail.Arrive({first, end, Sampled(w, w.Start, first, w.Minor), w.Step, w.Reversed,
                      w.Transposed, w.Dir});
}

template <class Pixels> void Outline<Pixels>::Edge(QPoint from, QPoint to)
{
    Walk w;
    if (Clipped(from, to, w))
        Run(w);
}

template <class Pixels> void Outline<Pixels>::Run(Walk w)
{
    // An edge that doubles back on the one before gets half a pixel more at the turn.
    if (trail.DoublesBack(w.Transposed, w.Dir)) {
        if (w.Reversed) {
            w.End += 32;
        } else {
            w.Start -= 32;
            w.Minor -= w.Step >> 1;
        }
    }
    const std::int64_t row = (w.Start + 32) >> 6;
    const std::int64_t end = (w.End + 32) >> 6;
    if (row >= end)
        return;
    trail.Join(
        pixels, pixel,
        {row, end, Sampled(w, w.Start, row, w.Minor), w.Step, w.Reversed, w.Transposed, w.Dir});
}

// The outline of a polygon whose corners all lie on the surface, from edges set up beforehand:
// the same walks and the same rules at the corners as Outline, in whole pixels, as no edge is
// clipped.
template <class Pixels> class SurfaceOutline {
public:
    SurfaceOutline(const Pixels &target, std::uint32_t colour) : pixels(target), pixel(colour) {}

    void Arrive(const PolygonSpans::Side &s)
    {
        trail.Arrive({s.Row, s.End, s.Minor + (s.Step > 0 ? s.Step >> 1 : 0), s.Step, s.Reversed,
                      s.Transposed, s.Dir});
    }
    void Run(const PolygonSpans::Side &s);

private:
    const Pixels &pixels;
    std::uint32_t pixel;
    Trail trail;
};

template <class Pixels> void SurfaceOutline<Pixels>::Run(const PolygonSpans::Side &s)
{
    const std::int64_t step = s.Step;
    // An edge that doubles back on the one before gets half a pixel more at the turn: at its
    // end, or at its start, where its first sampling point moves half a row back.
    const bool doubling = trail.DoublesBack(s.Transposed, s.Dir);
    std::int64_t minor = s.Minor;
    if (step > 0)
        minor += doubling && !s.Reversed ? step - (step >> 1) : step >> 1;
    trail.Join(pixels, pixel,
               {s.Row, s.End + (doubling && s.Reversed ? 1 : 0), minor, step, s.Reversed,
                s.Transposed, s.Dir});
}

} // namespace spans
