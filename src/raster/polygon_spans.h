#pragma once

#include "raster/pixel_rows.h"

#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

class Coverage;

// A polygon with integer corners, filled (odd-even) and then outlined one pixel wide, pixel for
// pixel as QPainter's raster engine draws it without antialiasing: the fill takes the
// pixels whose centres lie inside, found in 16.16 fixed point on each row's centre line; the
// outline steps along each edge's major axis in 26.6 and 16.16 fixed point with the stroker's
// rules at the corners (duplicate pixels dropped, gaps at turns filled, one more pixel where an
// edge doubles back), each edge clipped to the surface and one pixel around it in floating point as
// the painter clips it. Both are written straight into the pixels, at a fraction of the painter's
// cost per polygon.
class PolygonSpans {
public:
    // Largest side, and farthest corner, for which the painter's 32-bit fixed point cannot
    // overflow.
    static constexpr int MaxSide = 32767;
    static constexpr int Reach = 16384;

    // Draws the polygon and returns true, or returns false without touching a pixel when the
    // surface is too large, a corner lies beyond Reach, or the polygon is partly off the surface
    // with a corner next to its border.
    bool Draw(const PixelRows &surface, const QPoint *points, int count, std::uint32_t pen,
              std::uint32_t brush);
    // Draw's pixels for a polygon Accepts has taken (inside as it found), but only those the
    // coverage (of the surface's size) leaves free, which it then takes: polygons drawn nearest
    // first this way leave the picture Draw leaves when they are drawn farthest first.
    void DrawAccepted(const PixelRows &surface, Coverage &coverage, const QPoint *points, int count,
                      bool inside, std::uint32_t pen, std::uint32_t brush);
    // Room for polygons of up to corners corners, so that drawing them allocates nothing.
    void Reserve(int corners);
    // Whether Draw would draw the polygon rather than refuse it, from the corners' box
    // left..right x top..bottom; inside tells whether the polygon lies wholly on the surface.
    static bool Accepts(const PixelRows &surface, const QPoint *points, int count, int left,
                        int top, int right, int bottom, bool &inside);
    // Draw into a pixel sink (raster/spans/pixel_sinks.h has the program's two) whose Surface is
    // the surface; defined in raster/spans/render.h.
    template <class Pixels>
    bool Render(const Pixels &pixels, const QPoint *points, int count, std::uint32_t pen,
                std::uint32_t brush);

    // One edge as the fill's rows cross it.
    struct Edge {
        int Top = 0;            // first row whose centre the edge crosses
        int Bottom = -1;        // last such row
        std::int64_t X = 0;     // x + 0.5 where the current row's centre line crosses, 16.16
        std::int64_t Slope = 0; // change of X from one row to the next
    };

    // One edge of a polygon wholly on the surface, for the outline and the fill. The outline
    // walks it along its major axis ("rows": columns for a flat edge) from its upper or left
    // end; Row == End for an edge of no length.
    struct Side {
        std::int64_t Minor = 0; // minor coordinate at Row, 16.16
        std::int64_t Step = 0;  // minor step per row, 16.16
        int Row = 0;
        int End = 0;             // the far end's row, left to the next edge
        int Dir = 0;             // the direction it is drawn in
        bool Reversed = false;   // drawn toward smaller rows
        bool Transposed = false; // a flat edge
        Edge Fill;               // no rows (Top > Bottom) for a horizontal edge
    };

    // The most corners for which a polygon on the surface is set up in one pass.
    static constexpr int MaxSides = 16;

private:
    // Whether the polygon is drawn here, and whether all its corners lie on the surface.
    static bool Check(const PixelRows &surface, const QPoint *points, int count, bool &inside);
    template <class Pixels>
    void RenderAccepted(const Pixels &pixels, const QPoint *points, int count, bool inside,
                        std::uint32_t pen, std::uint32_t brush);
    template <class Pixels> // inlined, as in one file: out of line, frames are 2-3% slower
    [[gnu::always_inline]] void DrawOnSurface(const Pixels &pixels, const QPoint *points, int count,
                                              std::uint32_t pen, std::uint32_t brush);
    template <class Pixels>
    void Fill(const Pixels &pixels, const QPoint *points, int count, std::uint32_t pixel);

    // Reused from polygon to polygon, so drawing allocates only while a polygon is the largest yet.
    std::vector<Edge> edges;    // in order of their first row
    std::vector<Edge *> active; // the edges the current rows cross
    std::vector<int> crossings; // one row's crossings, sorted
    std::array<Side, MaxSides> sides;
};
