#include "view/room_picture.h"

#include "geometry/truncate.h"
#include "platform/device_context.h"
#include "view/room_view.h"

#include <QImage>
#include <QPoint>
#include <algorithm>

namespace {

// A channel pushed past 255 is drawn as 255: only its low eight bits, as a brush's colour is
// packed, would turn the blue walls green and then purple above about 136 %.
int Brightened(int channel, double brightness)
{
    return std::clamp(TruncToInt(channel * brightness), 0, 255);
}

} // namespace

QSize BackWallSize(QSize client, int longZ, int vanishZ)
{
    const double backWall = 1.0 - longZ / static_cast<double>(longZ + vanishZ);
    // A depth outside the room's range must not push the corners beyond the window's ints.
    const int kxp = std::clamp(TruncToInt(backWall * client.width() * 0.5), 0, client.width());
    const int kyp = std::clamp(TruncToInt(backWall * client.height() * 0.5), 0, client.height());
    return {2 * kxp, 2 * kyp};
}

void DrawRoomPicture(DeviceContext &dc, QSize client, QSize backWall, double brightness,
                     const QImage &wall, const QImage &floor)
{
    const int kxp = backWall.width() / 2;
    const int kyp = backWall.height() / 2;
    const int cx = client.width() / 2;
    const int cy = client.height() / 2;
    const int w = client.width();
    const int h = client.height();

    const int sideRed = Brightened(48, brightness);
    const int sideGreen = Brightened(116, brightness);
    const int sideBlue = Brightened(187, brightness);
    const QPoint left[4] = {{0, 0}, {cx - kxp, cy - kyp}, {cx - kxp, cy + kyp}, {0, h}};
    TMoveToLineToWindow::FillQuad(dc, left, 0, 0, 100, sideRed, sideGreen, sideBlue, 1);
    const QPoint right[4] = {{w, 0}, {w, h}, {cx + kxp, cy + kyp}, {cx + kxp, cy - kyp}};
    TMoveToLineToWindow::FillQuad(dc, right, 0, 0, 100, sideRed, sideGreen, sideBlue, 1);
    const QPoint ceiling[4] = {{0, 0}, {w, 0}, {cx + kxp, cy - kyp}, {cx - kxp, cy - kyp}};
    TMoveToLineToWindow::FillQuad(dc, ceiling, 0, 0, 100, Brightened(19, brightness),
                                  Brightened(131, brightness), Brightened(137, brightness), 1);
    const QPoint floorQuad[4] = {{cx - kxp, cy + kyp}, {cx + kxp, cy + kyp}, {w, h}, {0, h}};
    TMoveToLineToWindow::FillQuad(dc, floorQuad, 0, 0, 100, 0, 0, 0, 1);

    // Each picture whole: 250 x 100 and 250 x 200 for the room's own.
    dc.StretchBlt(cx - kxp, cy + kyp, 2 * kxp, kyp, floor, 0, 0, floor.width(), floor.height());
    dc.StretchBlt(cx - kxp, cy - kyp, 2 * kxp, 2 * kyp, wall, 0, 0, wall.width(), wall.height());
}
