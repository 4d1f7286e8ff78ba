// The room's side of the views of the drawing: which are on, and drawing them over a frame.
#include "platform/device_pixels.h"
#include "view/picture_bound.h"
#include "view/pipeline_views.h"
#include "view/room_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

void TMoveToLineToWindow::SetViews(ViewSet shown)
{
    views = shown;
    if (!views.Has(PipelineView::Perspective)) // only that view follows the mouse
        viewCursor.reset();
    update();
}

// Labels last, so that no line runs over a number.
void TMoveToLineToWindow::DrawViews(QPainter &painter)
{
    if (views.None())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const int unit = ViewUnit();
    if (views.Has(PipelineView::Wireframe))
        DrawWireframe(painter, *this);
    if (views.Has(PipelineView::Pick))
        DrawPickSquares(painter, *this, unit);
    if (views.Has(PipelineView::Hidden))
        DrawHiddenFaces(painter, *this, unit);
    if (views.Has(PipelineView::Normals))
        DrawNormals(painter, *this, unit);
    if (views.Has(PipelineView::Perspective))
        DrawPerspective(painter, *this, viewCursor, unit);
    if (views.Has(PipelineView::Order))
        DrawOrder(painter, *this, views.Has(PipelineView::Wireframe), unit);
    painter.restore();
}

QImage TMoveToLineToWindow::ShownFrame()
{
    // Composed again from the figures as they stand, as a repaint shows them: the same pixels as
    // the last frame shown, and right also in a room not painted since a resize or a restart.
    // The outline of the figure under the cursor is a pointer's aid, drawn on the screen only.
    ComposeFrame();
    QImage shown = BackBitmap.copy(); // deep: the next frame is drawn into BackBitmap in place
    if (views.None() || shown.isNull())
        return shown;
    shown.setDevicePixelRatio(1.0); // the painter in the picture's own pixels
    {
        QPainter painter(&shown);
        DrawViews(painter);
    }
    shown.setDevicePixelRatio(BackBitmap.devicePixelRatio());
    return shown;
}

// Lines and texts as wide in device pixels as one logical pixel, so a dense screen shows them
// as plainly as any other.
int TMoveToLineToWindow::ViewUnit() const
{
    return static_cast<int>(std::lround(std::clamp(builtRatio, 1.0, 8.0)));
}
