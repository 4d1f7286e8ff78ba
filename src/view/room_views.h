#pragma once

#include "view/view_set.h"

#include <QImage>
#include <QPoint>
#include <QtGlobal>
#include <optional>

class QPainter;
class TMoveToLineToWindow;

// The views of the drawing over a room's frame (pipeline_views.h draws each), as the room shows
// them: over every frame on the screen, and over the picture it saves or copies. In the
// picture's pixels, whatever the painter maps them to.

// Draws the views that are on, labels last so that no line runs over a number; cursor is the
// perspective view's, in the picture's pixels. Returns at once when no view is on.
void DrawRoomViews(QPainter &painter, TMoveToLineToWindow &room, ViewSet views,
                   std::optional<QPoint> cursor, int unit);

// Lines and texts as wide in device pixels as one logical pixel, so a dense screen shows them
// as plainly as any other.
int ViewUnit(qreal deviceRatio);

// A deep copy of the room's last composed frame with its views drawn over it: the next frame is
// drawn into the back buffer in place.
QImage FrameWithViews(TMoveToLineToWindow &room);
