#pragma once

#include <algorithm>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Which pixels of a surface are taken, one bit each. Drawing opaque shapes nearest first and
// writing only the pixels still free gives the picture drawing them farthest first gives, with
// every pixel written once. Over the bits, tiles of one word by TileRows rows are flagged once
// they are wholly taken, so that most hidden polygons are found without reading their rows.
class Coverage {
public:
    static constexpr int TileRows = 8;

    // A width x height surface with every pixel free; the bits are reused from frame to frame.
    void Reset(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    // Takes pixels from..to-1 of row y, which must lie on the surface, and calls put(a, b) for
    // each run a..b-1 of them that was free, left to right.
    // Inlined into the fill's rows, as it was when the filler was one file: called out of
    // line, frames are 10-25 % slower.
    template <class Put> [[gnu::always_inline]] void Take(int y, int from, int to, Put put);
    // Takes pixel (x, y), which must lie on the surface; whether it was free.
    bool Take(int x, int y)
    {
        std::uint64_t &word = Word(x, y);
        const std::uint64_t bit = std::uint64_t{1} << (x & 63);
        const bool free = (word & bit) == 0;
        word |= bit;
        return free;
    }
    // Take(x, y) over bits held by value: kept in registers through a run of pixels, they need
    // not be read again after each pixel written (a 32-bit pixel store may alias them).
    struct Pixels {
        std::uint64_t *Bits;
        std::size_t Words;
        bool Take(int x, int y) const
        {
            std::uint64_t &word =
                Bits[static_cast<std::size_t>(y) * Words + static_cast<std::size_t>(x >> 6)];
            const std::uint64_t bit = std::uint64_t{1} << (x & 63);
            const bool free = (word & bit) == 0;
            word |= bit;
            return free;
        }
    };
    Pixels Taker() { return {bits.data(), words}; }

    // Calls put(a, b) for each run a..b-1 of row y that this coverage takes and later, of the
    // same size, leaves free.
    template <class Put> void ForEachLeft(const Coverage &later, int y, Put put) const;

    // Whether every pixel of the box left..right x top..bottom (inclusive) that lies on the
    // surface is taken; true for a box wholly off it. Inline: the compositor asks it of every
    // polygon, and the clipping is all most boxes need before BoxTaken.
    bool Covers(int left, int top, int right, int bottom) const
    {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, width - 1);
        bottom = std::min(bottom, height - 1);
        return left > right || top > bottom || BoxTaken(left, top, right, bottom);
    }

    // The box's rows top..bottom narrowed to those in tile rows where a tile the box touches is
    // not wholly taken: the pixels in the other rows are all taken. Empty (first > second) when
    // every pixel of the box on the surface is taken (Covers), or it lies off the surface. The
    // tiles found taken are flagged so that they are not read again, but only those wholly within
    // rows first..end-1: bands of rows side by side each flag only their own.
    std::pair<int, int> OpenRows(int left, int top, int right, int bottom, int first = 0,
                                 int end = INT_MAX);

private:
    std::uint64_t &Word(int x, int y)
    {
        return bits[static_cast<std::size_t>(y) * words + static_cast<std::size_t>(x >> 6)];
    }
    // The bits lo..hi-1 of a word, 0 <= lo < hi <= 64.
    static std::uint64_t Bits(int lo, int hi)
    {
        const std::uint64_t ones =
            hi - lo == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (hi - lo)) - 1;
        return ones << lo;
    }

    // Covers for a box wholly on the surface.
    bool BoxTaken(int left, int top, int right, int bottom) const;
    bool TileTaken(std::size_t tileRow, std::size_t word) const;
    // Whether the tiles of words firstWord..lastWord in the tile row are all taken, flagging
    // those found so when flag is true.
    bool RowTaken(int tileRow, std::size_t firstWord, std::size_t lastWord, bool flag);

    int width = 0;
    int height = 0;
    std::size_t words = 0; // per row
    std::vector<std::uint64_t> bits;
    std::uint64_t lastWordBits = 0; // the bits of a row's last word that lie on the surface
    std::size_t flagWords = 0;      // per tile row, one bit a tile, set once it is taken
    std::vector<std::uint64_t> flags;
};

// Runs that continue across a word's end are merged, so each run is put once.
template <class Put> inline void Coverage::Take(int y, int from, int to, Put put)
{
    if (from >= to)
        return;
    std::uint64_t *const row = bits.data() + static_cast<std::size_t>(y) * words;
    int runFrom = 0;
    int runTo = 0; // the run not yet put; empty while runTo == runFrom
    const int lastWord = (to - 1) >> 6;
    for (int w = from >> 6; w <= lastWord; ++w) {
        const int base = w * 64;
        const std::uint64_t span = Bits(std::max(from - base, 0), std::min(to - base, 64));
        std::uint64_t free = span & ~row[w];
        row[w] |= span;
        while (free != 0) {
            const int s = std::countr_zero(free);
            const int n = std::countr_one(free >> s);
            const int a = base + s;
            if (a == runTo && runTo > runFrom) {
                runTo = a + n;
            } else {
                if (runTo > runFrom)
                    put(runFrom, runTo);
                runFrom = a;
                runTo = a + n;
            }
            free &= ~Bits(s, s + n);
        }
    }
    if (runTo > runFrom)
        put(runFrom, runTo);
}

// The same run gathering as Take, written out again: sharing it through a helper was 3-7% slower
// on the frame's hot path.
template <class Put> void Coverage::ForEachLeft(const Coverage &later, int y, Put put) const
{
    const std::size_t first = static_cast<std::size_t>(y) * words;
    const std::uint64_t *const before = bits.data() + first;
    const std::uint64_t *const after = later.bits.data() + first;
    int runFrom = 0;
    int runTo = 0; // the run not yet put; empty while runTo == runFrom
    for (std::size_t w = 0; w < words; ++w) {
        for (std::uint64_t left = before[w] & ~after[w]; left != 0;) {
            const int s = std::countr_zero(left);
            const int n = std::countr_one(left >> s);
            const int a = static_cast<int>(w) * 64 + s;
            if (a == runTo && runTo > runFrom) {
                runTo = a + n;
            } else {
                if (runTo > runFrom)
                    put(runFrom, runTo);
                runFrom = a;
                runTo = a + n;
            }
            left &= ~Bits(s, s + n);
        }
    }
    if (runTo > runFrom)
        put(runFrom, runTo);
}
