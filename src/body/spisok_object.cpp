#include "spisok_object.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

// The new figure takes position 0 and every other position grows by one; Order is shifted with
// them, so it still names every figure once, the new one last.
void SpisokObject::Add(std::unique_ptr<Figue> fig)
{
    if (!fig) // every listed position must reach a figure
        return;
    Nodes.push_back(std::move(fig));
    Count = static_cast<int>(Nodes.size());
    for (int &position : Order)
        ++position;
    Order.push_back(0);
    Cursor = 0;
}

void SpisokObject::Select(int i)
{
    Current = (i >= 0 && i <= Count) ? i : Count - 1;
}

// A position past the end (Select allows Count itself) wraps round to the newest figure.
Figue *SpisokObject::GetCurrent()
{
    if (Count == 0) {
        Cursor = -1;
        return nullptr;
    }
    if (Current < 0 || Current >= Count)
        Current = 0;
    Cursor = Current;
    return At(Cursor);
}

void SpisokObject::SelectByOrder(int pos)
{
    Current = (pos >= 0 && pos < Count) ? Order[static_cast<std::size_t>(pos)] : Count - 1;
}

std::unique_ptr<Figue> SpisokObject::RemoveCurrent()
{
    if (Cursor < 0 || Cursor >= Count)
        return nullptr;
    const int removed = Cursor;
    const auto node = Nodes.begin() + (Count - 1 - removed);
    std::unique_ptr<Figue> fig = std::move(*node);
    Nodes.erase(node);
    Count = static_cast<int>(Nodes.size());

    // Keep Order a permutation of the remaining positions, in the same painting order.
    std::erase(Order, removed);
    for (int &position : Order)
        if (position > removed)
            --position;

    Cursor = Count > 0 ? 0 : -1;
    return fig;
}

// The same Order as bubble passes that exchange neighbours when the later one is deeper (ties
// keep list order), but each depth is read once and the sort is O(n log n). Ties are broken by
// position, which makes the order total, so std::sort gives the stable result without the
// buffer std::stable_sort would allocate on every paint. NaN depths count as the nearest, after
// every finite depth, in list order among themselves.
void SpisokObject::SortByDepth()
{
    Order.resize(Nodes.size());
    std::iota(Order.begin(), Order.end(), 0);
    Depths.resize(Nodes.size());
    for (int p = 0; p < Count; ++p) {
        const double z = At(p)->Center().z;
        Depths[static_cast<std::size_t>(p)] =
            std::isnan(z) ? -std::numeric_limits<double>::infinity() : z;
    }
    std::sort(Order.begin(), Order.end(), [this](int a, int b) {
        const double za = Depths[static_cast<std::size_t>(a)];
        const double zb = Depths[static_cast<std::size_t>(b)];
        return za > zb || (za == zb && a < b);
    });

    // The bubble's last comparison selects and reaches Order[Count - 1]; with fewer than two
    // figures it compares nothing.
    if (Count >= 2) {
        Current = Order[static_cast<std::size_t>(Count - 1)];
        Cursor = Current;
    }
}

Figue *SpisokObject::CursorFigure() const
{
    return Cursor >= 0 ? At(Cursor) : nullptr;
}

Figue *SpisokObject::At(int position) const
{
    const int n = static_cast<int>(Nodes.size());
    if (position < 0 || position >= n)
        return nullptr;
    return Nodes[static_cast<std::size_t>(n - 1 - position)].get();
}
