/*
 * Draws the chosen views in a fixed order, later ones over earlier. The window's paint and
 * FrameWithViews both come here through the room's DrawViews, the latter with a copy, so the back
 * buffer stays untouched.
 */
#include "view/room_views.h"

#include "view/pipeline_views.h"
#include "view/room_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

void DrawRoomViews(QPainter &painter, TMoveToLineToWindow &room, ViewSet views,
                   std::optional<QPoint> cursor, int unit)
{
    if (views.None())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The paint event's painter arrives in Source mode, where the soft edges of text would replace
    // the frame's pixels instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (views.Has(PipelineView::Wireframe))
        DrawWireframe(painter, room);
    if (views.Has(PipelineView::Pick))
        DrawPickSquares(painter, room, unit);
    if (views.Has(PipelineView::Hidden))
        DrawHiddenFaces(painter, room, unit);
    if (views.Has(PipelineView::Normals))
        DrawNormals(painter, room, unit);
    if (views.Has(PipelineView::Perspective))
        DrawPerspective(painter, room, cursor, unit);
    if (views.Has(PipelineView::Order))
        DrawOrder(painter, room, views.Has(PipelineView::Wireframe), unit);
    painter.restore();
}

int ViewUnit(qreal deviceRatio)
{
    // A whole number from 1 to 8: a ratio of 1.25 gives 1, 1.5 gives 2.
    return static_cast<int>(std::lround(std::clamp(deviceRatio, 1.0, 8.0)));
}

QImage FrameWithViews(TMoveToLineToWindow &room)
{
    QImage shown = room.BackBitmap.copy();
    if (room.Views().None() || shown.isNull())
        return shown;
    shown.setDevicePixelRatio(1.0); // the painter in the picture's own pixels
    {
        // Scoped so that painting ends before the image is changed again and returned.
        QPainter painter(&shown);
        room.DrawViews(painter);
    }
    shown.setDevicePixelRatio(room.BackBitmap.devicePixelRatio());
    return shown;
}
