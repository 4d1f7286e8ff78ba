#pragma once

// [SECTION] Render: a polygon the filler has accepted, its fill and outline put down into a
// pixel sink in the sink's order, each edge set up once for both where the polygon lies wholly
// on the surface.

#include "raster/pixel_rows.h"
#include "raster/polygon_spans.h"
#include "raster/spans/edges.h"
#include "raster/spans/fill.h"
#include "raster/spans/outline.h"

#include <QPoint>
#include <cstddef>
#include <cstdint>

template <class Pixels>
bool PolygonSpans::Render(const Pixels &pixels, const QPoint *points, int count, std::uint32_t pen,
                          std::uint32_t brush)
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
                                  bool inside, std::uint32_t pen, std::uint32_t brush)
{
    const PixelRows &surface = pixels.Surface;
    if (inside && count <= MaxSides) {
        DrawOnSurface(pixels, points, count, pen, brush);
        return;
    }
    const auto fill = [&] {
        const auto edgeOf = [&surface](int, QPoint a, QPoint b) {
            return spans::EdgeOf(a, b, surface.Height);
        };
        if (!spans::FillTwoSided(pixels, points, count, brush, edgeOf))
            Fill(pixels, points, count, brush);
    };
    if constexpr (!Pixels::OutlineFirst)
        fill();
    spans::Outline outline(pixels, pen, !inside);
    // A polygon given closed (last corner on the first) arrives along its last real edge.
    const bool repeatsFirst = count > 2 && points[0] == points[count - 1];
    outline.Arrive(points[repeatsFirst ? count - 2 : count - 1], points[0]);
    for (int i = 1; i < count; ++i)
        outline.Edge(points[i - 1], points[i]);
    outline.Edge(points[count - 1], points[0]);
    if constexpr (Pixels::OutlineFirst)
        fill();
}

// A polygon wholly on the surface with at most MaxSides corners: each edge is set up once for
// both the fill and the outline.
template <class Pixels>
inline void PolygonSpans::DrawOnSurface(const Pixels &pixels, const QPoint *points, int count,
                                        std::uint32_t pen, std::uint32_t brush)
{
    for (int i = 0; i < count; ++i)
        spans::SetSide(sides[static_cast<std::size_t>(i)], points[i],
                       points[i + 1 < count ? i + 1 : 0]);
    const auto fill = [&] {
        const auto edgeOf = [this](int i, QPoint, QPoint) {
            return sides[static_cast<std::size_t>(i)].Fill;
        };
        if (!spans::FillTwoSided(pixels, points, count, brush, edgeOf))
            Fill(pixels, points, count, brush);
    };
    if constexpr (!Pixels::OutlineFirst)
        fill();
    spans::SurfaceOutline outline(pixels, pen);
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
    if constexpr (Pixels::OutlineFirst)
        fill();
}
