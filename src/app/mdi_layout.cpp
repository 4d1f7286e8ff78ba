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
