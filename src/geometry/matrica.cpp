#include "matrica.h"

#include <cmath>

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
