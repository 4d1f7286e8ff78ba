#include "pictures/picture_fit.h"

#include "pictures/picture_file.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A length scaled by a ratio of two ints, rounded and kept from 1 to most: the ratio's parts
// are at most a few thousand, so the product is well inside a double's exact range.
int Scaled(int length, int numerator, int denominator, int most)
{
    const double scaled = std::round(static_cast<double>(length) * numerator / denominator);
    return static_cast<int>(std::clamp(scaled, 1.0, static_cast<double>(most)));
}

bool HasPixels(QSize size)
{
    return size.width() > 0 && size.height() > 0;
}

// Black in the wall's shape, holding the picture whole and centred.
QImage Letterboxed(const QImage &picture, QSize wall)
{
    const int pw = picture.width();
    const int ph = picture.height();
    // Wider than the wall: bars above and below; narrower: bars beside it.
    const bool wider = qint64{pw} * wall.height() >= qint64{ph} * wall.width();
    QSize canvas = wider ? QSize(pw, Scaled(pw, wall.height(), wall.width(), INT_MAX))
                         : QSize(Scaled(ph, wall.width(), wall.height(), INT_MAX), ph);
    canvas =
        canvas
            .scaled(canvas.boundedTo(QSize(HungPictureSide, HungPictureSide)), Qt::KeepAspectRatio)
            .expandedTo(QSize(1, 1));
    const QSize shown = picture.size().scaled(canvas, Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage boxed(canvas, QImage::Format_RGB32);
    boxed.fill(Qt::black);
    QPainter painter(&boxed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRect(QPoint((canvas.width() - shown.width()) / 2, (canvas.height() - shown.height()) / 2),
              shown),
        picture);
    return boxed;
}

} // namespace

std::optional<PictureFit> PictureFitNamed(const QString &name)
{
    if (name == QLatin1String("cover"))
        return PictureFit::Cover;
    if (name == QLatin1String("stretch"))
        return PictureFit::Stretch;
    if (name == QLatin1String("fit"))
        return PictureFit::Fit;
    return std::nullopt;
}

QRect CoverCrop(QSize picture, QSize wall)
{
    if (!HasPixels(picture) || !HasPixels(wall))
        return QRect(QPoint(0, 0), picture);
    const int pw = picture.width();
    const int ph = picture.height();
    if (qint64{pw} * wall.height() > qint64{ph} * wall.width()) { // wider: its sides go
        const int w = Scaled(ph, wall.width(), wall.height(), pw);
        return {(pw - w) / 2, 0, w, ph};
    }
    const int h = Scaled(pw, wall.height(), wall.width(), ph); // taller: top and bottom go
    return {0, (ph - h) / 2, pw, h};
}

QImage FittedPicture(const QImage &picture, PictureFit fit, QSize wall)
{
    if (!HasPixels(picture.size()) || !HasPixels(wall))
        return picture;
    switch (fit) {
    case PictureFit::Cover:
        if (const QRect crop = CoverCrop(picture.size(), wall); crop != picture.rect())
            return picture.copy(crop);
        return picture;
    case PictureFit::Fit:
        return Letterboxed(picture, wall);
    case PictureFit::Stretch:
        break;
    }
    return picture;
}
