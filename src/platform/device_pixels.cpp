#include "platform/device_pixels.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// qRound's rounding (halves away from 0) for any double: NaN gives 0, the rest is kept within
// [lo, hi] first, both of them ints.
int Rounded(double v, double lo, double hi)
{
    if (std::isnan(v))
        return 0;
    const double kept = std::clamp(v, lo, hi);
    return static_cast<int>(kept + std::copysign(0.5, kept));
}

} // namespace

qreal UsableRatio(qreal ratio)
{
    return std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0;
}

QSize DeviceSize(QSize logical, qreal ratio)
{
    const qreal r = UsableRatio(ratio);
    return {Rounded(logical.width() * r, 0.0, QWIDGETSIZE_MAX),
            Rounded(logical.height() * r, 0.0, QWIDGETSIZE_MAX)};
}

QPoint DevicePoint(QPointF logical, qreal ratio)
{
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    const qreal r = UsableRatio(ratio);
    return {Rounded(logical.x() * r, lo, hi), Rounded(logical.y() * r, lo, hi)};
}
