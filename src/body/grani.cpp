#include "grani.h"

#include <algorithm>
#include <array>
#include <cmath>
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

void Grani::ComputeNormals(const Spisok &view)
{
    for (int i = 0; i < FaceCount; ++i) {
        SelectFace(i);
        const Tochka p0 = view.Get(VertexOf(0));
        const Tochka p1 = view.Get(VertexOf(1));
        const Tochka p2 = view.Get(VertexOf(2));
        const Tochka n = Cross(p1 - p0, p2 - p1);
        const double length = std::sqrt(Dot(n, n));
        // Degenerate (or overflowing) corners get no direction instead of a NaN normal.
        Faces[static_cast<std::size_t>(i)].Normal =
            (length > 0.0 && std::isfinite(length))
                ? Tochka{n.x / length, n.y / length, n.z / length}
                : Tochka{};
    }
}

void Grani::ComputeVisibility()
{
    for (Gran &face : Faces)
        face.Visible = face.Normal.z > 0.0 ? 1 : 0; // Normal . (0, 0, 1)
}

// Bubble passes from the previous order: bodies move little between ticks, so one or two passes
// usually suffice, and equal depths keep their relative order.
void Grani::SortForPainting(const Spisok &view)
{
    std::array<double, MaxFaces> depth{};
    for (int i = 0; i < FaceCount; ++i)
        depth[static_cast<std::size_t>(i)] = MeanZ(i, view);

    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int i = 1; i < FaceCount; ++i) {
            std::int8_t &a = Order[static_cast<std::size_t>(i - 1)];
            std::int8_t &b = Order[static_cast<std::size_t>(i)];
            if (depth[static_cast<std::size_t>(a)] < depth[static_cast<std::size_t>(b)]) {
                std::swap(a, b);
                exchanged = true;
            }
        }
    }
}
