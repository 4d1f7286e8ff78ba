/*
 * Makes RGB32 bitmaps and draws polygons and block copies on them. A polygon goes straight to the
 * painter or, while the compositor is holding, into its first section until DrawHeldOver puts it
 * down.
 */
#include "platform/device_context.h"

#include <QFile>
#include <QString>

QImage CreateCompatibleBitmap(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return {};
    }
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (!bitmap.isNull()) { // null when the size is beyond what can be allocated
        bitmap.fill(Qt::black);
    }
    return bitmap;
}

QImage LoadBitmapResource(int id)
{
    QFile file(QStringLiteral(":/bitmaps/%1.bmp").arg(id));
    return file.open(QIODevice::ReadOnly) ? BitmapFromData(file.readAll()) : QImage();
}

QImage BitmapFromData(const QByteArray &data)
{
    const QImage loaded = QImage::fromData(data);
    if (loaded.isNull()) {
        return {};
    }
    return loaded.convertToFormat(QImage::Format_RGB32);
}

DeviceContext::DeviceContext(QImage &target) : painter(target) {}

DeviceContext::~DeviceContext() = default;

void DeviceContext::Polygon(const QPoint *points, int count, ColourRef pen, int penWidth,
                            ColourRef brush)
{
    if (!painter.Drawable() || points == nullptr || count < 1) {
        return;
    }
    // Called before the choice below, so that held polygons are seen too, with the pen width as
    // passed, not yet raised to 1.
    if (options.Observer) {
        options.Observer(points, count, pen, penWidth, brush);
    }
    if (compositor.Holding()) {
        compositor.Section(0).Polygon(points, count, pen, penWidth, brush);
        return;
    }
    const int width = penWidth < 1 ? 1 : penWidth; // 1 keeps the raster engine's thin-line path
    // Pixels written past the compositor make what it knows of the last frame stale, so it is told
    // before each direct draw, here and in both block copies.
    compositor.TargetChanged();
    painter.Polygon(points, count, pen, width, brush, options.Fill);
}

void DeviceContext::HoldPolygons(int sections, std::size_t polygons, std::size_t points)
{
    compositor.Hold(sections, polygons, points);
}

void DeviceContext::DrawHeldOver(const QImage &under, WorkCrew &crew)
{
    // Fill and order are read now, not as polygons are held: the last SetOptions before this call
    // rules the whole frame.
    compositor.DrawOver(under, crew, {options.Fill, options.Order});
}

void DeviceContext::BitBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy)
{
    compositor.TargetChanged();
    painter.BitBlt(x, y, w, h, src, sx, sy);
}

void DeviceContext::StretchBlt(int x, int y, int w, int h, const QImage &src, int sx, int sy,
                               int sw, int sh)
{
    compositor.TargetChanged();
    painter.StretchBlt(x, y, w, h, src, sx, sy, sw, sh);
}
