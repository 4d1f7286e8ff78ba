#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Geometry of the MDI commands, in the client area's coordinates.

// count full-height columns side by side across area, left to right; the last one also takes
// the pixels that the division leaves over. None for a count of 0 or less.
std::vector<QRect> ColumnRects(const QRect &area, int count);

// Top-left corners for minimised windows of the given sizes: lined up left to right along the
// bottom of area, a full row continued in a new row above it.
std::vector<QPoint> IconPositions(const QRect &area, const std::vector<QSize> &sizes);

// The top of the rows that IconPositions fills with these sizes; area's bottom + 1 for none.
int IconRowsTop(const QRect &area, const std::vector<QSize> &sizes);
