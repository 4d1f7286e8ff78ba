#include "pictures/floor_picture.h"

namespace {

// Brightness left in the reflection next to the wall and at the band's far edge.
constexpr double NearLight = 0.5;
constexpr double FarLight = 0.22;

int Channel(int a, int b, double light)
{
    return static_cast<int>((a + b) / 2.0 * light); // a, b <= 255 and light < 1: in range
}

} // namespace

QImage FloorPicture(const QImage &wall)
{
    const QImage source = wall.convertToFormat(QImage::Format_RGB32);
    const int height = source.height() / 2;
    QImage floor(source.width(), height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Row y mirrors the two wall rows the same distance above the wall's bottom edge.
        const int a = source.height() - 1 - 2 * y;
        const auto *p = reinterpret_cast<const QRgb *>(source.constScanLine(a));
        const auto *q = reinterpret_cast<const QRgb *>(source.constScanLine(a - 1));
        auto *out = reinterpret_cast<QRgb *>(floor.scanLine(y));
        const double t = height > 1 ? static_cast<double>(y) / (height - 1) : 0.0;
        const double light = NearLight + (FarLight - NearLight) * t;
        for (int x = 0; x < source.width(); ++x)
            out[x] = qRgb(Channel(qRed(p[x]), qRed(q[x]), light),
                          Channel(qGreen(p[x]), qGreen(q[x]), light),
                          Channel(qBlue(p[x]), qBlue(q[x]), light));
    }
    return floor;
}
