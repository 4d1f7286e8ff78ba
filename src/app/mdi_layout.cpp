#include "app/mdi_layout.h"

#include <algorithm>

namespace {

bool Fits(const QRect &area, const QSize &size, const QPoint &topLeft)
{
    return area.contains(QRect(topLeft, size));
}

// x - y of a place, counted from area's top left: a cascade's run keeps it.
int DiagonalOf(const QRect &area, const QPoint &place)
{
    return (place.x() - area.left()) - (place.y() - area.top());
}

// Where a diagonal meets the top edge, or the left edge for one below the top left corner.
QPoint RunStartOn(const QRect &area, int diagonal)
{
    return area.topLeft() + (diagonal >= 0 ? QPoint(diagonal, 0) : QPoint(0, -diagonal));
}

} // namespace

std::vector<QRect> ColumnRects(const QRect &area, int count)
{
    std::vector<QRect> columns;
    if (count <= 0)
        return columns;
    const int width = area.width() / count;
    for (int i = 0; i < count; ++i) {
        const int left = area.left() + i * width;
        const int right = i + 1 == count ? area.right() : left + width - 1;
        columns.emplace_back(QPoint(left, area.top()), QPoint(right, area.bottom()));
    }
    return columns;
}

std::vector<QRect> CascadeRects(const QRect &area, int count, int titleBarHeight)
{
    std::vector<QRect> windows;
    if (count <= 0)
        return windows;
    // Each step takes a title bar off the width and the height; a window gives up at most half.
    const int spare = std::max(std::min(area.width() / 2, area.height() / 2), 0);
    const int steps = titleBarHeight > 0 ? spare / titleBarHeight : 0;
    const int run = std::min(count, steps + 1);
    const int shift = (run - 1) * titleBarHeight; // at most spare
    const QSize size(area.width() - shift, area.height() - shift);
    windows.reserve(static_cast<std::size_t>(count));
    QPoint place = area.topLeft();
    for (int i = 0; i < count; ++i) {
        windows.emplace_back(place, size);
        const QPoint stepped = place + QPoint(titleBarHeight, titleBarHeight);
        place = titleBarHeight > 0 && Fits(area, size, stepped)
                    ? stepped
                    : CascadeRunStart(area, size, DiagonalOf(area, place), titleBarHeight);
    }
    return windows;
}

QPoint NextCascadePosition(const QRect &area, const QSize &size, const QPoint &previous,
                           int titleBarHeight)
{
    if (!area.contains(previous))
        return area.topLeft();
    const QPoint stepped = previous + QPoint(titleBarHeight, titleBarHeight);
    return Fits(area, size, stepped)
               ? stepped
               : CascadeRunStart(area, size, DiagonalOf(area, previous), titleBarHeight);
}

// The original starts every run at the top left again, so that from the second run on each
// window lies exactly on one of the first run and hides it: with many rooms open the user
// could not see that they are there.
QPoint CascadeRunStart(const QRect &area, const QSize &size, int diagonal, int titleBarHeight)
{
    if (titleBarHeight <= 0)
        return area.topLeft();
    // A third of a title bar shows the edge of the room below and leaves room for many runs.
    const int shift = std::max(titleBarHeight / 3, 1);
    if (diagonal >= 0) {
        const QPoint right = RunStartOn(area, diagonal + shift);
        if (Fits(area, size, right))
            return right;
    }
    const QPoint down = RunStartOn(area, std::min(diagonal, 0) - shift);
    return Fits(area, size, down) ? down : area.topLeft();
}

std::vector<QPoint> IconPositions(const QRect &area, const std::vector<QSize> &sizes)
{
    std::vector<QPoint> positions;
    int x = area.left();
    int rowBottom = area.bottom();
    int rowHeight = 0;
    for (const QSize &size : sizes) {
        // A new row starts when this icon would cross the right edge, unless the row is empty:
        // an icon wider than the area still gets a place.
        if (x != area.left() && x + size.width() - 1 > area.right()) {
            x = area.left();
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        positions.emplace_back(x, rowBottom - size.height() + 1);
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
    return positions;
}

int IconRowsTop(const QRect &area, const std::vector<QSize> &sizes)
{
    int top = area.bottom() + 1;
    const std::vector<QPoint> positions = IconPositions(area, sizes);
    for (const QPoint &p : positions)
        top = std::min(top, p.y());
    return top;
}
