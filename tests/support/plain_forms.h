#pragma once

// The model's per-tick operations written out plainly: every matrix built by Multiply, every
// vertex through Apply, every face walked through SelectFace, VertexOf and MeanZ. The fast forms
// in src/ are compared against these bit for bit.

#include "body/grani.h"
#include "body/telo.h"
#include "geometry/matrica.h"
#include "geometry/spisok.h"
#include "geometry/tochka.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace plain {

inline Matrica About(Tochka q, const Matrica &x)
{
    return Multiply(Multiply(Matrica::Translation(Negate(q)), x), Matrica::Translation(q));
}

inline void MoveBody(Telo &body, Tochka d, Tochka q, int depthSum)
{
    const double k = depthSum != 0 ? 1.0 - q.z / depthSum : 1.0;
    const int n = std::min(body.View->Capacity(), body.Model->Capacity());
    for (int i = 0; i < n; ++i) {
        body.View->Get(i) = body.Model->Get(i);
        body.View->Get(i) = Apply(About(q, Matrica::Scaling({k, k, k})), body.View->Get(i));
        body.View->Get(i) = Apply(Matrica::Translation(d * k), body.View->Get(i));
        body.Model->Get(i) = Apply(Matrica::Translation(d * k), body.Model->Get(i));
    }
}

inline void RotateBody(Telo &body, Tochka q, Tochka spin)
{
    const Matrica turn = About(q, Multiply(Multiply(Matrica::RotationX(Radians(spin.x)),
                                                    Matrica::RotationY(Radians(spin.y))),
                                           Matrica::RotationZ(Radians(spin.z))));
    const int n = std::min(body.View->Capacity(), body.Model->Capacity());
    for (int i = 0; i < n; ++i) {
        body.View->Get(i) = Apply(turn, body.View->Get(i));
        body.Model->Get(i) = Apply(turn, body.Model->Get(i));
    }
}

inline void ComputeNormals(Grani &faces, const Spisok &view)
{
    for (int i = 0; i < faces.FaceCount; ++i) {
        faces.SelectFace(i);
        const Tochka p0 = view.Get(faces.VertexOf(0));
        const Tochka p1 = view.Get(faces.VertexOf(1));
        const Tochka p2 = view.Get(faces.VertexOf(2));
        const Tochka n = Cross(p1 - p0, p2 - p1);
        const double length = std::sqrt(Dot(n, n));
        faces.Faces[static_cast<std::size_t>(i)].Normal =
            (length > 0.0 && std::isfinite(length))
                ? Tochka{n.x / length, n.y / length, n.z / length}
                : Tochka{};
    }
}

// Bubble passes that take both means afresh at every comparison; afterwards every face's mean
// has been taken, as the real sort takes each at least once, which leaves each cursor on its
// last link.
inline void SortForPainting(Grani &faces, const Spisok &view)
{
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = 1; i < faces.FaceCount; ++i) {
            auto &a = faces.Order[static_cast<std::size_t>(i - 1)];
            auto &b = faces.Order[static_cast<std::size_t>(i)];
            if (faces.MeanZ(a, view) < faces.MeanZ(b, view)) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
    for (int i = 0; i < faces.FaceCount; ++i)
        faces.MeanZ(i, view);
}

} // namespace plain
