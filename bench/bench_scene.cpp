/*
 * Builds rooms in a repeatable state for the benchmarks and counts the pixels that a room's frame
 * sets. A new room's figures are placed by a counting clock and then moved a fixed number of
 * ticks, so nothing here depends on the time of the run. To count, one frame is composed while an
 * observer on the back buffer copies its polygons, and each is then drawn again alone on one
 * scratch bitmap. That bitmap is shared, so each count has to leave it black for the next.
 */
#include "bench_scene.h"

#include "body/body_transforms.h"
#include "figures/figure_kinds.h"
#include "platform/device_context.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <vector>

namespace {

constexpr int SpreadTicks = 200;

struct RecordedPolygon {
    std::vector<QPoint> Points;
    int PenWidth = 1;
};

// The pixels one polygon sets on an empty bitmap, found by drawing it there alone.
std::uint64_t PixelsSet(const RecordedPolygon &polygon, QImage &scratch)
{
    constexpr ColourRef mark = PackColour(255, 255, 255);
    QRect box;
    for (const QPoint &p : polygon.Points)
        box |= QRect(p, QSize(1, 1));
    const int grow = polygon.PenWidth; // a wide pen reaches beyond the corners
    // Corners at x 10 to 20 with a pen of 1 give columns 9 to 21. Clipping to the bitmap keeps the
    // row reads below inside it.
    box = box.adjusted(-grow, -grow, grow, grow) & scratch.rect();
    if (box.isEmpty())
        return 0;
    {
        DeviceContext dc(scratch);
        dc.Polygon(polygon.Points.data(), static_cast<int>(polygon.Points.size()), mark,
                   polygon.PenWidth, mark);
    }
    std::uint64_t covered = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(scratch.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            covered += row[x] != qRgb(0, 0, 0) ? 1 : 0;
            // Only the box is blackened again, so it must hold every pixel drawn, or later
            // polygons would count the leftovers.
            row[x] = qRgb(0, 0, 0);
        }
    }
    return covered;
}

} // namespace

std::unique_ptr<TScenaWindow> MakeBenchScene(int figures, QSize client)
{
    SetPlacementClock([next = std::int64_t{1}]() mutable { return next++; });
    auto window = std::make_unique<TScenaWindow>();
    window->SetupWindow(); // the crystal takes clock 1
    const qreal ratio = window->devicePixelRatio();
    window->resize(qRound(client.width() / ratio), qRound(client.height() / ratio));
    window->show();
    QCoreApplication::processEvents(); // the first resize builds the buffers and the room
    // Rounding can miss the size: 700 at a ratio of 1.5 gives 467, which is 700.5 device pixels.
    if (window->ClientWidth != client.width() || window->ClientHeight != client.height())
        qFatal("the room is %d x %d device pixels, not %d x %d: a device pixel ratio of %g does "
               "not divide the size",
               window->ClientWidth, window->ClientHeight, client.width(), client.height(), ratio);
    // Starts at 1 because the crystal is already one of the figures; a count of 1 adds none.
    for (int i = 1; i < figures; ++i)
        window->AddFigure((i - 1) % FigureKindCount);
    SetPlacementClock({});
    for (int tick = 0; tick < SpreadTicks; ++tick)
        window->MotionStep();
    return window;
}

std::uint64_t CoveredPixels(TScenaWindow &room)
{
    if (!room.BackDC)
        return 0;
    std::vector<RecordedPolygon> polygons;
    room.BackDC->SetOptions({.Observer = [&polygons](const QPoint *points, int count, ColourRef,
                                                     int penWidth, ColourRef) {
        polygons.push_back({std::vector<QPoint>(points, points + count), penWidth});
    }});
    room.ComposeFrame();
    // The observer refers to the local vector, so it must be gone before this function returns.
    room.BackDC->SetOptions({});

    QImage scratch = CreateCompatibleBitmap(room.ClientWidth, room.ClientHeight);
    std::uint64_t covered = 0;
    for (const RecordedPolygon &polygon : polygons)
        covered += PixelsSet(polygon, scratch);
    return covered;
}
