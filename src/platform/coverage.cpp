#include "platform/coverage.h"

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
    const int firstWord = left >> 6;
    const int lastWord = right >> 6;
    const std::uint64_t firstBits = Bits(left & 63, firstWord == lastWord ? (right & 63) + 1 : 64);
    const std::uint64_t lastBits = Bits(0, (right & 63) + 1);
    const auto row = [&](int y) { return bits.data() + static_cast<std::size_t>(y) * words; };
    // A box partly in view is mostly free in its middle: that row is looked at first.
    const int middle = top + (bottom - top) / 2;
    const std::uint64_t *const centre = row(middle);
    if ((centre[firstWord] & firstBits) != firstBits ||
        (firstWord != lastWord && (centre[lastWord] & lastBits) != lastBits))
        return false;
    for (int w = firstWord + 1; w < lastWord; ++w)
        if (centre[w] != ~std::uint64_t{0})
            return false;
    // The rows' words are gathered with AND and looked at every few rows: a hidden box, the
    // common case here, is gone through to its end with few branches.
    constexpr int Rows = 8;
    if (firstWord == lastWord) {
        for (int y = top; y <= bottom;) {
            std::uint64_t all = ~std::uint64_t{0};
            for (const int stop = std::min(y + Rows, bottom + 1); y < stop; ++y)
                all &= row(y)[firstWord];
            if ((all & firstBits) != firstBits)
                return false;
        }
        return true;
    }
    for (int y = top; y <= bottom;) {
        std::uint64_t first = ~std::uint64_t{0};
        std::uint64_t inner = ~std::uint64_t{0};
        std::uint64_t last = ~std::uint64_t{0};
        for (const int stop = std::min(y + Rows, bottom + 1); y < stop; ++y) {
            const std::uint64_t *const r = row(y);
            first &= r[firstWord];
            last &= r[lastWord];
            for (int w = firstWord + 1; w < lastWord; ++w)
                inner &= r[w];
        }
        if ((first & firstBits) != firstBits || (last & lastBits) != lastBits ||
            inner != ~std::uint64_t{0})
            return false;
    }
    return true;
}
