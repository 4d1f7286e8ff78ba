#include "builders.h"
#include "geometry/matrica.h"

#include <cmath>

namespace {
// The figures' corners were laid out with pi to ten decimals; the turn offset uses the full value.
constexpr double FullTurn = 2 * 3.1415926535;
} // namespace

Tochka PolygonPoint(int radius, int i, int n, int offsetDeg)
{
    if (n < 1)
        return {static_cast<double>(radius), 0.0, 0.0}; // no polygon: keep its first corner
    double theta = (FullTurn / n) * (i % n);
    if (i > n - 1)
        theta += offsetDeg * Pi / 180;
    return {radius * std::cos(theta), radius * std::sin(theta), 0.0};
}

Tochka OffsetPoint(Tochka p1, Tochka p2, Tochka p3, int d)
{
    const Tochka m12 = (p1 + p2) * 0.5;
    const Tochka m23 = (p2 + p3) * 0.5;
    const Tochka q = (m12 + m23) * 0.5;
    const Tochka n = Cross(p2 - p1, p3 - p2);
    const double length = std::sqrt(Dot(n, n));
    if (!(length > 0.0) || !std::isfinite(length))
        return q; // collinear corners give no side to move toward
    const Tochka u{n.x / length, n.y / length, n.z / length};
    return q + u * d;
}
