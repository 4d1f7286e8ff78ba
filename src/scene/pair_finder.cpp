#include "scene/pair_finder.h"

#include "scene/contact.h"

#include <algorithm>
#include <cmath>

namespace {

// A tiny relative margin on every bound: the exact test's rounding must never be the only
// thing that keeps a pair apart.
constexpr double Margin = 1e-7;

} // namespace

// False when some centre, radius or speed is not finite: then every pair is tested.
bool PairFinder::Bounded()
{
    speed = {};
    reach = 0.0;
    largestRadius = 0.0;
    for (std::size_t p = 0; p < count; ++p) {
        const Tochka c = Centres[p];
        const Tochka v = Figures[p]->Velocity;
        const double r = Radii[p];
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) ||
            !std::isfinite(r) || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
        speed = {std::max(speed.x, std::abs(v.x)), std::max(speed.y, std::abs(v.y)),
                 std::max(speed.z, std::abs(v.z))};
        largestRadius = std::max(largestRadius, r);
    }
    reach = std::sqrt(Dot(speed, speed)); // no figure is faster than this
    return std::isfinite(reach);
}

void PairFinder::SortByX()
{
    if (byX.size() != count) {
        byX.resize(count);
        for (std::size_t p = 0; p < count; ++p)
            byX[p] = static_cast<int>(p);
    }
    // Insertion sort: figures move little between ticks, so few need moving.
    for (std::size_t k = 1; k < count; ++k) {
        const int p = byX[k];
        const double x = Centres[static_cast<std::size_t>(p)].x;
        std::size_t m = k;
        while (m > 0 && Centres[static_cast<std::size_t>(byX[m - 1])].x > x) {
            byX[m] = byX[m - 1];
            --m;
        }
        byX[m] = p;
    }
    sortedX.resize(count);
    sortedY.resize(count);
    sortedZ.resize(count);
    sortedR.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t p = static_cast<std::size_t>(byX[k]);
        sortedX[k] = Centres[p].x;
        sortedY[k] = Centres[p].y;
        sortedZ[k] = Centres[p].z;
        sortedR[k] = Radii[p];
    }
}

// Pairs whose centres are within contact distance plus twice the largest speed, each once. The
// window along x uses the largest speed along x alone: the gap along one axis cannot close by
// more than that.
template <class Keep> void PairFinder::Sweep(Keep keep)
{
    double widest = 0.0; // the largest coordinate, which bounds the rounding of every difference
    for (std::size_t k = 0; k < count; ++k)
        widest =
            std::max({widest, std::abs(sortedX[k]), std::abs(sortedY[k]), std::abs(sortedZ[k])});
    const double slack = Margin * (1.0 + 2.0 * widest + 2.0 * reach + 2.0 * largestRadius);
    const double window =
        (contact::Share * 2.0 * largestRadius + 2.0 * speed.x) * (1.0 + Margin) + slack;
    const double closing = 2.0 * reach * (1.0 + Margin) + slack;
    for (std::size_t k = 0; k < count; ++k)
        sortedR[k] *=
            contact::Share * (1.0 + Margin); // each figure's share of the contact distance

    std::size_t end = 0; // one past the last figure within the window of figure k
    for (std::size_t k = 0; k < count; ++k) {
        const double x = sortedX[k];
        end = std::max(end, k + 1);
        while (end < count && sortedX[end] - x <= window)
            ++end;
        keep.Reserve(end - k - 1);
        const double y = sortedY[k];
        const double z = sortedZ[k];
        const double r = sortedR[k] + closing;
        const int a = byX[k];
        for (std::size_t m = k + 1; m < end; ++m) {
            const double dx = sortedX[m] - x;
            const double dy = sortedY[m] - y;
            const double dz = sortedZ[m] - z;
            const double apart = r + sortedR[m];
            const int b = byX[m];
            keep(std::min(a, b), std::max(a, b), dx * dx + dy * dy + dz * dz <= apart * apart);
        }
    }
}

namespace {

// Where the sweep keeps a pair that can touch; each is told of every pair the window holds and
// keeps it without a branch on the outcome.
struct IntoMatrix {
    std::uint64_t *rows;
    std::size_t rowWords;
    void Reserve(std::size_t) {}
    void operator()(int a, int b, bool near) const
    {
        const std::size_t bit = static_cast<std::size_t>(b);
        rows[static_cast<std::size_t>(a) * rowWords + bit / 64] |= std::uint64_t{near}
                                                                   << (bit % 64);
    }
};

struct IntoPairs {
    std::vector<std::pair<int, int>> &pairs;
    std::size_t &used;
    void Reserve(std::size_t more)
    {
        if (pairs.size() < used + more)
            pairs.resize(std::max(2 * pairs.size(), used + more));
    }
    void operator()(int a, int b, bool near) const
    {
        pairs[used] = {a, b};
        used += near ? 1 : 0;
    }
};

} // namespace

// The candidates of each position in ascending order, as the plain loop meets them: a counting
// sort by the later position, then a stable one by the earlier.
void PairFinder::Bucket()
{
    const auto countInto = [this](std::vector<int> &starts, auto key) {
        starts.assign(count + 1, 0);
        for (std::size_t k = 0; k < pairCount; ++k)
            ++starts[static_cast<std::size_t>(key(pairs[k])) + 1];
        for (std::size_t p = 0; p < count; ++p)
            starts[p + 1] += starts[p];
    };
    byLater.resize(pairCount);
    countInto(first, [](const std::pair<int, int> &pair) { return pair.second; });
    for (std::size_t k = 0; k < pairCount; ++k)
        byLater[static_cast<std::size_t>(first[static_cast<std::size_t>(pairs[k].second)]++)] =
            pairs[k];
    countInto(first, [](const std::pair<int, int> &pair) { return pair.first; });
    candidates.resize(pairCount);
    for (const auto &[a, b] : byLater)
        candidates[static_cast<std::size_t>(first[static_cast<std::size_t>(a)]++)] = b;
    // Each start was advanced to the next position's start; move them back.
    for (std::size_t p = count; p > 0; --p)
        first[p] = first[p - 1];
    first[0] = 0;
}

void PairFinder::Find(SpisokObject &figures)
{
    count = static_cast<std::size_t>(figures.Count);
    Figures.resize(count);
    Centres.resize(count);
    Radii.resize(count);
    Velocities.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        figures.Select(static_cast<int>(p));
        Figue *f = figures.GetCurrent();
        Figures[p] = f;
        Centres[p] = f->Center();
        Radii[p] = f->Radius();
        Velocities[p] = f->Velocity;
    }
    everyPair = !Bounded();
    if (everyPair)
        return;
    SortByX();
    if (UsesMatrix()) {
        rowWords = (count + 63) / 64;
        matrix.assign(count * rowWords, 0);
        Sweep(IntoMatrix{matrix.data(), rowWords});
    } else {
        pairCount = 0;
        Sweep(IntoPairs{pairs, pairCount});
        Bucket();
    }
}

// CollidePair's test on arrays, the same sums in the same order.
Tochka PairFinder::Exchange(int i)
{
    const std::size_t ia = static_cast<std::size_t>(i);
    const Tochka ca = Centres[ia];
    const double ra = Radii[ia];
    Tochka va = Velocities[ia];
    ForEachCandidate(i, [&](std::size_t ib) {
        Tochka &vb = Velocities[ib];
        const Tochka gap = (ca + va) - (Centres[ib] + vb);
        if (contact::Touch(contact::Share * (ra + Radii[ib]),
                           gap.x * gap.x + gap.y * gap.y + gap.z * gap.z))
            std::swap(va, vb);
    });
    return va;
}

PairFinder &TickPairs()
{
    static PairFinder finder;
    return finder;
}
