#include "body/body_transforms.h"
#include "case_names.h"
#include "figures/figure_kinds.h"
#include "parallel/work_crew.h"
#include "placed_room.h"
#include "scene/scena_window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QRgb>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// A tick spreads the figures' own moves, the drawing of the bodies and the frame's bands of rows
// over the tick's threads. Whatever their number, every tick must leave the figures and the frame
// exactly as one thread does: the rooms below are ticked with 1, 2, 3 and 8 threads and every
// tick's figures and pixels are compared, bit for bit, with the one-thread run.
namespace {

struct RoomCase {
    const char *name;
    int width;
    int height;
    int figures;
    int ticks;
};

void PrintTo(const RoomCase &c, std::ostream *out)
{
    *out << c.name;
}

// A hash of everything a tick may change, a word at a time (FNV-1a's step on whole words).
struct Digest {
    std::uint64_t Value = 14695981039346656037ULL;
    void Add(std::uint64_t v)
    {
        Value ^= v;
        Value *= 1099511628211ULL;
        Value ^= Value >> 29;
    }
    void Add(double v) { Add(std::bit_cast<std::uint64_t>(v)); }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    void Add(const Tochka &p)
    {
        Add(p.x);
        Add(p.y);
        Add(p.z);
    }
};

std::uint64_t FiguresDigest(TScenaWindow &room)
{
    Digest d;
    SpisokObject &figures = room.Figures;
    d.Add(figures.Current);
    for (const int position : figures.Order)
        d.Add(position);
    for (int p = 0; p < figures.Count; ++p) {
        const Figue &f = *figures.ByOrder(p);
        d.Add(f.Velocity);
        for (int k = 0; k < f.Body.View->Capacity(); ++k) {
            d.Add(f.Body.View->Get(k));
            d.Add(f.Body.Model->Get(k));
        }
        const Grani &faces = *f.Body.Faces;
        d.Add(faces.Current);
        for (const std::int8_t face : faces.Order)
            d.Add(face);
        for (const Gran &face : faces.Faces) {
            d.Add(face.Normal);
            d.Add(face.Visible);
            d.Add(face.Cursor);
        }
    }
    return d.Value;
}

std::uint64_t FrameDigest(const QImage &frame)
{
    Digest d;
    for (int y = 0; y < frame.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            d.Add(std::uint64_t{row[x]});
    }
    return d.Value;
}

class ThreadedTickTest : public testing::TestWithParam<RoomCase> {
protected:
    struct Run {
        std::vector<std::uint64_t> Figures; // per tick
        std::vector<std::uint64_t> Frames;
    };

    // The room, ticked as the timer ticks it, on the given number of threads.
    static Run Ticks(const RoomCase &c, int threads)
    {
        SetTickThreads(threads);
        const std::unique_ptr<TScenaWindow> room = PlacedRoom(c.width, c.height, c.figures);
        Run run;
        for (int tick = 0; tick < c.ticks; ++tick) {
            if (tick % FrameEvery == 0) {
                room->Tick();
                run.Frames.push_back(FrameDigest(room->BackBitmap));
            } else {
                room->MotionStep();
            }
            run.Figures.push_back(FiguresDigest(*room));
        }
        return run;
    }

    // Every fourth tick is a whole one, with its frame; the others only move the figures, which
    // keeps the run short under the sanitizers. Frames far apart still go down over the last one.
    static constexpr int FrameEvery = 4;
};

TEST_P(ThreadedTickTest, EveryThreadCountGivesTheOneThreadTicks)
{
    const RoomCase &c = GetParam();
    const int kept = TickThreads();
    const Run one = Ticks(c, 1);
    for (const int threads : {2, 3, 8}) {
        const Run many = Ticks(c, threads);
        ASSERT_EQ(TickCrew().Threads(), threads);
        for (int tick = 0; tick < c.ticks; ++tick) {
            const std::size_t t = static_cast<std::size_t>(tick);
            ASSERT_EQ(many.Figures[t], one.Figures[t]) << threads << " threads, tick " << tick;
            if (tick % FrameEvery == 0) {
                ASSERT_EQ(many.Frames[t / FrameEvery], one.Frames[t / FrameEvery])
                    << threads << " threads, frame of tick " << tick;
            }
        }
    }
    // The frames change from tick to tick, so equal digests are not those of a frozen room.
    EXPECT_NE(one.Frames.front(), one.Frames.back());
    SetTickThreads(kept);
}

// Crowds that are drawn nearest first in many bands and parts, figures flying in from the
// front, crossing the window's edges and reflected below its bottom; an odd size splits rows
// and figures unevenly.
INSTANTIATE_TEST_SUITE_P(Rooms, ThreadedTickTest,
                         testing::Values(RoomCase{"Crowded", 700, 400, 100, 200},
                                         RoomCase{"OddAndTall", 333, 517, 60, 200}),
                         ByName());

} // namespace
