#pragma once

// [SECTION] Edges: the fixed point the painter steps in, the directions an outline turns
// between, and each edge set up as the fill's rows and the outline's walk see it.

#include "raster/polygon_spans.h"

#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace spans {

constexpr std::int64_t One = 1 << 16;  // 1.0 in 16.16 fixed point
constexpr std::int64_t Half = 1 << 15; // 0.5

// Edge steps in 16.16 fixed point: the quotient truncated toward zero, as the painter divides.
// Taken through a double, which is exact here: an edge is only ever divided along its major
// axis, so the quotient is at most 2^16, and one that is not whole lies at least 1 / 2^22 from
// the next integer, far beyond the double's rounding.
inline std::int64_t StepOf(std::int64_t along, std::int64_t across)
{
    return static_cast<std::int64_t>(static_cast<double>(along * One) /
                                     static_cast<double>(across));
}

enum Direction { NoDirection = 0, Down = 1, Up = 2, Right = 4, Left = 8 };
constexpr int Vertical = Down | Up;
constexpr int Horizontal = Right | Left;

inline bool AxisAligned(std::int64_t step)
{
    return std::abs(step) < (1 << 14);
}

// One fill edge, from its upper end a to its lower end b, as the rows it crosses see it.
inline PolygonSpans::Edge EdgeOf(QPoint a, QPoint b, int height)
{
    PolygonSpans::Edge e;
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

// Both walks of one edge of a polygon on the surface. Its coordinates are below MaxSide, so
// every step's dividend fits in 32 bits. A steep edge steps by the fill's own slope.
inline void SetSide(PolygonSpans::Side &s, QPoint p, QPoint q)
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

} // namespace spans
