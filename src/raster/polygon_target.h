#pragma once

#include "raster/colour.h"

#include <QPoint>

// Where filled and outlined polygons go: drawn on a surface, or held for it.
class PolygonTarget {
public:
    virtual void Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                         ColourRef brush) = 0;

protected:
    ~PolygonTarget() = default;
};
