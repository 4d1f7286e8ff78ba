#include "raster/coverage.h"

void Coverage::Reset(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    words = (static_cast<std::size_t>(width) + 63) / 64;
    bits.assign(words * static_cast<std::size_t>(height), 0);
    lastWordBits = width % 64 == 0 ? ~std::uint64_t{0} : Bits(0, width % 64);
    flagWords = (words + 63) / 64;
    const std::size_t tileRows = static_cast<std::size_t>((height + TileRows - 1) / TileRows);
    flags.assign(flagWords * tileRows, 0);
}

bool Coverage::BoxTaken(int left, int top, int right, int bottom) const
{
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

// Whether a tile's words are all ones, what lies past the surface's last column counted as taken.
bool Coverage::TileTaken(std::size_t tileRow, std::size_t word) const
{
    const int top = static_cast<int>(tileRow) * TileRows;
    const int end = std::min(top + TileRows, height);
    const std::uint64_t past = word + 1 == words ? ~lastWordBits : 0;
    // Most tiles asked about are not taken yet, and show it in their first rows.
    for (int y = top; y < end; ++y)
        if ((bits[static_cast<std::size_t>(y) * words + word] | past) != ~std::uint64_t{0})
            return false;
    return true;
}

bool Coverage::RowTaken(int tileRow, std::size_t firstWord, std::size_t lastWord, bool flag)
{
    const std::size_t row = static_cast<std::size_t>(tileRow);
    std::uint64_t *const rowFlags = flags.data() + row * flagWords;
    for (std::size_t w = firstWord; w <= lastWord; ++w) {
        const std::uint64_t bit = std::uint64_t{1} << (w & 63);
        if ((rowFlags[w >> 6] & bit) != 0)
            continue;
        if (!TileTaken(row, w))
            return false;
        if (flag)
            rowFlags[w >> 6] |= bit;
    }
    return true;
}

std::pair<int, int> Coverage::OpenRows(int left, int top, int right, int bottom, int first, int end)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    if (left > right || top > bottom)
        return {0, -1};
    const std::size_t firstWord = static_cast<std::size_t>(left >> 6);
    const std::size_t lastWord = static_cast<std::size_t>(right >> 6);
    // A tile row is flagged only where it lies wholly within the rows first..end-1.
    const auto own = [&](int row) {
        return row * TileRows >= first && std::min(row * TileRows + TileRows, height) <= end;
    };
    int from = top / TileRows;
    int to = bottom / TileRows;
    while (from <= to && RowTaken(from, firstWord, lastWord, own(from)))
        ++from;
    if (from > to)
        return {0, -1};
    while (RowTaken(to, firstWord, lastWord, own(to)))
        --to;
    top = std::max(top, from * TileRows);
    bottom = std::min(bottom, to * TileRows + TileRows - 1);
    if (BoxTaken(left, top, right, bottom))
        return {0, -1};
    return {top, bottom};
}
