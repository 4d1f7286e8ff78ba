/*
 * Fills a polygon by the odd-even rule with edges stepped in fixed point. Fill turns the corners
 * into downward edges clipped to the surface's rows, then cuts the height into bands within which
 * the set of crossed edges stays the same. Each row of a band pairs its crossings from left to
 * right and hands each pair to FillBetween. The working vectors are members that keep their
 * capacity between calls, so one object serves one fill at a time.
 */
#include "floor_fill.h"

#include <algorithm>

namespace {

// The pixels whose centres lie from one crossing up to (not including) the next.
void FillBetween(std::uint32_t *row, int width, std::int64_t a, std::int64_t b, std::uint32_t pixel)
{
    // Rounding up takes in a centre exactly on a and leaves out one on b, so spans that share an
    // edge neither overlap nor leave a gap. The caller passes a no greater than b.
    const auto column = [width](std::int64_t x) {
        return static_cast<int>(std::clamp<std::int64_t>((x + 0xffff) >> 16, 0, width));
    };
    std::fill(row + column(a), row + column(b), pixel);
}

} // namespace

void FloorFill::Fill(const PixelRows &surface, const QPoint *points, int count, std::uint32_t pixel)
{
    edges.clear();
    rowsAt.clear();
    for (int i = 0; i < count; ++i) {
        QPoint a = points[i];
        QPoint b = points[i + 1 < count ? i + 1 : 0];
        if (a.y() == b.y())
            continue;
        if (a.y() > b.y())
            std::swap(a, b);
        // Rows a.y..b.y-1 have their centres between the ends.
        const std::int64_t step = (std::int64_t{b.x() - a.x()} << 16) / (b.y() - a.y());
        // From (0,0) to (10,4) the step is 2.5 and X starts at 1.25 - 0.5 = 0.75, which rounds up
        // to column 1, whose centre is 1.5.
        Edge e{a.y(), b.y(), (std::int64_t{a.x()} << 16) + step / 2 - 0x8000, step};
        if (e.Top < 0) {
            e.X += -std::int64_t{e.Top} * step;
            e.Top = 0;
        }
        e.End = std::min(e.End, surface.Height);
        // Drops edges wholly above or below the surface.
        if (e.Top >= e.End)
            continue;
        edges.push_back(e);
        rowsAt.push_back(e.Top);
        rowsAt.push_back(e.End);
    }
    std::sort(rowsAt.begin(), rowsAt.end());
    rowsAt.erase(std::unique(rowsAt.begin(), rowsAt.end()), rowsAt.end());
    // Between two rows where an edge starts or ends, the same edges are crossed.
    for (std::size_t band = 0; band + 1 < rowsAt.size(); ++band) {
        const int first = rowsAt[band];
        const int end = rowsAt[band + 1];
        active.clear();
        for (const Edge &e : edges)
            if (e.Top <= first && first < e.End)
                active.push_back({first, end, e.X + (first - e.Top) * e.Step, e.Step});
        std::uint32_t *row = surface.Bits + first * surface.Stride;
        // With two edges no sort is needed, but they may cross within the band, so each row orders
        // them anew.
        if (active.size() == 2) {
            std::int64_t a = active[0].X;
            std::int64_t b = active[1].X;
            for (int y = first; y < end; ++y, row += surface.Stride) {
                FillBetween(row, surface.Width, std::min(a, b), std::max(a, b), pixel);
                a += active[0].Step;
                b += active[1].Step;
            }
            continue;
        }
        for (int y = first; y < end; ++y, row += surface.Stride) {
            crossings.clear();
            for (Edge &e : active) {
                crossings.push_back(e.X);
                e.X += e.Step;
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                FillBetween(row, surface.Width, crossings[k], crossings[k + 1], pixel);
        }
    }
}
