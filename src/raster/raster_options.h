#pragma once

// How Polygon puts its pixels down. Both give the same pixels: Spans writes them directly and
// hands QPainter only what PolygonSpans leaves to it (a pen wider than one pixel, corners very
// far off, other formats); Painter draws every polygon with QPainter.
enum class PolygonFill { Spans, Painter };

// The order a frame's held polygons go down in; both give the same pixels. Chosen takes
// NearestFirst when the polygons' boxes cover the picture several times over.
enum class HeldOrder { Chosen, AsDrawn, NearestFirst };

// The ways of putting polygons down that give the same pixels: the program keeps the defaults,
// and tests and benchmarks set the others to compare and measure them.
struct RasterOptions {
    PolygonFill Fill = PolygonFill::Spans;
    HeldOrder Order = HeldOrder::Chosen;
};
