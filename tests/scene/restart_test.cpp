// «Начать заново»: a room starts again from the same start, so its run repeats pixel for pixel.
#include "body/body_transforms.h"
#include "platform/command_ids.h"
#include "scene/scena_window.h"
#include "scene/start_figures.h"

#include <QApplication>
#include <QCryptographicHash>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr std::int64_t Seed = 1766400000;

class RestartTest : public ::testing::Test {
protected:
    ~RestartTest() override { SetPlacementClock({}); }

    // A shown room as --seed makes it: its crystal and start figures read the counting clock.
    static std::unique_ptr<TScenaWindow> SeededRoom(int figures, QSize size = {700, 400})
    {
        SetPlacementClock(CountingClock(Seed));
        auto room = std::make_unique<TScenaWindow>();
        room->SetupWindow();
        room->resize(size);
        room->show();
        QCoreApplication::processEvents();
        AddStartFigures(*room, CycledKinds(figures));
        SetPlacementClock({});
        return room;
    }

    static QByteArray FrameDigest(const TScenaWindow &room)
    {
        const QImage &frame = room.BackBitmap;
        return QCryptographicHash::hash(QByteArrayView(frame.constBits(), frame.sizeInBytes()),
                                        QCryptographicHash::Sha256);
    }
};

// The same collisions, walls and frames: N ticks after the restart give the frames of the first
// run's N ticks, pixel for pixel, though a figure was added and one deleted on the way.
TEST_F(RestartTest, NTicksAfterARestartGiveTheFirstRunsFrames)
{
    constexpr int n = 400;
    std::unique_ptr<TScenaWindow> room = SeededRoom(15);
    ASSERT_EQ(room->Figures.Count, 16);
    std::vector<QByteArray> first;
    int exchanges = 0;
    for (int tick = 1; tick <= n; ++tick) {
        std::vector<Tochka> before;
        for (int i = 0; i < room->Figures.Count; ++i) {
            room->Figures.Select(i);
            before.push_back(room->Figures.GetCurrent()->Velocity);
        }
        room->Tick();
        first.push_back(FrameDigest(*room));
        for (int i = 0; i < static_cast<int>(before.size()); ++i) {
            room->Figures.Select(i);
            const Tochka v = room->Figures.GetCurrent()->Velocity;
            // A wall only turns a component; an exchange gives another figure's speeds.
            exchanges += std::abs(v.x) != std::abs(before[i].x) ||
                         std::abs(v.y) != std::abs(before[i].y) ||
                         std::abs(v.z) != std::abs(before[i].z);
        }
    }
    ASSERT_GT(exchanges, 0) << "the run has collisions to replay";

    room->AddFigure(3); // the user's own figures are no part of the start
    room->Figures.Select(5);
    room->Figures.RemoveCurrent();
    room->Tick();
    ASSERT_TRUE(room->HasCommand(CM_RESTART));
    room->Command(CM_RESTART);
    EXPECT_EQ(room->Figures.Count, 16);
    for (int tick = 1; tick <= n; ++tick) {
        room->Tick();
        ASSERT_EQ(FrameDigest(*room), first[static_cast<std::size_t>(tick - 1)]) << "tick " << tick;
    }
}

// Each start figure is placed again as it was first placed: the crystal in its 700 x 400 room
// though the window has since changed shape, the others from their own clock readings.
TEST_F(RestartTest, TheStartIsPlacedAgainAsItWasWhateverTheWindowDoes)
{
    std::unique_ptr<TScenaWindow> room = SeededRoom(3, {700, 600});
    const std::vector<TScenaWindow::StartPlacement> &start = room->Start();
    ASSERT_EQ(start.size(), 4u);
    EXPECT_EQ(start[0].Kind, TScenaWindow::RoomCrystal);
    EXPECT_EQ(start[0].Seconds, Seed);
    EXPECT_EQ(start[0].Height, 400);
    for (std::size_t i = 1; i < start.size(); ++i) {
        EXPECT_EQ(start[i].Kind, static_cast<int>(i - 1));
        EXPECT_EQ(start[i].Seconds, Seed + static_cast<std::int64_t>(i)) << "read in turn";
        EXPECT_EQ(start[i].Height, 600);
    }

    std::vector<Tochka> placed;
    for (int i = 0; i < room->Figures.Count; ++i) {
        room->Figures.Select(i);
        placed.push_back(room->Figures.GetCurrent()->Center());
    }
    for (int tick = 0; tick < 50; ++tick)
        room->Tick();
    room->resize(500, 500);
    QCoreApplication::processEvents();
    room->Restart();
    ASSERT_EQ(room->Figures.Count, 4);
    for (int i = 0; i < room->Figures.Count; ++i) {
        room->Figures.Select(i);
        EXPECT_TRUE(room->Figures.GetCurrent()->Center() == placed[static_cast<std::size_t>(i)])
            << "position " << i;
    }
    room->Figures.Select(3);
    EXPECT_EQ(room->Figures.GetCurrent()->Name, "Кристал");
}

} // namespace
