#include "app/mdi_layout.h"

#include <algorithm>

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
    for (int i = 0; i < count; ++i) {
        const int offset = i % run * titleBarHeight;
        windows.emplace_back(area.topLeft() + QPoint(offset, offset), size);
    }
    return windows;
}

QPoint NextCascadePosition(const QRect &area, const QSize &size, const QPoint &previous,
                           int titleBarHeight)
{
    const QRect next(previous + QPoint(titleBarHeight, titleBarHeight), size);
    return area.contains(next) ? next.topLeft() : area.topLeft();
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
