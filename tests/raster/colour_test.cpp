/*
 * Packs int channels into a ColourRef, red in the lowest byte, then unpacks the result with
 * ToQRgb, so one table checks both directions.
 */
#include "raster/colour.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

struct PackCase {
    int red, green, blue;
    ColourRef packed;
};

TEST(ColourTest, PacksTheLowEightBitsOfEachChannelRedLowest)
{
    static_assert(PackColour(1, 2, 3) == 0x030201U);
    // Channels wrap and are not clamped: 300 is 0x12c and leaves 0x2c, -1 leaves 0xff, and 256
    // leaves 0 without carrying into green.
    const PackCase cases[] = {
        {0, 0, 0, 0x000000U},        {255, 0, 0, 0x0000ffU},     {0, 255, 0, 0x00ff00U},
        {0, 0, 255, 0xff0000U},      {256, 0, 0, 0x000000U},     {-1, 0, 0, 0x0000ffU},
        {0, 257, -2, 0xfe0100U},     {300, 300, 300, 0x2c2c2cU}, {18, 129, 135, 0x878112U},
        {-256, 511, 512, 0x00ff00U},
    };
    for (const PackCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.red << ", " << c.green << ", " << c.blue);
        const ColourRef packed = PackColour(c.red, c.green, c.blue);
        EXPECT_EQ(packed, c.packed);
        const QRgb rgb = ToQRgb(packed);
        EXPECT_EQ(qRed(rgb), c.red & 0xff);
        EXPECT_EQ(qGreen(rgb), c.green & 0xff);
        EXPECT_EQ(qBlue(rgb), c.blue & 0xff);
        EXPECT_EQ(qAlpha(rgb), 255);
    }
}

} // namespace
