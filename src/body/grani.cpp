#include "grani.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

Grani::Grani(int faceCount)
    : FaceCount(std::clamp(faceCount, 0, MaxFaces)), Order(static_cast<std::size_t>(FaceCount)),
      Faces(static_cast<std::size_t>(FaceCount))
{
    for (int i = 0; i < FaceCount; ++i)
        Order[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i);
}

Grani &Grani::AddVertex(int number)
{
    if (Current < 0 || Current >= FaceCount)
        return *this;
    Gran &face = Faces[static_cast<std::size_t>(Current)];
    face.Numbers.push_back(number);
    face.Cursor = 0; // the new link heads the chain
    face.VertexCount = static_cast<int>(face.Numbers.size());
    face.Visible = 1;
    face.Normal = {};
    return *this;
}

void Grani::NextFace()
{
    if (Current < FaceCount - 1)
        ++Current;
}

int Grani::SelectFace(int i)
{
    if (i < 0 || i >= FaceCount)
        return -1;
    Current = i;
    return 1;
}

int Grani::SelectByOrder(int pos)
{
    if (pos < 0 || pos >= FaceCount)
        return -1;
    Current = Order[static_cast<std::size_t>(pos)];
    return 1;
}

int Grani::VertexOf(int k)
{
    if (Current < 0 || Current >= FaceCount)
        return 0;
    Gran &face = Faces[static_cast<std::size_t>(Current)];
    if (k < 0 || k >= face.VertexCount)
        return 0;
    face.Cursor = k;
    return face.Numbers[static_cast<std::size_t>(face.VertexCount - 1 - k)] - 1;
}

double Grani::MeanZ(int face, const Spisok &view)
{
    if (face < 0 || face >= FaceCount)
        return 0.0;
    Gran &f = Faces[static_cast<std::size_t>(face)];
    if (f.VertexCount == 0)
        return 0.0;
    double sum = 0.0;
    for (int k = 0; k < f.VertexCount; ++k) // chain order: the number added last first
        sum += view.Get(f.Numbers[static_cast<std::size_t>(f.VertexCount - 1 - k)] - 1).z;
    f.Cursor = f.VertexCount - 1;
    return sum / f.VertexCount;
}

namespace {

// The slot of chain position k of a face, as VertexOf gives it (0 past the chain's end).
int SlotOf(const Gran &face, int k)
{
    return k < face.VertexCount
               ? face.Numbers[static_cast<std::size_t>(face.VertexCount - 1 - k)] - 1
               : 0;
}

} // namespace

// Walks the faces as SelectFace and VertexOf(0..2) would, leaving the same current face and
// cursors, without their checks on every call. The cross products are taken first and divided
// by their lengths in a loop of their own, which the compiler can run on two faces at a time;
// each face's arithmetic is the same.
void Grani::ComputeNormals(const Spisok &view)
{
    const std::size_t count = Faces.size();
    std::array<double, MaxFaces> nx; // only the first count entries are written and read
    std::array<double, MaxFaces> ny;
    std::array<double, MaxFaces> nz;
    std::array<double, MaxFaces> length;
    for (std::size_t i = 0; i < count; ++i) {
        Gran &face = Faces[i];
        const Tochka p0 = view.Get(SlotOf(face, 0));
        const Tochka p1 = view.Get(SlotOf(face, 1));
        const Tochka p2 = view.Get(SlotOf(face, 2));
        const Tochka n = Cross(p1 - p0, p2 - p1);
        nx[i] = n.x;
        ny[i] = n.y;
        nz[i] = n.z;
        length[i] = std::sqrt(Dot(n, n));
        if (face.VertexCount > 0)
            face.Cursor = std::min(face.VertexCount, 3) - 1;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Degenerate (or overflowing) corners get no direction instead of a NaN normal; NaN and
        // infinite lengths fail one of the two comparisons.
        const bool usable = length[i] > 0.0 && length[i] <= std::numeric_limits<double>::max();
        nx[i] = usable ? nx[i] / length[i] : 0.0;
        ny[i] = usable ? ny[i] / length[i] : 0.0;
        nz[i] = usable ? nz[i] / length[i] : 0.0;
    }
    for (std::size_t i = 0; i < count; ++i)
        Faces[i].Normal = {nx[i], ny[i], nz[i]};
    if (FaceCount > 0)
        Current = FaceCount - 1;
}

void Grani::ComputeVisibility()
{
    for (Gran &face : Faces)
        face.Visible = face.Normal.z > 0.0 ? 1 : 0; // Normal . (0, 0, 1)
}

// Bubble passes from the previous order: bodies move little between ticks, so one or two passes
// usually suffice, and equal depths keep their relative order. The mean depths are MeanZ's: the
// chain summed from 0 in chain order, then divided, each face's cursor left on its last link.
void Grani::SortForPainting(const Spisok &view)
{
    const std::size_t count = Faces.size();
    std::array<double, MaxFaces> depth; // only the first count entries are written and read
    std::array<double, MaxFaces> links;
    for (std::size_t i = 0; i < count; ++i) {
        Gran &face = Faces[i];
        const int n = face.VertexCount;
        double sum = 0.0;
        for (int k = n - 1; k >= 0; --k)
            sum += view.Get(face.Numbers[static_cast<std::size_t>(k)] - 1).z;
        depth[i] = sum;
        links[i] = n;
        if (n > 0)
            face.Cursor = n - 1;
    }
    for (std::size_t i = 0; i < count; ++i)
        depth[i] = links[i] > 0.0 ? depth[i] / links[i] : 0.0; // a face without links counts 0

    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (std::size_t i = 1; i < count; ++i) {
            std::int8_t &a = Order[i - 1];
            std::int8_t &b = Order[i];
            if (depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)]) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
}
