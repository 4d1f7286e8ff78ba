#include "raster/coverage.h"

void Coverage::Reset(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    words = (static_cast<std::size_t>(width) + 63) / 64;
    bits.assign(words * static_cast<std::size_t>(height), 0);
}

bool Coverage::Covers(int left, int top, int right, int bottom) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    if (left > right || top > bottom)
        return true;
    const std::size_t firstWord = static_cast<std::size_t>(left >> 6);
    const std::size_t lastWord = static_cast<std::size_t>(right >> 6);
    std::uint64_t firstBits = Bits(left & 63, 64);
    const std::uint64_t lastBits = Bits(0, (right & 63) + 1);
    if (firstWord == lastWord)
        firstBits &= lastBits;
    const std::uint64_t *const rows = bits.data();
    // The row's words ANDed, its first and last masked: all ones when the row is taken.
    const auto rowTaken = [&](int y) {
        const std::uint64_t *const row = rows + static_cast<std::size_t>(y) * words;
        std::uint64_t all = row[firstWord] | ~firstBits;
        if (lastWord != firstWord)
            all &= row[lastWord] | ~lastBits;
        for (std::size_t w = firstWord + 1; w < lastWord; ++w)
            all &= row[w];
        return all;
    };
    // A box partly in view is mostly free in its middle: that row is looked at first. Most
    // boxes asked about are hidden, so the rest is ANDed a few rows at a time, with one test
    // for each few rather than a branch per row.
    constexpr int RowsPerTest = 8;
    if (rowTaken(top + (bottom - top) / 2) != ~std::uint64_t{0})
        return false;
    for (int y = top; y <= bottom;) {
        const int stop = std::min(bottom + 1, y + RowsPerTest);
        std::uint64_t all = ~std::uint64_t{0};
        for (; y < stop; ++y)
            all &= rowTaken(y);
        if (all != ~std::uint64_t{0})
            return false;
    }
    return true;
}
