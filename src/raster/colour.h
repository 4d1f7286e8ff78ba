#pragma once

#include <QColor>
#include <cstdint>

// A colour packed as the Win32 API packs it: the low eight bits of each channel, red lowest.
using ColourRef = std::uint32_t;

constexpr ColourRef PackColour(int red, int green, int blue)
{
    return static_cast<ColourRef>(red & 0xff) | static_cast<ColourRef>(green & 0xff) << 8 |
           static_cast<ColourRef>(blue & 0xff) << 16;
}

constexpr QRgb ToQRgb(ColourRef c)
{
    return qRgb(static_cast<int>(c & 0xff), static_cast<int>(c >> 8 & 0xff),
                static_cast<int>(c >> 16 & 0xff));
}
