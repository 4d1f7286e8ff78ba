// The room's side of the views of the drawing: which are on, and drawing them over a frame.
#include "platform/device_pixels.h"
#include "view/picture_bound.h"
#include "view/pipeline_views.h"
#include "view/room_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

void TMoveToLineToWindow::SetViews(ViewSet shown)
{
    views = shown;
    // Only the perspective view follows the mouse: without it moves cost nothing.
    const bool follow = views.Has(PipelineView::Perspective);
    setMouseTracking(follow);
    if (!follow)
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

// The picture's pixels to the window's logical ones, as paintEvent puts the frame there.
QTransform TMoveToLineToWindow::PictureToWindow() const
{
    const QSize client = DeviceSize(size(), builtRatio);
    const QSize picture(ClientWidth, ClientHeight);
    if (DrawnAtBound(picture, client) && !picture.isEmpty())
        return QTransform::fromScale(width() / static_cast<qreal>(picture.width()),
                                     height() / static_cast<qreal>(picture.height()));
    return QTransform::fromScale(1.0 / builtRatio, 1.0 / builtRatio);
}

// Lines and texts as wide in device pixels as one logical pixel, so a dense screen shows them
// as plainly as any other.
int TMoveToLineToWindow::ViewUnit() const
{
    return static_cast<int>(std::lround(std::clamp(builtRatio, 1.0, 8.0)));
}

void TMoveToLineToWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (views.Has(PipelineView::Perspective)) {
        viewCursor = RoomPoint(event->position());
        update();
    }
    TBaseDemoWindow::mouseMoveEvent(event);
}

void TMoveToLineToWindow::leaveEvent(QEvent *event)
{
    if (viewCursor) {
        viewCursor.reset();
        update();
    }
    TBaseDemoWindow::leaveEvent(event);
}
