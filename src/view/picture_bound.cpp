#include "view/picture_bound.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The source pixel nearest-neighbour sampling takes for the centre of pixel p, kept within int.
int Sampled(int p, int clientSide, int pictureSide)
{
    const double at = std::floor((p + 0.5) * pictureSide / clientSide);
    return static_cast<int>(std::clamp(at, double{INT_MIN}, double{INT_MAX}));
}

} // namespace

QSize PictureSize(QSize client)
{
    const int w = client.width();
    const int h = client.height();
    const double pixels = std::max(w, 0) * static_cast<double>(std::max(h, 0));
    if (w <= MaxPictureSide && h <= MaxPictureSide && pixels <= MaxPicturePixels)
        return client;
    const double bySide = MaxPictureSide / static_cast<double>(std::max(w, h));
    const double byPixels = pixels > 0 ? std::sqrt(MaxPicturePixels / pixels) : bySide;
    const double k = std::min(bySide, byPixels); // below 1, so every side shrinks within int
    const auto side = [k](int s) {
        return s <= 0 ? s : std::max(1, static_cast<int>(s * k + 0.5));
    };
    QSize picture(side(w), side(h));
    // Sides rounded to the nearest may leave the count a little over: trim the longer side.
    while (qint64{picture.width()} * picture.height() > MaxPicturePixels) {
        if (picture.width() >= picture.height())
            picture.rwidth() -= 1;
        else
            picture.rheight() -= 1;
    }
    return picture;
}

QRect BoundedChild(QSize foreign)
{
    const QSize child = foreign.boundedTo(QSize(MaxWindowSide, MaxWindowSide)).expandedTo({0, 0});
    return {QPoint((foreign.width() - child.width()) / 2, (foreign.height() - child.height()) / 2),
            child};
}

bool DrawnAtBound(QSize picture, QSize client)
{
    return picture != client && picture == PictureSize(client);
}

QPoint PicturePoint(QPoint point, QSize client, QSize picture)
{
    if (picture == client || client.width() <= 0 || client.height() <= 0)
        return point;
    return {Sampled(point.x(), client.width(), picture.width()),
            Sampled(point.y(), client.height(), picture.height())};
}
