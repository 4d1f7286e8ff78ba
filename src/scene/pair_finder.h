#pragma once

#include "body/figue.h"
#include "body/spisok_object.h"
#include "geometry/tochka.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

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

// Kept from tick to tick so that a tick allocates nothing once the room has stopped growing.
PairFinder &TickPairs();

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
