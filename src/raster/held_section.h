#pragma once

#include "raster/colour.h"
#include "raster/polygon_spans.h"
#include "raster/polygon_target.h"

#include <QPoint>
#include <cstddef>
#include <vector>

// A polygon held for a frame, its corners kept in its section's points.
struct HeldPolygon {
    std::size_t First = 0;
    int Count = 0;
    ColourRef Pen = 0;
    int Width = 1;
    ColourRef Brush = 0;
    int Left = 0; // the corners' box
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Spans = true;   // the span filler's, not the painter's
    bool Inside = false; // wholly on the surface (for the span filler's)
};

// Polygons held one after another whose boxes touch (a body's faces, mostly), with the box
// around them all: where nearer polygons have taken that box, none of them is looked at.
struct HeldGroup {
    std::size_t First = 0; // the polygons First..End-1
    std::size_t End = 0;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Spans = true; // every polygon the span filler's
};

// The polygons of one section of a frame, in the order held. Each polygon is sorted out as it
// is held (whose it is, how much its box covers, which group it joins), so that sections filled
// side by side leave the put-down little to go through alone.
struct HeldSection final : PolygonTarget {
    void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                 ColourRef brush) override;
    // Empty, for polygons on that surface.
    void Clear(const PixelRows &surface);

    std::vector<HeldGroup> Groups;
    std::vector<HeldPolygon> Polygons;
    std::vector<QPoint> Points;
    PixelRows Surface;
    double Boxes = 0.0;    // the polygons' boxes' areas, summed
    bool Painters = false; // whether any polygon is the painter's

private:
    void Group(const HeldPolygon &p);
};
