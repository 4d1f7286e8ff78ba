#pragma once

// [SECTION] Pixel sinks: where a polygon's fill spans and outline dots go, all of them or only
// those no nearer polygon has taken.

#include "raster/coverage.h"
#include "raster/pixel_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace spans {

// Spans are short (tens of pixels), so they are written four pixels at a time with one last
// group that may overlap the one before, instead of a loop that peels its ends pixel by pixel.
inline void FillSpan(std::uint32_t *row, int from, int to, int width, std::uint32_t pixel)
{
    from = std::max(from, 0);
    to = std::min(to, width);
    const int n = to - from;
    std::uint32_t *p = row + from;
    if (n >= 4) {
        const std::uint32_t four[4] = {pixel, pixel, pixel, pixel};
        std::uint32_t *const last = p + n - 4;
        for (; p < last; p += 4)
            std::memcpy(p, four, sizeof four);
        std::memcpy(last, four, sizeof four);
        return;
    }
    for (int x = 0; x < n; ++x)
        p[x] = pixel;
}

// Where a polygon's pixels go. Spans are given their row's first pixel and number, dots their
// own address and place; both lie on the surface, but a span may reach past its ends.
// Every pixel, written as drawn.
struct AllPixels {
    static constexpr bool OutlineFirst = false; // drawn in order, the outline covers the fill
    const PixelRows &Surface;

    void Span(std::uint32_t *row, int, int from, int to, std::uint32_t pixel) const
    {
        FillSpan(row, from, to, Surface.Width, pixel);
    }
    void Dot(std::uint32_t *at, std::int64_t, std::int64_t y, std::uint32_t pixel) const
    {
        if (y >= Surface.FirstRow && y < Surface.EndRow)
            *at = pixel;
    }
    // Dot over values held in locals, for a run of pixels on the surface.
    struct Dotter {
        int FirstRow;
        int EndRow;
        void Put(std::uint32_t *at, std::int64_t, std::int64_t y, std::uint32_t pixel) const
        {
            if (y >= FirstRow && y < EndRow)
                *at = pixel;
        }
        void PutInBand(std::uint32_t *at, std::int64_t, std::int64_t, std::uint32_t pixel) const
        {
            *at = pixel;
        }
    };
    Dotter Dots() const { return {Surface.FirstRow, Surface.EndRow}; }
};

// Only the pixels no nearer polygon has taken, which are taken in turn. The outline goes first,
// so that it keeps its pixels from the fill it is drawn over.
struct FreePixels {
    static constexpr bool OutlineFirst = true;
    const PixelRows &Surface;
    Coverage &Taken;

    void Span(std::uint32_t *row, int y, int from, int to, std::uint32_t pixel) const
    {
        from = std::max(from, 0);
        to = std::min(to, Surface.Width);
        Taken.Take(y, from, to, [&](int a, int b) { FillSpan(row, a, b, Surface.Width, pixel); });
    }
    void Dot(std::uint32_t *at, std::int64_t x, std::int64_t y, std::uint32_t pixel) const
    {
        if (y >= Surface.FirstRow && y < Surface.EndRow &&
            Taken.Take(static_cast<int>(x), static_cast<int>(y)))
            *at = pixel;
    }
    struct Dotter {
        Coverage::Pixels Taken;
        int FirstRow;
        int EndRow;
        void Put(std::uint32_t *at, std::int64_t x, std::int64_t y, std::uint32_t pixel) const
        {
            if (y >= FirstRow && y < EndRow)
                PutInBand(at, x, y, pixel);
        }
        void PutInBand(std::uint32_t *at, std::int64_t x, std::int64_t y, std::uint32_t pixel) const
        {
            if (Taken.Take(static_cast<int>(x), static_cast<int>(y)))
                *at = pixel;
        }
    };
    Dotter Dots() const { return {Taken.Taker(), Surface.FirstRow, Surface.EndRow}; }
};

} // namespace spans
