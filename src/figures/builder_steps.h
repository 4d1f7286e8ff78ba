#pragma once

#include "body/grani.h"
#include "geometry/spisok.h"
#include "geometry/tochka.h"

#include <array>
#include <cstddef>

// The steps the builders share: adding points and faces from their tables, the final scaling.

inline void AddPoint(Spisok &view, Tochka p)
{
    view.Add(p.x, p.y, p.z);
}

// One face's vertex numbers, in the order given (the stored chain runs the other way).
template <std::size_t K> void AddFace(Grani &faces, const std::array<int, K> &numbers)
{
    for (const int number : numbers)
        faces.AddVertex(number);
}

// Every face of the table, each followed by NextFace: the cursor ends on the last face.
template <std::size_t K, std::size_t F>
void AddFaces(Grani &faces, const std::array<std::array<int, K>, F> &table)
{
    for (const std::array<int, K> &numbers : table) {
        AddFace(faces, numbers);
        faces.NextFace();
    }
}

// Replaces every slot, filled or not, by the slot scaled by s about the origin.
void ScaleView(Spisok &view, double s);

// The icosahedron's ring, vertices 1 to 10: pentagons at z = 50 and z = -50, the far one turned
// by 36 degrees, added alternately so that vertex k lies at 36 (k - 1) degrees.
void AddPentagonRing(Spisok &view);
