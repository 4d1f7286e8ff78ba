#pragma once

#include "raster/pixel_rows.h"

#include <QPoint>
#include <cstdint>
#include <vector>

// The simplest fill of a polygon that a frame can be measured against: the pixels whose centres
// lie inside (odd-even), each row a plain span between the edges' crossings stepped in 16.16
// fixed point from row to row, with no outline, no coverage and none of the painter's rules at
// edges and corners.
class FloorFill {
public:
    // Fills the polygon's rows on the surface with pixel.
    void Fill(const PixelRows &surface, const QPoint *points, int count, std::uint32_t pixel);

private:
    struct Edge {
        int Top = 0;           // first row whose centre it crosses
        int End = 0;           // the row after its last
        std::int64_t X = 0;    // where it crosses row Top's centre, less half a pixel, 16.16
        std::int64_t Step = 0; // per row
    };
    std::vector<Edge> edges;
    std::vector<Edge> active; // the edges a band of rows crosses
    std::vector<int> rowsAt;  // rows where an edge starts or ends
    std::vector<std::int64_t> crossings;
};
