#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

// Rows of 32-bit pixels that a span filler writes into directly.
struct PixelRows {
    std::uint32_t *Bits = nullptr; // pixel (0, 0)
    std::ptrdiff_t Stride = 0;     // pixels from the start of one row to the next
    int Width = 0;
    int Height = 0;
    // The rows written, FirstRow..EndRow-1 (every row by default). A polygon is set up on the
    // whole surface and only its pixels in these rows go down, so the surface can be drawn in
    // bands side by side, each band's pixels exactly the whole picture's.
    int FirstRow = 0;
    int EndRow = INT_MAX;
};
