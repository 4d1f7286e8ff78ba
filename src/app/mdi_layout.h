#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Geometry of the MDI commands, in the client area's coordinates.

// count full-height columns side by side across area, left to right; the last one also takes
// the pixels that the division leaves over. None for a count of 0 or less.
std::vector<QRect> ColumnRects(const QRect &area, int count);

// count windows of one size for a cascade: the first at area's top left, each one title bar
// right and down from the one before, the last of a run touching area's bottom right corner.
// A window keeps at least half the area in each direction; where more steps would leave it
// smaller, the next window starts a new run (CascadeRunStart). None for a count of 0 or less;
// a title bar of no height puts every window on the whole area.
std::vector<QRect> CascadeRects(const QRect &area, int count, int titleBarHeight);

// Where a new window of size opens after the window at previous: one title bar right and down
// from it, or where the window would not lie wholly inside area, at the start of a new run
// (CascadeRunStart); area's top left when previous is outside the area.
QPoint NextCascadePosition(const QRect &area, const QSize &size, const QPoint &previous,
                           int titleBarHeight);

// Top-left corners for minimised windows of the given sizes: lined up left to right along the
// bottom of area, a full row continued in a new row above it.
// The start of the cascade's run after the one whose windows lie at (x, y) with x - y = diagonal,
// in area's coordinates relative to its top left: a third of a title bar further right along the
// top edge, then, once that leaves no room, further down along the left edge, then the top left
// again. Each run lies on a diagonal of its own, so that no two windows of a cascade lie on
// each other until every run that fits has been used.
QPoint CascadeRunStart(const QRect &area, const QSize &size, int diagonal, int titleBarHeight);

std::vector<QPoint> IconPositions(const QRect &area, const std::vector<QSize> &sizes);

// The top of the rows that IconPositions fills with these sizes; area's bottom + 1 for none.
int IconRowsTop(const QRect &area, const std::vector<QSize> &sizes);
