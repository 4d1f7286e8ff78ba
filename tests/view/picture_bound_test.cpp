// Rooms larger than their pictures' bound: drawn at the bound and stretched over the window, so
// that no client size from 0 x 0 up to the largest widget Qt makes crashes the raster engine or
// takes more memory than the bound.
#include "view/picture_bound.h"
#include "view/room_view.h"
#include "view_test_support.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Largest = QWIDGETSIZE_MAX; // 16777215

struct BoundCase {
    QSize client;
    QSize picture;
};

std::string Text(QSize s)
{
    return std::to_string(s.width()) + " x " + std::to_string(s.height());
}

// Within the bound a client is drawn as it is; beyond it, evenly scaled down to the largest
// picture that fits, each side with pixels keeping one.
TEST(PictureBound, TheClientWithinTheBoundAndEvenlyScaledDownBeyondIt)
{
    const BoundCase cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 1}, {1, 1}},
        {{700, 400}, {700, 400}},
        {{3840, 2160}, {3840, 2160}},
        {{4096, 4096}, {4096, 4096}}, // exactly the pixel count
        {{8192, 2048}, {8192, 2048}}, // exactly both
        {{0, 300}, {0, 300}},
        {{8193, 100}, {8192, 100}},    // by the side
        {{4097, 4096}, {4096, 4096}},  // by the count
        {{20000, 9000}, {6105, 2748}}, // 6106 x 2748 rounded, a column over the count
        {{32767, 32767}, {4096, 4096}},
        {{Largest, Largest}, {4096, 4096}},
        {{Largest, 1}, {8192, 1}},
        {{1, Largest}, {1, 8192}},
        {{0, Largest}, {0, 8192}},
    };
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(Text(c.client));
        EXPECT_EQ(PictureSize(c.client), c.picture);
        EXPECT_EQ(PictureSize(c.picture), c.picture) << "a picture at the bound stays as it is";
    }
}

// A window of another program up to the bound is the room's whole; a larger one has the room
// in its centre, at the bound.
TEST(PictureBound, TheRoomInAForeignWindowAtMostTheWindowBound)
{
    const struct {
        QSize foreign;
        QRect child;
    } cases[] = {
        {{320, 240}, {0, 0, 320, 240}},        {{16384, 16384}, {0, 0, 16384, 16384}},
        {{16385, 100}, {0, 0, 16384, 100}},    {{32767, 32767}, {8191, 8191, 16384, 16384}},
        {{100, 32767}, {0, 8191, 100, 16384}}, {{0, 0}, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(Text(c.foreign));
        EXPECT_EQ(BoundedChild(c.foreign), c.child);
    }
}

// Over the whole range of sizes, of every shape: the bound holds, both sides shrink by the same
// factor (within the pixel each is rounded to), and no picture is smaller than it needs to be.
TEST(PictureBound, HoldsForEveryShapeUpToTheLargestWidget)
{
    std::vector<int> sides = {0, 1, 2, 3, 700, 4095, 4096, 4097, 8191, 8192, 8193, 32767, Largest};
    for (int s = 5; s < Largest; s = s * 3 + 1)
        sides.push_back(s);
    for (const int w : sides)
        for (const int h : sides) {
            const QSize client(w, h);
            SCOPED_TRACE(Text(client));
            const QSize picture = PictureSize(client);
            ASSERT_LE(picture.width(), std::min(w, MaxPictureSide));
            ASSERT_LE(picture.height(), std::min(h, MaxPictureSide));
            ASSERT_LE(qint64{picture.width()} * picture.height(), MaxPicturePixels);
            ASSERT_EQ(picture.width() > 0, w > 0);
            ASSERT_EQ(picture.height() > 0, h > 0);
            if (picture == client || w == 0 || h == 0)
                continue;
            const double k = std::max(picture.width(), picture.height()) / double(std::max(w, h));
            for (const auto &[side, shown] :
                 {std::pair{w, picture.width()}, std::pair{h, picture.height()}})
                ASSERT_LE(std::abs(std::max(side * k, 1.0) - shown), 1.5) << "scaled evenly";
            const bool fillsSide = std::max(picture.width(), picture.height()) == MaxPictureSide;
            const bool fillsCount =
                qint64{picture.width() + 1} * (picture.height() + 1) > MaxPicturePixels;
            ASSERT_TRUE(fillsSide || fillsCount) << Text(picture) << " could be larger";
        }
}

// Whether the pixel at p of the client shows the picture's pixel under it, stretched without
// smoothing. Qt samples in fixed point, so where the picture's pixel changes between two of the
// client's it may change a client pixel early or late.
bool ShowsAround(const QImage &shown, QPoint p, const QImage &picture, QSize client)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint seen = PicturePoint(p + QPoint(dx, dy), client, picture.size());
            if (picture.rect().contains(seen) && PixelAt(shown, p) == PixelAt(picture, seen))
                return true;
        }
    return false;
}

void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

class PickRecorder : public TMoveToLineToWindow {
public:
    void EditFigure(Figue *f) override { picked.push_back(f); }

    std::vector<Figue *> picked;
};

// A room inside a small window, as a maximised room in a huge main window is: only the window's
// own pixels are ever painted, while the room is as large as it is made.
class HugeRoom : public ::testing::Test {
protected:
    HugeRoom()
    {
        window.resize(700, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    PickRecorder &NewRoom()
    {
        room = std::make_unique<PickRecorder>();
        room->setParent(&window);
        room->SetupWindow();
        room->show();
        return *room;
    }

    void Click(QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, room->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(room.get(), &press);
    }

    QWidget window;
    std::unique_ptr<PickRecorder> room; // a child of the window, gone before it
};

// Resized to sizes beyond the bound, the room is drawn at the bound (the empty-room picture and
// the back buffer alike) and still looks like a room; a tick's frame shows the picture
// stretched over the window, and a click picks the body drawn under it.
TEST_F(HugeRoom, IsDrawnAtTheBoundStretchedOverTheWindowAndPicksThroughTheStretch)
{
    const BoundCase cases[] = {
        {{32767, 32767}, {4096, 4096}},
        {{20000, 9000}, {6105, 2748}},
        {{Largest, Largest}, {4096, 4096}},
    };
    for (const BoundCase &c : cases) {
        SCOPED_TRACE(Text(c.client));
        NewRoom().resize(c.client);
        Settle(); // the splash, stretched over the whole room, then a frame
        const int w = c.picture.width();
        const int h = c.picture.height();
        ASSERT_EQ(QSize(room->ClientWidth, room->ClientHeight), c.picture);
        EXPECT_EQ(room->RoomBitmap.size(), c.picture);
        EXPECT_EQ(room->BackBitmap.size(), c.picture);
        EXPECT_EQ(room->Scale, 700.0 / w);
        EXPECT_NEAR(room->Height, 700.0 * h / w, 1.0) << "the room's shape is the window's";
        EXPECT_EQ(PixelAt(room->RoomBitmap, w / 14, h / 2), (Rgb{47, 114, 185})) << "left wall";
        EXPECT_EQ(PixelAt(room->RoomBitmap, w / 2, h / 16), (Rgb{18, 129, 135})) << "ceiling";
        EXPECT_EQ(PixelAt(room->RoomBitmap, w * 3 / 35, h - 3), Rgb{}) << "floor";

        // The window shows the room's top left corner, where ceiling and wall meet.
        Figue &body = AddDiamond(*room, {350, room->Height / 2.0, 0}, 70, {200, 0, 0});
        room->Paint();
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        int differing = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 700; ++x)
                differing += ShowsAround(shown, {x, y}, room->BackBitmap, c.client) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "pixels the stretched picture does not show there";

        // The body spans 280 to 420 of the room's 700 units across, at half its height.
        const struct {
            double across; // of the client's width
            bool picked;
        } clicks[] = {{0.5, true}, {0.41, true}, {0.59, true}, {0.39, false}, {0.61, false}};
        for (const auto &click : clicks) {
            SCOPED_TRACE(::testing::Message() << "at " << click.across << " across");
            room->picked.clear();
            Click({std::floor(click.across * c.client.width()), c.client.height() / 2.0});
            EXPECT_EQ(room->picked,
                      click.picked ? std::vector<Figue *>{&body} : std::vector<Figue *>{});
        }
    }
}

// Shrunk from a huge size straight to a pixel, or to nothing, the room lets its big pictures go.
TEST_F(HugeRoom, ShrunkStraightToAPixelKeepsNoneOfItsBigPictures)
{
    NewRoom();
    for (const QSize small : {QSize(1, 1), QSize(0, 0), QSize(Largest, 0)}) {
        SCOPED_TRACE(Text(small));
        room->resize(32767, 32767);
        Settle();
        room->resize(small);
        Settle();
        const QSize expected = PictureSize(small);
        EXPECT_EQ(QSize(room->ClientWidth, room->ClientHeight), expected);
        const QSize held = expected.isEmpty() ? QSize(0, 0) : expected; // a null picture's
        EXPECT_EQ(room->BackBitmap.size(), held);
        EXPECT_EQ(room->RoomBitmap.size(), held);
    }
}

} // namespace
