/*
 * Sorts out each polygon as it is held: finds its corners' box, asks whether the span filler takes
 * it, and joins it to a group. Clear must come first, since polygons are judged against the
 * surface it sets. Polygons refer to their corners, and groups to their polygons, by index.
 */
#include "raster/held_section.h"

#include <algorithm>

void HeldSection::Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                          ColourRef brush)
{
    if (points == nullptr || count < 1)
        return;
    const int width = penWidth < 1 ? 1 : penWidth;
    HeldPolygon p{Points.size(), count, pen, width, brush};
    p.Left = p.Right = points[0].x();
    p.Top = p.Bottom = points[0].y();
    for (int i = 1; i < count; ++i) {
        p.Left = std::min(p.Left, points[i].x());
        p.Right = std::max(p.Right, points[i].x());
        p.Top = std::min(p.Top, points[i].y());
        p.Bottom = std::max(p.Bottom, points[i].y());
    }
    // A wider pen skips the test, so Inside stays false.
    p.Spans = width == 1 && PolygonSpans::Accepts(Surface, points, count, p.Left, p.Top, p.Right,
                                                  p.Bottom, p.Inside);
    Painters = Painters || !p.Spans;
    // Boxes include both ends, so a single point counts 1; doubles keep the differences from
    // overflowing int.
    Boxes += (static_cast<double>(p.Right) - p.Left + 1.0) *
             (static_cast<double>(p.Bottom) - p.Top + 1.0);
    // Before the push_back, as Group takes Polygons.size() for this polygon's own index.
    Group(p);
    Polygons.push_back(p);
    Points.insert(Points.end(), points, points + count);
}

void HeldSection::Group(const HeldPolygon &p)
{
    // Boxes that do not touch start a group of their own, as do polygons past a group's most.
    constexpr std::size_t MostInGroup = 64;
    // Where a group's Right is 10, a Left of 12 still touches and 13 does not.
    constexpr int Touch = 2;
    if (!Groups.empty()) {
        HeldGroup &g = Groups.back();
        if (g.End - g.First < MostInGroup && p.Left <= g.Right + Touch &&
            p.Right >= g.Left - Touch && p.Top <= g.Bottom + Touch && p.Bottom >= g.Top - Touch) {
            g.End = Polygons.size() + 1;
            g.Left = std::min(g.Left, p.Left);
            g.Top = std::min(g.Top, p.Top);
            g.Right = std::max(g.Right, p.Right);
            g.Bottom = std::max(g.Bottom, p.Bottom);
            g.Spans = g.Spans && p.Spans;
            return;
        }
    }
    Groups.push_back(
        {Polygons.size(), Polygons.size() + 1, p.Left, p.Top, p.Right, p.Bottom, p.Spans});
}

void HeldSection::Clear(const PixelRows &surface)
{
    // The vectors keep their capacity for the next frame.
    Groups.clear();
    Polygons.clear();
    Points.clear();
    Surface = surface;
    Boxes = 0.0;
    Painters = false;
}
