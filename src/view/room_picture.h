#pragma once

#include <QSize>

class DeviceContext;
class QImage;

// The empty room in perspective, drawn into the room's picture once a resize: the side walls,
// the ceiling and the floor as quadrilaterals, the back wall's picture and its reflection on the
// floor. In the picture's pixels, client wide and high.

// The back wall, centred: the front's size shrunk by the depth factor at LongZ, kept within
// the window however deep the room.
QSize BackWallSize(QSize client, int longZ, int vanishZ);

// The walls' colours at the brightness; wall and floor are stretched over the back wall and the
// floor's front half of it.
void DrawRoomPicture(DeviceContext &dc, QSize client, QSize backWall, double brightness,
                     const QImage &wall, const QImage &floor);
