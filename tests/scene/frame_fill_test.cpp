#include "body/body_transforms.h"
#include "case_names.h"
#include "figures/figure_kinds.h"
#include "placed_room.h"
#include "platform/device_context.h"
#include "scene/scena_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

// Real frames composed with every polygon left to QPainter, and through the span filler both in
// the order drawn and nearest first, must be the same picture pixel for pixel: rooms of several
// sizes whose figures fly into the room, spread out, cross the window's border and are reflected
// below its bottom edge.
namespace {

struct RoomCase {
    const char *name;
    int width;
    int height;
    int figures;
};

void PrintTo(const RoomCase &c, std::ostream *out)
{
    *out << c.name;
}

class FrameFillTest : public testing::TestWithParam<RoomCase> {
protected:
    static std::unique_ptr<TScenaWindow> Room(const RoomCase &c)
    {
        return PlacedRoom(c.width, c.height, c.figures);
    }

    static QImage Frame(TScenaWindow &room, PolygonFill fill, HeldOrder order)
    {
        DrawOptions options = room.BackDC->Options(); // the observer kept
        options.Fill = fill;
        options.Order = order;
        room.BackDC->SetOptions(options);
        room.ComposeFrame();
        options.Fill = PolygonFill::Spans;
        options.Order = HeldOrder::Chosen;
        room.BackDC->SetOptions(options);
        return room.BackBitmap.copy();
    }
};

TEST_P(FrameFillTest, EveryFillAndOrderComposesTheSameFrame)
{
    const RoomCase &c = GetParam();
    auto room = Room(c);
    ASSERT_EQ(room->ClientWidth, c.width);
    ASSERT_TRUE(room->BackDC);
    int crossing = 0; // polygons with a corner off the bitmap: the clipped ones
    room->BackDC->SetOptions(
        {.Observer = [&](const QPoint *points, int count, ColourRef, int, ColourRef) {
            for (int i = 0; i < count; ++i) {
                if (!room->BackBitmap.rect().contains(points[i])) {
                    ++crossing;
                    return;
                }
            }
        }});
    for (int tick = 0; tick <= 900; ++tick) {
        if (tick % 60 == 0) {
            const QImage painted = Frame(*room, PolygonFill::Painter, HeldOrder::AsDrawn);
            ASSERT_EQ(Frame(*room, PolygonFill::Spans, HeldOrder::AsDrawn), painted)
                << "tick " << tick;
            ASSERT_EQ(Frame(*room, PolygonFill::Spans, HeldOrder::NearestFirst), painted)
                << "nearest first, tick " << tick;
        }
        room->MotionStep();
    }
    EXPECT_GT(crossing, 100);
}

// Frame after frame nearest first, each over the frame before as the ticks compose them,
// against the painter's frames of a twin room moved the same way.
TEST_P(FrameFillTest, FrameAfterFrameNearestFirstIsThePaintersFrame)
{
    const RoomCase &c = GetParam();
    auto room = Room(c);
    auto twin = Room(c);
    ASSERT_TRUE(room->BackDC && twin->BackDC);
    room->BackDC->SetOptions({.Order = HeldOrder::NearestFirst});
    twin->BackDC->SetOptions({.Fill = PolygonFill::Painter});
    for (int tick = 0; tick <= 150; ++tick) {
        room->ComposeFrame();
        if (tick % 10 == 0) {
            twin->ComposeFrame();
            ASSERT_EQ(room->BackBitmap, twin->BackBitmap) << "tick " << tick;
        }
        room->MotionStep();
        twin->MotionStep();
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, FrameFillTest,
                         testing::Values(RoomCase{"Default", 700, 400, 30},
                                         RoomCase{"Large", 1920, 1080, 30},
                                         RoomCase{"OddAndSmall", 333, 217, 40},
                                         RoomCase{"Tall", 300, 700, 20},
                                         RoomCase{"Crowded", 700, 400, 300}),
                         ByName());

} // namespace
