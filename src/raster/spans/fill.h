#pragma once

// [SECTION] Fill: the odd-even fill's rows, from the polygon's two sides where it has just two,
// else from an edge table.

#include "raster/pixel_rows.h"
#include "raster/polygon_spans.h"
#include "raster/spans/edges.h"

#include <QPoint>
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace spans {

// Most polygons cross every row centre exactly twice: going round them, y rises to one turn and
// falls back from it (each row centre between their top and bottom then meets one edge of each
// side, never a corner, as corners lie on whole rows). Their rows are filled from the two sides
// walked edge by edge, without the edge table; the crossings are the same, so are the spans.
// edgeOf(i, a, b) gives the fill edge of the polygon's edge i (from corner i to the next), a
// being its upper end. False, with nothing drawn, for any other polygon. Inlined into the render,
// as the filler's hot parts were in one file: called out of line, frames are 2-3% slower.
template <class Pixels, class EdgeOf>
[[gnu::always_inline]] inline bool FillTwoSided(const Pixels &pixels, const QPoint *points,
                                                int count, std::uint32_t pixel, EdgeOf edgeOf)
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

} // namespace spans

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
        const Edge e = spans::EdgeOf(a, b, surface.Height);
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
