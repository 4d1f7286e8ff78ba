#pragma once

// Pictures and polygons for the tests of a frame's held polygons.

#include "raster/colour.h"
#include "raster/polygon_target.h"

#include <QImage>
#include <QPoint>
#include <climits>
#include <random>
#include <utility>
#include <vector>

inline QImage RandomImage(int w, int h, unsigned seed)
{
    std::minstd_rand random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.setPixel(x, y, 0xff000000U | (static_cast<QRgb>(random()) & 0xffffffU));
        }
    }
    return image;
}

// Overlapping polygons of every kind a frame meets: on the picture, partly off it, with a
// corner next to its border or far beyond it (the painter's), with wider pens (the painter's),
// pens apart from brushes.
struct OverlappingPolygon {
    std::vector<QPoint> Corners;
    ColourRef Pen;
    int Width;
    ColourRef Brush;
};

inline std::vector<OverlappingPolygon> Overlapping(int count, int w, int h, unsigned seed)
{
    std::minstd_rand random(seed);
    const auto uniform = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    std::vector<OverlappingPolygon> polygons;
    for (int i = 0; i < count; ++i) {
        const QPoint centre(uniform(-10, w + 10), uniform(-10, h + 10));
        OverlappingPolygon p;
        for (int k = uniform(3, 7); k > 0; --k)
            p.Corners.push_back(centre + QPoint(uniform(-25, 25), uniform(-25, 25)));
        if (uniform(0, 9) == 0)
            p.Corners.push_back({0, uniform(0, h)}); // next to the border
        if (uniform(0, 19) == 0)
            p.Corners.push_back({INT_MIN / 2, uniform(0, h)}); // far off
        p.Pen = PackColour(uniform(0, 255), uniform(0, 255), 7);
        p.Brush = uniform(0, 3) == 0 ? PackColour(9, uniform(0, 255), 200) : p.Pen;
        p.Width = uniform(0, 9) == 0 ? 3 : 1;
        polygons.push_back(std::move(p));
    }
    return polygons;
}

inline void DrawAll(PolygonTarget &target, const std::vector<OverlappingPolygon> &polygons)
{
    for (const OverlappingPolygon &p : polygons)
        target.Polygon(p.Corners.data(), static_cast<int>(p.Corners.size()), p.Pen, p.Width,
                       p.Brush);
}
