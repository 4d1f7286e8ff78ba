#include "platform/polygon_spans.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::int64_t One = 1 << 16;  // 1.0 in 16.16 fixed point
constexpr std::int64_t Half = 1 << 15; // 0.5

// Edge steps in 16.16 fixed point: the quotient truncated toward zero, as the painter divides.
// Taken through a double, which is exact here: the dividend is below 2^31 and a quotient that is
// not whole lies at least 1 / 32767 from the next integer, far beyond the double's rounding.
std::int64_t StepOf(std::int64_t along, std::int64_t across)
{
    return static_cast<std::int64_t>(static_cast<double>(along * One) /
                                     static_cast<double>(across));
}

// The painter's one-pixel pen on a closed polygon: each edge is stepped along its major axis,
// one pixel per row (steep edges) or per column (flat ones), from its upper or left end; the
// major coordinate's far end is left to the next edge. Where edges meet, the pixel already drawn
// is not repeated and a gap at a turn is closed, so the outline stays connected.
class Outline {
public:
    Outline(const PixelRows &rows, std::uint32_t colour) : surface(rows), pixel(colour) {}

    // The closing edge, from the last corner to the first, is walked first without drawing, so
    // that the first edge knows where the outline will arrive.
    void Arrive(QPoint from, QPoint to);
    void Edge(QPoint from, QPoint to);

private:
    enum Direction { NoDirection = 0, Down = 1, Up = 2, Right = 4, Left = 8 };
    static constexpr int Vertical = Down | Up;
    static constexpr int Horizontal = Right | Left;

    // One edge with its major axis called "rows": a steep edge as it is, a flat one transposed.
    struct Walk {
        std::int64_t Start = 0; // first row
        std::int64_t End = 0;   // one past the last row
        std::int64_t Minor = 0; // minor coordinate at the first row, 16.16
        std::int64_t Step = 0;  // minor step per row, 16.16
        bool Reversed = false;  // the edge runs toward smaller rows
        int Dir = NoDirection;
    };

    static Walk Prepare(std::int64_t majorFrom, std::int64_t minorFrom, std::int64_t majorTo,
                        std::int64_t minorTo, int forward, int backward);
    static std::int64_t Offset(std::int64_t step, bool capped)
    {
        if (step <= 0)
            return 0;
        return capped ? step - (step >> 1) : step >> 1;
    }
    void Put(std::int64_t row, std::int64_t minor, bool transposed);
    // Rows row..end-1 (at least one), the minor coordinate starting at minor and moving by step.
    void Draw(std::int64_t row, std::int64_t end, std::int64_t minor, std::int64_t step,
              bool transposed);
    void Run(Walk walk, bool transposed, int reverseMask);

    const PixelRows &surface;
    std::uint32_t pixel;
    std::int64_t lastX = LLONG_MIN; // the last pixel drawn, in surface coordinates
    std::int64_t lastY = LLONG_MIN;
    int lastDir = NoDirection;
    bool lastAxisAligned = false;
};

Outline::Walk Outline::Prepare(std::int64_t majorFrom, std::int64_t minorFrom, std::int64_t majorTo,
                               std::int64_t minorTo, int forward, int backward)
{
    Walk w;
    w.Dir = forward;
    if (majorFrom > majorTo) {
        std::swap(majorFrom, majorTo);
        std::swap(minorFrom, minorTo);
        w.Reversed = true;
        w.Dir = backward;
    }
    w.Step = StepOf(minorTo - minorFrom, majorTo - majorFrom);
    w.Start = majorFrom;
    w.End = majorTo;
    w.Minor = minorFrom * One;
    return w;
}

void Outline::Arrive(QPoint from, QPoint to)
{
    const std::int64_t dx = std::abs(std::int64_t{to.x()} - from.x());
    const std::int64_t dy = std::abs(std::int64_t{to.y()} - from.y());
    const bool steep = dx < dy;
    if (!steep && dx == 0)
        return;
    const Walk w = steep ? Prepare(from.y(), from.x(), to.y(), to.x(), Down, Up)
                         : Prepare(from.x(), from.y(), to.x(), to.y(), Right, Left);
    const std::int64_t first = w.Minor + Offset(w.Step, false);
    // The pixel the edge ends on, in the edge's own direction.
    const std::int64_t row = w.Reversed ? w.Start : w.End - 1;
    const std::int64_t minor =
        w.Reversed ? first >> 16 : (first + (w.End - w.Start - 1) * w.Step) >> 16;
    lastX = steep ? minor : row;
    lastY = steep ? row : minor;
    lastDir = w.Dir;
    lastAxisAligned = std::abs(w.Step) < (1 << 14);
}

void Outline::Edge(QPoint from, QPoint to)
{
    const std::int64_t dx = std::abs(std::int64_t{to.x()} - from.x());
    const std::int64_t dy = std::abs(std::int64_t{to.y()} - from.y());
    if (dx < dy)
        Run(Prepare(from.y(), from.x(), to.y(), to.x(), Down, Up), false, Vertical);
    else if (dx != 0)
        Run(Prepare(from.x(), from.y(), to.x(), to.y(), Right, Left), true, Horizontal);
}

void Outline::Put(std::int64_t row, std::int64_t minor, bool transposed)
{
    const std::int64_t x = transposed ? row : minor;
    const std::int64_t y = transposed ? minor : row;
    if (x < 0 || y < 0 || x >= surface.Width || y >= surface.Height)
        return;
    surface.Bits[y * surface.Stride + x] = pixel;
}

void Outline::Draw(std::int64_t row, std::int64_t end, std::int64_t minor, std::int64_t step,
                   bool transposed)
{
    // Minor coordinates are monotonic along an edge, so its ends decide whether it stays inside.
    const std::int64_t rows = transposed ? surface.Width : surface.Height;
    const std::int64_t across = transposed ? surface.Height : surface.Width;
    const std::int64_t first = minor >> 16;
    const std::int64_t last = (minor + (end - row - 1) * step) >> 16;
    if (row < 0 || end > rows || std::min(first, last) < 0 || std::max(first, last) >= across) {
        do {
            Put(row, minor >> 16, transposed);
            minor += step;
        } while (++row < end);
        return;
    }
    if (transposed) {
        std::uint32_t *column = surface.Bits + row;
        do {
            column[(minor >> 16) * surface.Stride] = pixel;
            ++column;
            minor += step;
        } while (++row < end);
    } else {
        std::uint32_t *line = surface.Bits + row * surface.Stride;
        do {
            line[minor >> 16] = pixel;
            line += surface.Stride;
            minor += step;
        } while (++row < end);
    }
}

void Outline::Run(Walk w, bool transposed, int reverseMask)
{
    // An edge that doubles back on the one before gets one more pixel at the turn.
    bool capBegin = false;
    if ((lastDir ^ reverseMask) == w.Dir) {
        if (w.Reversed)
            ++w.End;
        else
            capBegin = true;
    }
    std::int64_t row = w.Start;
    std::int64_t end = w.End;
    if (row >= end)
        return;
    std::int64_t minor = w.Minor + Offset(w.Step, capBegin);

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

    Draw(row, end, minor, w.Step, transposed);

    lastX = transposed ? lastRow : lastMinor;
    lastY = transposed ? lastMinor : lastRow;
}

} // namespace

bool PolygonSpans::Draw(const PixelRows &surface, const QPoint *points, int count,
                        std::uint32_t pen, std::uint32_t brush)
{
    if (surface.Bits == nullptr || points == nullptr || count < 1 || surface.Width > MaxSide ||
        surface.Height > MaxSide)
        return false;
    for (int i = 0; i < count; ++i) {
        const QPoint p = points[i];
        if (p.x() < 0 || p.y() < 0 || p.x() >= surface.Width || p.y() >= surface.Height)
            return false;
    }

    Fill(surface, points, count, brush);

    Outline outline(surface, pen);
    // A polygon given closed (last corner on the first) arrives along its last real edge.
    const bool repeatsFirst = count > 2 && points[0] == points[count - 1];
    outline.Arrive(points[repeatsFirst ? count - 2 : count - 1], points[0]);
    for (int i = 1; i < count; ++i)
        outline.Edge(points[i - 1], points[i]);
    outline.Edge(points[count - 1], points[0]);
    return true;
}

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

} // namespace

// Each row's centre line is cut by the edges it crosses, at x + 0.5 rounded down in 16.16 fixed
// point; the pixels from each odd crossing up to (not including) the next even one are filled.
// The rows are taken in bands between corners, in which the same edges are crossed; most bands
// cross just two.
void PolygonSpans::Fill(const PixelRows &surface, const QPoint *points, int count,
                        std::uint32_t pixel)
{
    edges.clear();
    for (int i = 0; i < count; ++i) {
        QPoint a = points[i];
        QPoint b = points[i + 1 < count ? i + 1 : 0];
        if (a.y() == b.y())
            continue; // no row centre lies on a horizontal edge's line
        if (a.y() > b.y())
            std::swap(a, b);
        Edge e;
        e.Top = a.y();
        e.Bottom = b.y() - 1;
        // The slope goes through a double, truncated to 16.16, as the painter computes it.
        const double slope =
            static_cast<double>(b.x() - a.x()) / static_cast<double>(b.y() - a.y());
        e.Slope = static_cast<std::int64_t>(slope * static_cast<double>(One));
        e.X = std::int64_t{a.x()} * One + Half + ((e.Slope * Half) >> 16);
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

        std::uint32_t *row = surface.Bits + static_cast<std::ptrdiff_t>(y) * surface.Stride;
        if (active.size() == 2) {
            std::int64_t xa = active[0]->X;
            std::int64_t xb = active[1]->X;
            const std::int64_t sa = active[0]->Slope;
            const std::int64_t sb = active[1]->Slope;
            const std::ptrdiff_t stride = surface.Stride;
            const int width = surface.Width;
            for (; y < bandEnd; ++y, row += stride) {
                const int ca = static_cast<int>(xa >> 16);
                const int cb = static_cast<int>(xb >> 16);
                FillSpan(row, std::min(ca, cb), std::max(ca, cb), width, pixel);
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
                FillSpan(row, crossings[k], crossings[k + 1], surface.Width, pixel);
        }
    }
}
