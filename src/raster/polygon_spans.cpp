#include "raster/polygon_spans.h"

#include "raster/coverage.h"
#include "raster/spans/pixel_sinks.h"
#include "raster/spans/render.h"

#include <QPoint>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// The filler's sections, one idea a file under raster/spans/: edges.h (fixed point and the
// edges' set-up), pixel_sinks.h (where the pixels go), fill.h (the odd-even fill's rows),
// outline.h (the one-pixel pen and its corner rules), render.h (a polygon put down whole).
// Here: which polygons the filler takes, and its entry points.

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

bool PolygonSpans::Draw(const PixelRows &surface, const QPoint *points, int count,
                        std::uint32_t pen, std::uint32_t brush)
{
    return Render(spans::AllPixels{surface}, points, count, pen, brush);
}

void PolygonSpans::DrawAccepted(const PixelRows &surface, Coverage &coverage, const QPoint *points,
                                int count, bool inside, std::uint32_t pen, std::uint32_t brush)
{
    RenderAccepted(spans::FreePixels{surface, coverage}, points, count, inside, pen, brush);
}

void PolygonSpans::Reserve(int corners)
{
    const std::size_t n = static_cast<std::size_t>(std::max(corners, 0));
    edges.reserve(n);
    active.reserve(n);
    crossings.reserve(n);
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
