#include "frame_file_name.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameFileName, PlaceholdersTakeTheTickAndPercentSignsStandAsPrintfHasThem)
{
    struct Case {
        const char *pattern;
        int tick;
        const char *name;
        int placeholders;
    };
    const Case cases[] = {
        {"frame.png", 7, "frame.png", 0},
        {"f%d.png", 12, "f12.png", 1},
        {"f%04d.png", 12, "f0012.png", 1},
        {"f%04d.png", 123456, "f123456.png", 1}, // the width is a least, as in printf
        {"%d.png", 0, "0.png", 1},
        {"100%%-%d.png", 3, "100%-3.png", 1},
        {"%%d.png", 3, "%d.png", 0}, // an escaped percent sign followed by d
        {"%%%d.png", 3, "%3.png", 1},
        {"a%0d%x%10d%.png", 3, "a%0d%x%10d%.png", 0}, // no placeholders: left as they are
        {"e%d%d.png", 2, "e22.png", 2},               // counted, so the command line can refuse
        {"run%d/f%03d.png", 5, "run5/f005.png", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString pattern = QString::fromUtf8(c.pattern);
        EXPECT_EQ(FrameFileName(pattern, c.tick).toStdString(), c.name);
        EXPECT_EQ(TickPlaceholders(pattern), c.placeholders);
    }
}

} // namespace
