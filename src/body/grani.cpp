#include "grani.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The 0-based slot of a vertex number. The lowest int has no number below it; it stays below 0,
// which Get clamps the same way.
int SlotOfNumber(int number)
{
    return number > std::numeric_limits<int>::min() ? number - 1 : number;
}

} // namespace

Grani::Grani(int faceCount)
    : FaceCount(std::clamp(faceCount, 0, MaxFaces)), Order(static_cast<std::size_t>(FaceCount)),
      Faces(static_cast<std::size_t>(FaceCount)),
      LinkStart(static_cast<std::size_t>(FaceCount) + 1),
      CornerSlots(3 * static_cast<std::size_t>(FaceCount))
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
    Relink(Current);
    return *this;
}

// The new link heads the face's chain, so it goes in front of the face's links.
void Grani::Relink(int face)
{
    const std::size_t f = static_cast<std::size_t>(face);
    const Gran &g = Faces[f];
    const int slot = SlotOfNumber(g.Numbers.back());
    LinkSlots.insert(LinkSlots.begin() + LinkStart[f], slot);
    for (std::size_t later = f + 1; later < LinkStart.size(); ++later)
        ++LinkStart[later];
    for (int k = 0; k < 3; ++k)
        CornerSlots[3 * f + static_cast<std::size_t>(k)] =
            k < g.VertexCount ? LinkSlots[static_cast<std::size_t>(LinkStart[f] + k)] : 0;
    LowestSlot = std::min(LowestSlot, slot);
    HighestSlot = std::max(HighestSlot, slot);
}

// Every link and corner names a slot of the list, so the walks need no clamp.
bool Grani::SlotsWithin(int capacity) const
{
    return LowestSlot >= 0 && HighestSlot < capacity;
}

std::span<const int> Grani::ChainSlots(int face) const
{
    if (face < 0 || face >= static_cast<int>(Faces.size()))
        return {};
    const std::size_t f = static_cast<std::size_t>(face);
    return std::span<const int>(LinkSlots).subspan(
        static_cast<std::size_t>(LinkStart[f]),
        static_cast<std::size_t>(LinkStart[f + 1] - LinkStart[f]));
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
    // A count set by hand past the numbers there are reads slot 0 there, not past the block.
    const std::size_t i = static_cast<std::size_t>(face.VertexCount - 1 - k);
    return i < face.Numbers.size() ? SlotOfNumber(face.Numbers[i]) : 0;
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
        sum += view.Get(SlotOfNumber(f.Numbers[static_cast<std::size_t>(f.VertexCount - 1 - k)])).z;
    f.Cursor = f.VertexCount - 1;
    return sum / f.VertexCount;
}

namespace {

// A slot of the list read straight, once the links are known to lie in it.
struct Unclamped {
    const Tochka *slots;
    const Tochka &operator()(int slot) const { return slots[slot]; }
};

// A slot of the list read through Get's clamp.
struct Clamped {
    const Spisok &list;
    const Tochka &operator()(int slot) const { return list.Get(slot); }
};

// The cross product of each face's first three corners, and its length.
template <class Point>
void CornerProducts(std::size_t count, const int *corners, Point point, double *nx, double *ny,
                    double *nz, double *length)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Tochka p0 = point(corners[3 * i]);
        const Tochka p1 = point(corners[3 * i + 1]);
        const Tochka p2 = point(corners[3 * i + 2]);
        const Tochka n = Cross(p1 - p0, p2 - p1);
        nx[i] = n.x;
        ny[i] = n.y;
        nz[i] = n.z;
        length[i] = std::sqrt(Dot(n, n));
    }
}

// Each face's z summed over its chain from 0 in chain order, as MeanZ sums it.
template <class Point>
void ChainSums(std::size_t count, const int *links, const int *start, Point point, double *sum)
{
    for (std::size_t i = 0; i < count; ++i) {
        double s = 0.0;
        for (int k = start[i]; k < start[i + 1]; ++k)
            s += point(links[k]).z;
        sum[i] = s;
    }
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
    if (InList(view))
        CornerProducts(count, CornerSlots.data(), Unclamped{view.Data()}, nx.data(), ny.data(),
                       nz.data(), length.data());
    else
        CornerProducts(count, CornerSlots.data(), Clamped{view}, nx.data(), ny.data(), nz.data(),
                       length.data());
    for (std::size_t i = 0; i < count; ++i) {
        // Degenerate (or overflowing) corners get no direction instead of a NaN normal; NaN and
        // infinite lengths fail one of the two comparisons.
        const bool usable = length[i] > 0.0 && length[i] <= std::numeric_limits<double>::max();
        nx[i] = usable ? nx[i] / length[i] : 0.0;
        ny[i] = usable ? ny[i] / length[i] : 0.0;
        nz[i] = usable ? nz[i] / length[i] : 0.0;
    }
    for (std::size_t i = 0; i < count; ++i) {
        Gran &face = Faces[i];
        face.Normal = {nx[i], ny[i], nz[i]};
        if (face.VertexCount > 0)
            face.Cursor = std::min(face.VertexCount, 3) - 1;
    }
    if (FaceCount > 0)
        Current = FaceCount - 1;
}

void Grani::ComputeVisibility()
{
    for (Gran &face : Faces)
        face.Visible = face.Normal.z > 0.0 ? 1 : 0; // Normal . (0, 0, 1)
}

namespace {

// The result of bubble passes that exchange neighbours whose later face is deeper, until a pass
// exchanges none. They exchange only on a strict comparison, so equal depths keep their order,
// and a NaN depth, false both ways, stays where it is and nothing passes it: each run of faces
// between NaNs ends deepest first, equal ones as they stood. An insertion sort by the same test
// gives exactly that, at one comparison per face and one per place a face moves, not a pass
// over all faces for every place.
void InsertionSort(std::int8_t *order, std::size_t count, const double *depth)
{
    std::array<double, Grani::MaxFaces> key; // key[i] is the depth of order[i]
    for (std::size_t i = 0; i < count; ++i)
        key[i] = depth[static_cast<std::size_t>(order[i])];
    for (std::size_t i = 1; i < count; ++i) {
        const double z = key[i];
        if (!(key[i - 1] < z))
            continue;
        const std::int8_t face = order[i];
        std::size_t j = i;
        do {
            key[j] = key[j - 1];
            order[j] = order[j - 1];
            --j;
        } while (j > 0 && key[j - 1] < z);
        key[j] = z;
        order[j] = face;
    }
}

} // namespace

// From the previous order: bodies move little between ticks, so few faces move, and equal depths
// keep their relative order. The mean depths are MeanZ's: the chain summed from 0 in chain
// order, then divided, each face's cursor left on its last link.
void Grani::SortForPainting(const Spisok &view)
{
    const std::size_t count = Faces.size();
    std::array<double, MaxFaces> depth; // only the first count entries are written and read
    if (InList(view))
        ChainSums(count, LinkSlots.data(), LinkStart.data(), Unclamped{view.Data()}, depth.data());
    else
        ChainSums(count, LinkSlots.data(), LinkStart.data(), Clamped{view}, depth.data());
    for (std::size_t i = 0; i < count; ++i) {
        Gran &face = Faces[i];
        const int n = face.VertexCount;
        depth[i] = n > 0 ? depth[i] / n : 0.0; // a face without links counts 0
        if (n > 0)
            face.Cursor = n - 1;
    }
    InsertionSort(Order.data(), count, depth.data());
}
