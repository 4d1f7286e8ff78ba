#pragma once

#include "tochka.h"

#include <numbers>

// 4x4 homogeneous transform applied to row vectors [x y z 1]: translation in row 3,
// and in Multiply(a, b) the matrix a acts first.
struct Matrica {
    double m[4][4] = {};

    static Matrica Diagonal(double d);
    static Matrica Translation(Tochka t);
    static Matrica Scaling(Tochka s);
    static Matrica RotationX(double radians);
    static Matrica RotationY(double radians);
    static Matrica RotationZ(double radians);
    static Matrica MirrorY();
};

constexpr double Pi = std::numbers::pi;
constexpr double OneOver180 = 0.005555555555555556;

// Degrees as the program holds them, converted the one way it always does: degrees * pi * (1/180).
constexpr double Radians(double degrees)
{
    return degrees * Pi * OneOver180;
}

Matrica Multiply(const Matrica &a, const Matrica &b);
Tochka Apply(const Matrica &mat, Tochka p);

// x acting about the point q: Multiply(Multiply(Translation(Negate(q)), x), Translation(q)),
// the same bits, with the zeros and ones of the two translations skipped where that is exact.
Matrica AboutPoint(Tochka q, const Matrica &x);
