/*
 * Tests whether a box of pixels is already covered, with one bit per pixel in rows of whole 64-bit
 * words, so that a wide box is compared by words, not pixels.
 */
#include "platform/coverage.h"

void Coverage::Reset(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    // Rounded up, so that every row starts on a word of its own: a width of 65 takes 2 words.
    words = (static_cast<std::size_t>(width) + 63) / 64;
    bits.assign(words * static_cast<std::size_t>(height), 0);
}

bool Coverage::Covers(int left, int top, int right, int bottom) const
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width - 1);
    bottom = std::min(bottom, height - 1);
    // Nothing of the box lies in view; returning here also keeps negative indexes out of the
    // shifts below.
    if (left > right || top > bottom)
        return true;
    const int firstWord = left >> 6;
    const int lastWord = right >> 6;
    // Left 70 and right 130 give words 1 and 2: from bit 6 in the first, bits 0 to 2 in the last.
    const std::uint64_t firstBits = Bits(left & 63, 64);
    const std::uint64_t lastBits = Bits(0, (right & 63) + 1);
    const auto rowCovered = [&](int y) {
        const std::uint64_t *const row = bits.data() + static_cast<std::size_t>(y) * words;
        if (firstWord == lastWord)
            return (row[firstWord] & firstBits & lastBits) == (firstBits & lastBits);
        if ((row[firstWord] & firstBits) != firstBits || (row[lastWord] & lastBits) != lastBits)
            return false;
        for (int w = firstWord + 1; w < lastWord; ++w)
            if (row[w] != ~std::uint64_t{0})
                return false;
        return true;
    };
    // A box partly in view is mostly free in its middle: that row is looked at first.
    const int middle = top + (bottom - top) / 2;
    if (!rowCovered(middle))
        return false;
    for (int y = top; y <= bottom; ++y)
        if (y != middle && !rowCovered(y))
            return false;
    return true;
}
