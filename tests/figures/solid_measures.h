#pragma once

// Measures of a built body, read through its faces as a reader of Grani sees them.

#include "body/grani.h"
#include "body/telo.h"
#include "geometry/spisok.h"
#include "geometry/tochka.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace solids {

// A face's 0-based slots in the order the builder added them: the chain read backwards.
inline std::vector<int> AddedOrder(Grani &faces, int face)
{
    faces.SelectFace(face);
    const int count = faces.Faces[static_cast<std::size_t>(face)].VertexCount;
    std::vector<int> slots(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        slots[static_cast<std::size_t>(count - 1 - k)] = faces.VertexOf(k);
    return slots;
}

inline std::vector<std::vector<int>> AllFaces(Grani &faces)
{
    std::vector<std::vector<int>> all;
    for (int f = 0; f < faces.FaceCount; ++f)
        all.push_back(AddedOrder(faces, f));
    return all;
}

inline double Length(Tochka p)
{
    return std::sqrt(Dot(p, p));
}

// Divergence theorem over the faces as added: positive when they wind counter-clockwise seen
// from outside. Fanning each face from its first vertex is exact for non-convex faces too.
inline double EnclosedVolume(const Spisok &view, const std::vector<std::vector<int>> &faces)
{
    double sixfold = 0;
    for (const std::vector<int> &face : faces) {
        const Tochka p0 = view.Get(face[0]);
        for (std::size_t i = 1; i + 1 < face.size(); ++i)
            sixfold += Dot(p0, Cross(view.Get(face[i]), view.Get(face[i + 1])));
    }
    return sixfold / 6;
}

// Generalized winding number of the surface around p: about 1 inside, about 0 outside, for
// convex and non-convex bodies alike (summed signed solid angles of the fanned faces).
inline double WindingNumber(const Spisok &view, const std::vector<std::vector<int>> &faces,
                            Tochka p)
{
    double solidAngle = 0;
    for (const std::vector<int> &face : faces) {
        const Tochka a = view.Get(face[0]) - p;
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            const Tochka b = view.Get(face[i]) - p;
            const Tochka c = view.Get(face[i + 1]) - p;
            const double la = Length(a), lb = Length(b), lc = Length(c);
            const double numerator = Dot(a, Cross(b, c));
            const double denominator =
                la * lb * lc + Dot(a, b) * lc + Dot(a, c) * lb + Dot(b, c) * la;
            solidAngle += 2 * std::atan2(numerator, denominator);
        }
    }
    return solidAngle / (4 * std::numbers::pi);
}

inline Tochka Centroid(const Spisok &view, const std::vector<int> &face)
{
    Tochka sum;
    for (const int slot : face)
        sum = sum + view.Get(slot);
    return sum * (1.0 / static_cast<double>(face.size()));
}

} // namespace solids
