#include "matrica.h"

#include <bit>
#include <cmath>
#include <cstdint>

Matrica Matrica::Diagonal(double d)
{
    Matrica r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = d;
    r.m[3][3] = 1.0;
    return r;
}

Matrica Matrica::Translation(Tochka t)
{
    Matrica r = Diagonal(1.0);
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrica Matrica::Scaling(Tochka s)
{
    Matrica r = Diagonal(1.0);
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrica Matrica::RotationX(double radians)
{
    Matrica r = Diagonal(1.0);
    r.m[1][1] = std::cos(radians);
    r.m[1][2] = std::sin(radians);
    r.m[2][1] = -std::sin(radians);
    r.m[2][2] = std::cos(radians);
    return r;
}

Matrica Matrica::RotationY(double radians)
{
    Matrica r = Diagonal(1.0);
    r.m[0][0] = std::cos(radians);
    r.m[0][2] = std::sin(radians);
    r.m[2][0] = -std::sin(radians);
    r.m[2][2] = std::cos(radians);
    return r;
}

Matrica Matrica::RotationZ(double radians)
{
    Matrica r = Diagonal(1.0);
    r.m[0][0] = std::cos(radians);
    r.m[0][1] = std::sin(radians);
    r.m[1][0] = -std::sin(radians);
    r.m[1][1] = std::cos(radians);
    return r;
}

Matrica Matrica::MirrorY()
{
    Matrica r = Diagonal(1.0);
    r.m[1][1] = -1.0;
    return r;
}

// Formed in a local, so the caller may store the result over either operand.
Matrica Multiply(const Matrica &a, const Matrica &b)
{
    Matrica r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}

Tochka Apply(const Matrica &mat, Tochka p)
{
    const auto &m = mat.m;
    Tochka r{p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
             p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
             p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
    const double w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    // A weight of 0 is a point at infinity; keep the affine part rather than divide by zero.
    if (w != 1.0 && w != 0.0) {
        r.x /= w;
        r.y /= w;
        r.z /= w;
    }
    return r;
}

namespace {

bool PositiveZero(double v)
{
    return std::bit_cast<std::uint64_t>(v) == 0;
}

// A finite q and a finite x whose last row and column are (+0, +0, +0, 1), as every rotation,
// scaling and product of them the program builds has.
bool Turns(Tochka q, const Matrica &x)
{
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
        return false;
    for (const auto &row : x.m)
        for (const double v : row)
            if (!std::isfinite(v))
                return false;
    return PositiveZero(x.m[0][3]) && PositiveZero(x.m[1][3]) && PositiveZero(x.m[2][3]) &&
           PositiveZero(x.m[3][0]) && PositiveZero(x.m[3][1]) && PositiveZero(x.m[3][2]) &&
           x.m[3][3] == 1.0;
}

} // namespace

// For such q and x the two products reduce exactly to the sums below, as long as the first
// product's row 3 stays finite (a product that overflows goes through the plain way). In
// T(-q) x the rows 0-2 are x's rows plus zeros, ending on 0 * x[3][j] = +0, which turns a zero
// of either sign into +0 and leaves any other value alone: x[i][j] + 0.0. Row 3 is the sum of
// (-q) times x's rows plus 1 * x[3][j] = +0, again + 0.0. Times T(q), rows 0-2 are that
// product's rows plus zeros (no entry of which is -0 any longer), and row 3 adds q, the zeros in
// between changing nothing for the same reason. The weight column stays (+0, +0, +0, 1).
Matrica AboutPoint(Tochka q, const Matrica &x)
{
    const auto plain = [&] {
        return Multiply(Multiply(Matrica::Translation(Negate(q)), x), Matrica::Translation(q));
    };
    if (!Turns(q, x))
        return plain();
    double moved[3]; // row 3 of T(-q) x
    for (int j = 0; j < 3; ++j) {
        moved[j] = -q.x * x.m[0][j] + -q.y * x.m[1][j] + -q.z * x.m[2][j] + 0.0;
        if (!std::isfinite(moved[j]))
            return plain();
    }
    Matrica r;
    const double qs[3] = {q.x, q.y, q.z};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            r.m[i][j] = x.m[i][j] + 0.0;
        r.m[3][j] = moved[j] + qs[j];
    }
    r.m[3][3] = 1.0;
    return r;
}
