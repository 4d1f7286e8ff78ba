#include "scene/motion_step.h"

#include "body/body_transforms.h"
#include "geometry/truncate.h"
#include "parallel/work_crew.h"
#include "scene/contact.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double ContactShare = 0.8; // bodies touch a little before their spheres do

// The per-figure work of a tick is split in parts only where it pays for waking the threads,
// and in a few parts per thread so that a thread held back by the machine delays little.
constexpr int FiguresPerPart = 16;
constexpr int PartsPerThread = 4;

// Half the room's extent at depth z, truncated to whole units. The factor grows without limit in
// front of the room and is NaN for a NaN depth, so the truncation must be the defined one.
int DepthBound(double z, int extent, int depthSum)
{
    const double factor = 1.0 - z / static_cast<double>(depthSum);
    return TruncToInt(factor * static_cast<double>(extent) * 0.5);
}

// Velocities are exchanged when the bodies, one step ahead, overlap. The centres and radii are
// those the figures have at the start of the tick: neither figure of a pair has moved yet.
void CollidePair(Figue &a, Tochka ca, double ra, Figue &b, Tochka cb, double rb)
{
    const Tochka pa = ca + a.Velocity;
    const Tochka pb = cb + b.Velocity;
    const Tochka gap = pa - pb;
    const double d = std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z);
    if (ContactShare * (ra + rb) > d)
        std::swap(a.Velocity, b.Velocity);
}

struct Room {
    int width;
    int height;
    int longZ;
    int depthSum;
};

// The six faces in their fixed order. Each test reads the body afresh, so the faces after the
// back wall see the pushed body; the side bounds stay those of the depth before the push.
// Centre and radius are the body's as the tick found it; gives the centre after the bounce.
Tochka BounceOffWalls(Figue &a, const Room &room, Tochka start, double radius)
{
    const int kx = DepthBound(start.z, room.width, room.depthSum);
    const int ky = DepthBound(start.z, room.height, room.depthSum);
    // Summed in double: a saturated bound plus the half width must not overflow an int.
    const double right = static_cast<double>(room.width / 2) + kx;
    const double left = static_cast<double>(room.width / 2) - kx;
    const double floor = static_cast<double>(room.height / 2) + ky;
    const double ceiling = static_cast<double>(room.height / 2) - ky;
    const double back = room.longZ;

    // The body changes only when it is pushed off the back wall; then its centre and radius are
    // read again.
    Tochka c = start;
    double r = radius;
    Tochka &v = a.Velocity;
    if (c.x + r >= right && v.x > 0)
        v.x = -v.x;
    if (c.y + r >= floor && v.y > 0)
        v.y = -v.y;
    if (c.z + r >= back) {
        if (v.z > 0)
            v.z = -v.z;
        // Behind the back wall (only after the room was made shallower) the depth factor
        // dwindles to zero and turns negative, so a push scaled by it would stall the body
        // or throw it farther back. Such a body is pushed the whole overshoot at full size
        // (a reference point at depth 0 has factor 1); the move below shrinks it for its
        // new depth. Bodies whose centre is in the room are pushed as always.
        const Tochka reference = c.z > back ? Tochka{c.x, c.y, 0.0} : c;
        MoveBody(a.GetTelo(), {0.0, 0.0, -(c.z + r - back)}, reference, room.depthSum);
        c = a.Center();
        r = a.Radius();
    }
    if (c.x - r <= left && v.x < 0)
        v.x = -v.x;
    if (c.y - r <= ceiling && v.y < 0)
        v.y = -v.y;
    if (c.z - r <= 0.0 && v.z < 0)
        v.z = -v.z;
    return c;
}

// The pairs of one tick that can touch, found before any figure moves. Within the pair tests of
// figure i no figure j >= i has moved yet, so every pair meets the centres and radii of the
// start of the tick. Exchanges only permute the velocities and the wall tests only negate them,
// so no speed along an axis ever exceeds the tick's largest: two figures whose centres are
// farther apart than their contact distance plus twice that speed can never exchange. The
// others are sorted back into the order of the plain pair loop, so exchanges happen as before.
class PairFinder {
public:
    void Find(SpisokObject &figures);

    // When some centre, radius or speed is not finite nothing is bounded: every pair is tested.
    bool EveryPair() const { return everyPair; }
    // Otherwise visit(j) is called for the positions j later than i that figure i may exchange
    // with, ascending.
    template <class Visit> void ForEachCandidate(int i, Visit visit) const;

    // The pair tests of figure i along its candidates, on the tick's velocities; gives the
    // velocity figure i leaves them with.
    Tochka Exchange(int i);

    std::vector<Figue *> Figures; // by position
    std::vector<Tochka> Centres;  // at the start of the tick
    std::vector<double> Radii;
    // The velocities as the pair tests leave them so far. Figure i takes its own back when its
    // turn comes; no later pair reads it again.
    std::vector<Tochka> Velocities;

private:
    bool Bounded();
    void SortByX();
    template <class Keep> void Sweep(Keep keep);
    void Bucket();

    // Up to this many figures the candidates are bits of a matrix, row by earlier position, which
    // gives each row's candidates in order without sorting; beyond it, pairs sorted by counting.
    static constexpr std::size_t MatrixLimit = 4096;
    bool UsesMatrix() const { return count <= MatrixLimit; }

    std::size_t count = 0;
    bool everyPair = false;
    Tochka speed;     // the largest speed along each axis
    double reach = 0; // the largest |v| of any figure
    double largestRadius = 0;
    std::vector<int> byX; // positions by centre x; kept between ticks, so nearly sorted
    std::vector<double> sortedX, sortedY, sortedZ, sortedR;
    std::vector<std::pair<int, int>> pairs; // (earlier, later) positions; the first pairCount
    std::size_t pairCount = 0;
    std::vector<std::pair<int, int>> byLater;
    std::vector<int> first; // per position, where its candidates start; one more at the end
    std::vector<int> candidates;
    std::size_t rowWords = 0; // 64-bit words per row of the matrix
    std::vector<std::uint64_t> matrix;
};

// A tiny relative margin on every bound: the exact test's rounding must never be the only
// thing that keeps a pair apart.
constexpr double Margin = 1e-7;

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
        (ContactShare * 2.0 * largestRadius + 2.0 * speed.x) * (1.0 + Margin) + slack;
    const double closing = 2.0 * reach * (1.0 + Margin) + slack;
    for (std::size_t k = 0; k < count; ++k)
        sortedR[k] *= ContactShare * (1.0 + Margin); // each figure's share of the contact distance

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

template <class Visit> void PairFinder::ForEachCandidate(int i, Visit visit) const
{
    const std::size_t row = static_cast<std::size_t>(i);
    if (!UsesMatrix()) {
        const int *const end = candidates.data() + first[row + 1];
        for (const int *j = candidates.data() + first[row]; j != end; ++j)
            visit(static_cast<std::size_t>(*j));
        return;
    }
    const std::uint64_t *words = matrix.data() + row * rowWords;
    for (std::size_t w = (row + 1) / 64; w < rowWords; ++w) {
        for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
            visit(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
    }
}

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
        if (contact::Touch(ContactShare * (ra + Radii[ib]),
                           gap.x * gap.x + gap.y * gap.y + gap.z * gap.z))
            std::swap(va, vb);
    });
    return va;
}

// Kept from tick to tick so that a tick allocates nothing once the room has stopped growing.
PairFinder &TickPairs()
{
    static PairFinder finder;
    return finder;
}

} // namespace

void MotionStep(SpisokObject &figures, int width, int height, int longZ, int vanishZ)
{
    // A room without positive depth has no depth factor; such a room stands still.
    const std::int64_t depthSum = std::int64_t{longZ} + vanishZ;
    if (depthSum <= 0 || depthSum > std::numeric_limits<int>::max())
        return;
    const Room room{width, height, longZ, static_cast<int>(depthSum)};

    PairFinder &pairs = TickPairs();
    pairs.Find(figures);
    const int count = figures.Count;
    const auto collide = [&pairs](Figue &a, std::size_t ia, std::size_t ib) {
        CollidePair(a, pairs.Centres[ia], pairs.Radii[ia], *pairs.Figures[ib], pairs.Centres[ib],
                    pairs.Radii[ib]);
    };
    // The pair tests first, all of them in order: a figure's own wall tests and movement change
    // only its own velocity and body, which no later pair reads, so they may wait. Each figure
    // is reached by Select and GetCurrent, so the list ends on the last position.
    for (int i = 0; i < count; ++i) {
        figures.Select(i);
        Figue &a = *figures.GetCurrent();
        const std::size_t ia = static_cast<std::size_t>(i);
        if (pairs.EveryPair()) {
            for (std::size_t ib = ia + 1; ib < static_cast<std::size_t>(count); ++ib)
                collide(a, ia, ib);
        } else {
            a.Velocity = pairs.Exchange(i);
        }
    }
    // Then every figure on its own, in parts over the tick's threads.
    const auto move = [&pairs, &room, count](int part, int parts) {
        const std::size_t from = static_cast<std::size_t>(std::int64_t{count} * part / parts);
        const std::size_t to = static_cast<std::size_t>(std::int64_t{count} * (part + 1) / parts);
        for (std::size_t ia = from; ia < to; ++ia) {
            Figue &a = *pairs.Figures[ia];
            const Tochka centre = BounceOffWalls(a, room, pairs.Centres[ia], pairs.Radii[ia]);
            MoveBody(a.GetTelo(), a.Velocity, centre, room.depthSum);
            RotateBody(a.GetTelo(), a.Center(), a.Spin);
            a.Update();
        }
    };
    WorkCrew &crew = TickCrew();
    const int parts = std::min(crew.Threads() * PartsPerThread, count / FiguresPerPart);
    if (parts <= 1) {
        move(0, 1);
        return;
    }
    crew.Run(parts, [&move, parts](int part) { move(part, parts); });
}
