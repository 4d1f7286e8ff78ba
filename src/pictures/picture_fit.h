#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// How a user's picture takes the back wall when their shapes differ.
enum class PictureFit {
    Cover,   // scaled to cover the wall, cropped around its centre
    Stretch, // stretched over the wall whole, its shape lost
    Fit,     // shown whole on black, as large as the wall lets it be
};

// The fit a command line names: cover, stretch or fit.
std::optional<PictureFit> PictureFitNamed(const QString &name);
inline constexpr const char *PictureFitNames = "cover, stretch or fit";

// The part of a picture of that size that covers a wall of that shape: its centre, as wide or
// as tall as the picture. The whole picture when either has no pixels.
QRect CoverCrop(QSize picture, QSize wall);

// The picture as a wall of that size shows it, to be stretched over the wall whole: the crop
// that covers it, the picture itself, or the picture centred on black in the wall's shape (at
// most HungPictureSide a side). The floor's reflection is derived from this, as it is seen.
QImage FittedPicture(const QImage &picture, PictureFit fit, QSize wall);
