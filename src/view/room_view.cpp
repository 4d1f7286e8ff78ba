#include "view/room_view.h"

#include "geometry/truncate.h"
#include "parallel/work_crew.h"
#include "pictures/floor_picture.h"
#include "pictures/picture_fit.h"
#include "platform/command_ids.h"
#include "platform/device_pixels.h"
#include "view/body_drawing.h"
#include "view/figure_highlight.h"
#include "view/out_of_sight.h"
#include "view/pause_mark.h"
#include "view/picture_bound.h"
#include "view/room_accessible.h"
#include "view/room_picture.h"
#include "view/tick_control.h"

#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cstdint>

namespace {

constexpr int WallBitmapId = 1002;
constexpr int FloorBitmapId = 1003;
constexpr int SplashBitmapId = 1004;

// A frame's figures are drawn on several threads only where that pays for waking them.
constexpr int FiguresPerPart = 16;
constexpr int PartsPerThread = 2;

// Room units per pixel; 0 while the window has no width, so nothing divides by zero.
double ScaleFor(int width, int pixels)
{
    return pixels == 0 ? 0.0 : width / static_cast<double>(pixels);
}

} // namespace

TMoveToLineToWindow::TMoveToLineToWindow(QWidget *parent)
    : TBaseDemoWindow(parent), WallBitmap(LoadBitmapResource(WallBitmapId)),
      FloorBitmap(LoadBitmapResource(FloorBitmapId)),
      SplashBitmap(LoadBitmapResource(SplashBitmapId))
{
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(30, 30, 30));
    setPalette(background);
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent covers every pixel itself
    setFocusPolicy(Qt::StrongFocus);       // so the pause key reaches it inside a document window
    InstallRoomAccessibility();
    setMouseTracking(true); // the figure under the cursor is shown without a click
}

TMoveToLineToWindow::~TMoveToLineToWindow()
{
    ReleaseBackBuffer();
}

void TMoveToLineToWindow::SetupWindow()
{
    builtRatio = DeviceRatio();
    const QSize client = DeviceSize(size(), builtRatio);
    Width = 700;
    VanishZ = 400;
    Scale = ScaleFor(Width, client.width());
    Height = TruncToInt(client.height() * Scale);
    LongZ = 500;
    ClientWidth = 0;
    ClientHeight = 0;
    BuildBackBuffer();
    RoomBitmap = CreateCompatibleBitmap(ClientWidth, ClientHeight);
}

void TMoveToLineToWindow::RebuildView(int cx, int cy)
{
    builtRatio = DeviceRatio();
    // A client beyond the bound gets the room drawn at the bound, stretched over it when shown.
    const QSize picture = PictureSize(QSize(cx, cy));
    Scale = ScaleFor(Width, picture.width());
    Height = TruncToInt(picture.height() * Scale);
    splashPending = true; // shown until the next frame, as after every resize
    frameCap.SendNextTick();
    update();
    ClientWidth = picture.width();
    ClientHeight = picture.height();
    ReleaseBackBuffer();
    BuildBackBuffer();
    RoomBitmap = CreateCompatibleBitmap(ClientWidth, ClientHeight);
    DrawRoom();
}

void TMoveToLineToWindow::BuildBackBuffer()
{
    BackBitmap = CreateCompatibleBitmap(ClientWidth, ClientHeight);
    if (BackBitmap.isNull()) // a window without area has nothing to draw on
        return;
    BackBitmap.setDevicePixelRatio(builtRatio); // so the paint event puts it 1:1 on the screen
    BackDC = std::make_unique<DeviceContext>(BackBitmap);
}

void TMoveToLineToWindow::ReleaseBackBuffer()
{
    BackDC.reset(); // the surface ends before the picture it draws on
    BackBitmap = QImage();
    freshFrame = false;
}

void TMoveToLineToWindow::DrawRoom()
{
    if (RoomBitmap.isNull())
        return;
    const QSize client(ClientWidth, ClientHeight);
    const QSize backWall = BackWallSize(client, LongZ, VanishZ);
    FitHungPicture(backWall);
    DeviceContext room(RoomBitmap);
    DrawRoomPicture(room, client, backWall, Brightness, WallBitmap, FloorBitmap);
}

void TMoveToLineToWindow::FillQuad(DeviceContext &dc, const QPoint points[4], int penRed,
                                   int penGreen, int penBlue, int brushRed, int brushGreen,
                                   int brushBlue, int penWidth)
{
    dc.Polygon(points, 4, PackColour(penRed, penGreen, penBlue), penWidth,
               PackColour(brushRed, brushGreen, brushBlue));
}

void TMoveToLineToWindow::Paint()
{
    if (rateReadout)
        rateReadout->CountTick();
    if (OutOfSight(*this)) {
        freshFrame = false; // the paint that brings the room back composes its frame
        return;
    }
    if (SuspendTicks != 0) // a step: asked for, and shown at once
        frameCap.SendNextTick();
    if (!frameCap.TickSends())
        return; // moved; the next frame sent shows it
    ComposeFrame();
    freshFrame = true;
    if (wholeClient.boundingRect() != rect())
        wholeClient = QRegion(rect());
    repaint(wholeClient); // synchronous: the frame is on the screen before the next room's tick
}

void TMoveToLineToWindow::ComposeFrame()
{
    if (!BackDC)
        return;
    // The room under the reflections under the bodies, far to near; held so that the nearest
    // can go down first and hide the rest without their pixels being written.
    WorkCrew &crew = TickCrew();
    const int parts = BackDC->Observed() ? 1
                                         : std::min(crew.Threads() * PartsPerThread,
                                                    Figures.Count / FiguresPerPart);
    if (parts <= 1) {
        BackDC->HoldPolygons();
        Figures.SortByDepth();
        DrawFloorReflections(ReflectionSqueeze, 0, 0, 0, static_cast<float>(Transparency));
        for (int pos = 0; pos < Figures.Count; ++pos) {
            Figures.SelectByOrder(pos);
            DrawBody(*BackDC, Figures.GetCurrent()->GetTelo(), Scale, partPoints.front());
        }
        BackDC->DrawHeldOver(RoomBitmap, crew);
        DrawRateReadout();
        return;
    }
    // On several threads, each a run of figures far to near: their reflections into one section
    // and their bodies into another, the sections in the order drawn above, so every reflection
    // stays under every body.
    if (boundsCount != Figures.Count) // a part's sections hold at most its figures' faces
        MeasureFigures();
    const std::size_t perPart = static_cast<std::size_t>(Figures.Count / parts + 1);
    BackDC->HoldPolygons(2 * parts, perPart * mostFaces, perPart * mostCorners);
    Figures.SortByDepth();
    const float weight = static_cast<float>(Transparency);
    if (partPoints.size() < static_cast<std::size_t>(parts))
        partPoints.resize(static_cast<std::size_t>(parts));
    crew.Run(parts, [this, parts, weight](int part) {
        BodyPoints &room = partPoints[static_cast<std::size_t>(part)];
        const int from = static_cast<int>(std::int64_t{Figures.Count} * part / parts);
        const int to = static_cast<int>(std::int64_t{Figures.Count} * (part + 1) / parts);
        PolygonTarget &reflections = BackDC->Section(part);
        PolygonTarget &bodies = BackDC->Section(parts + part);
        for (int pos = from; pos < to; ++pos)
            DrawFloorReflection(*Figures.ByOrder(pos), reflections, ReflectionSqueeze, 0, 0, 0,
                                weight, room);
        for (int pos = from; pos < to; ++pos)
            DrawBody(bodies, Figures.ByOrder(pos)->GetTelo(), Scale, room);
    });
    Figures.SelectByOrder(Figures.Count - 1); // the list left as the walk above leaves it
    Figures.GetCurrent();
    BackDC->DrawHeldOver(RoomBitmap, crew);
    DrawRateReadout();
}

void TMoveToLineToWindow::HangPicture(const QImage &wall, PictureFit fit)
{
    hungPicture = wall;
    hungFit = fit;
    fittedFor = QSize();
    WallBitmap = wall;
    FloorBitmap = FloorPicture(wall);
    DrawRoom();
}

// A hung picture is fitted to the wall's shape as the wall is drawn, and its reflection derived
// from it as it is then seen; stretched, it stays as it was hung.
void TMoveToLineToWindow::FitHungPicture(QSize wall)
{
    if (hungPicture.isNull() || hungFit == PictureFit::Stretch || wall == fittedFor)
        return;
    fittedFor = wall;
    WallBitmap = FittedPicture(hungPicture, hungFit, wall);
    FloorBitmap = FloorPicture(WallBitmap);
}

void TMoveToLineToWindow::SetFrameRate(FrameRate rate, FrameCap::Clock clock,
                                       FrameCap::Refresh refresh)
{
    if (!refresh)
        refresh = [this] {
            const QScreen *shownOn = screen();
            return shownOn != nullptr ? shownOn->refreshRate() : 0.0;
        };
    frameCap = FrameCap(rate, std::move(clock), std::move(refresh));
}

void TMoveToLineToWindow::SetShowRate(bool on, RateReadout::Clock clock)
{
    rateReadout = on ? std::make_unique<RateReadout>(std::move(clock)) : nullptr;
}

// Through the frame's own context, so that the next frame knows these pixels are no room's.
void TMoveToLineToWindow::DrawRateReadout()
{
    if (!rateReadout)
        return;
    const QSize client(ClientWidth, ClientHeight);
    // At the normal speed the label says what it always has; another setting is shown with it.
    const int speed = TickControl::Instance().TicksPerSecond();
    const QImage &label = rateReadout->Label(
        Figures.Count, client,
        speed == TickControl::NormalSpeed ? std::nullopt : std::optional<int>(speed));
    if (label.isNull())
        return;
    const int margin = RateReadout::Margin(client);
    BackDC->BitBlt(margin, margin, label.width(), label.height(), label, 0, 0);
}

// The most faces, and face corners, of any one figure. Measured again when the number of
// figures changes; a figure swapped for a larger one in between only costs an allocation.
void TMoveToLineToWindow::MeasureFigures()
{
    boundsCount = Figures.Count;
    mostFaces = 0;
    mostCorners = 0;
    for (int pos = 0; pos < Figures.Count; ++pos) {
        const Telo &body = Figures.ByOrder(pos)->GetTelo();
        if (!body.Faces)
            continue;
        std::size_t corners = 0;
        for (const Gran &face : body.Faces->Faces)
            corners += static_cast<std::size_t>(std::max(face.VertexCount, 0));
        mostFaces = std::max(mostFaces, body.Faces->Faces.size());
        mostCorners = std::max(mostCorners, corners);
    }
}

void TMoveToLineToWindow::resizeEvent(QResizeEvent *event)
{
    TBaseDemoWindow::resizeEvent(event);
    const QSize client = DeviceSize(event->size(), DeviceRatio());
    RebuildView(client.width(), client.height());
}

bool TMoveToLineToWindow::event(QEvent *event)
{
    const bool handled = TBaseDemoWindow::event(event);
    switch (event->type()) {
    case QEvent::ScreenChangeInternal: // how Qt 6.4 tells a widget that its window moved screens
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        FollowDeviceRatio();
        break;
    default:
        break;
    }
    return handled;
}

qreal TMoveToLineToWindow::DeviceRatio() const
{
    return UsableRatio(devicePixelRatio());
}

// A window moved to a screen of another density keeps its logical size, so no resize comes:
// the room is measured and drawn again in the new screen's pixels.
void TMoveToLineToWindow::FollowDeviceRatio()
{
    if (DeviceRatio() == builtRatio || testAttribute(Qt::WA_PendingResizeEvent))
        return; // the same pixels, or the first resize is still to come and measures them
    const QSize client = DeviceSize(size(), DeviceRatio());
    RebuildView(client.width(), client.height());
}

void TMoveToLineToWindow::paintEvent(QPaintEvent *)
{
    // The first paint after a resize shows the splash; a queued update then shows a frame.
    if (splashPending && !freshFrame) {
        splashPending = false;
        if (windowPainter.begin(this)) {
            ShowSplash(windowPainter);
            windowPainter.end();
        }
        QMetaObject::invokeMethod(
            this, [this] { update(); }, Qt::QueuedConnection);
        return;
    }
    if (!freshFrame) { // a repaint asked for by the window system: the same frame, no motion
        ComposeFrame();
        frameCap.Sent();
    }
    // Painted while time stands (the pause mark, under a dialog): when it moves on again, its
    // first tick is shown at once.
    if (SuspendTicks != 0)
        frameCap.SendNextTick();
    freshFrame = false;
    splashPending = false;

    if (!windowPainter.begin(this))
        return;
    windowPainter.setCompositionMode(QPainter::CompositionMode_Source);
    const QSize client = DeviceSize(size(), builtRatio);
    if (DrawnAtBound(BackBitmap.size(), client)) {
        windowPainter.drawImage(rect(), BackBitmap); // drawn at the bound: stretched, unsmoothed
    } else {
        if (BackBitmap.size() != client)
            windowPainter.fillRect(rect(), palette().window());
        windowPainter.drawImage(0, 0, BackBitmap);
    }
    if (!views.None()) {
        windowPainter.save();
        windowPainter.setTransform(PictureToWindow());
        DrawViews(windowPainter);
        windowPainter.restore();
    }
    if (highlighted) // on the screen only, as the mark
        DrawHighlight(windowPainter);
    if (AnimationPaused()) // on the screen only: the frame under it stays the room's
        DrawPauseMark(windowPainter, rect());
    windowPainter.end();
}

// The room's pixels to the window's: 1 : ratio, or stretched where the room is drawn at the bound.
QTransform TMoveToLineToWindow::PictureToWindow() const
{
    const QSize client = DeviceSize(size(), builtRatio);
    if (DrawnAtBound(BackBitmap.size(), client) && ClientWidth > 0 && ClientHeight > 0)
        return QTransform::fromScale(width() / static_cast<double>(ClientWidth),
                                     height() / static_cast<double>(ClientHeight));
    return QTransform::fromScale(1.0 / builtRatio, 1.0 / builtRatio);
}

void TMoveToLineToWindow::DrawHighlight(QPainter &painter)
{
    DrawFigureOutline(painter, PictureToWindow().map(FigureOutline(highlighted->GetTelo(), Scale)));
}

void TMoveToLineToWindow::ShowSplash(QPainter &painter)
{
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (SplashBitmap.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(rect(), SplashBitmap); // unsmoothed: no SmoothPixmapTransform
}

// [Mouse and keys] The rules are in room_input.h; the room keeps the state they change.

// Logical pixels to the pixels the room is drawn in.
QPoint TMoveToLineToWindow::RoomPoint(QPointF logical) const
{
    const QPoint point = DevicePoint(logical, builtRatio);
    const QSize client = DeviceSize(size(), builtRatio);
    const QSize picture(ClientWidth, ClientHeight);
    if (DrawnAtBound(picture, client))
        return PicturePoint(point, client, picture); // the pixel shown there, stretched
    return point;
}

void TMoveToLineToWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        EvLButtonDown(RoomPoint(event->position()));
    } else if (event->button() == Qt::RightButton) {
        EvRButtonDown();
    } else {
        TBaseDemoWindow::mousePressEvent(event);
    }
}

void TMoveToLineToWindow::mouseMoveEvent(QMouseEvent *event)
{
    FollowMouse(*this, event->position());
    TBaseDemoWindow::mouseMoveEvent(event);
}

void TMoveToLineToWindow::leaveEvent(QEvent *event)
{
    LoseMouse(*this);
    TBaseDemoWindow::leaveEvent(event);
}

bool TMoveToLineToWindow::focusNextPrevChild(bool next)
{
    CycleHighlight(next);
    return true;
}

void TMoveToLineToWindow::keyPressEvent(QKeyEvent *event)
{
    if (!AnswerKey(*this, *event))
        TBaseDemoWindow::keyPressEvent(event);
}

void TMoveToLineToWindow::EvLButtonDown(QPoint point)
{
    if (Figue *hit = FigureAt(point))
        EditFigure(hit);
    if (Paused == 1)
        Paused = 0;
}

void TMoveToLineToWindow::EvChar(char32_t ch)
{
    if (ch == PauseKey)
        Paused = Paused == 0 ? 1 : 0;
    SuspendTicks = Paused != 0 ? 1 : 0;
}

void TMoveToLineToWindow::Highlight(Figue *f)
{
    if (f == highlighted)
        return;
    highlighted = f;
    if (!f)
        QToolTip::hideText();
    update(); // the outline comes or goes now, also while no tick paints
}

void TMoveToLineToWindow::RemoveAllFigures()
{
    Highlight(nullptr);
    while (Figures.Count > 0) {
        Figures.Select(0);
        Figures.GetCurrent();
        Figures.RemoveCurrent();
    }
}

// [Views and the shown picture]

void TMoveToLineToWindow::SetViews(ViewSet shown)
{
    views = shown;
    if (!views.Has(PipelineView::Perspective)) // only that view follows the mouse
        viewCursor.reset();
    update();
}

void TMoveToLineToWindow::FollowViewCursor(std::optional<QPoint> at)
{
    if (at ? !views.Has(PipelineView::Perspective) : !viewCursor)
        return;
    viewCursor = at;
    update();
}

// Composed again from the figures as they stand, as a repaint shows them: the same pixels as the
// last frame shown, and right also in a room not painted since a resize or a restart. The
// outline of the figure under the cursor is a pointer's aid, drawn on the screen only.
QImage TMoveToLineToWindow::ShownFrame()
{
    ComposeFrame();
    return FrameWithViews(*this);
}

// [Commands]

// The menu's pause shows whether the rooms stand still and turns that over. Unlike the key, which
// turns over this room's own flag, it cannot leave the rooms as they were when another room's
// flag holds them paused.
void TMoveToLineToWindow::CmPause()
{
    Paused = AnimationPaused() ? 0 : 1;
    SuspendTicks = Paused;
}

bool TMoveToLineToWindow::HasCommand(int id) const
{
    return id == CM_SCENE_OPTIONS || id == CM_PAUSE || id == CM_SAVE_PICTURE ||
           id == CM_COPY_PICTURE || TBaseDemoWindow::HasCommand(id);
}

void TMoveToLineToWindow::Command(int id)
{
    if (id == CM_SCENE_OPTIONS)
        CmSceneOptions();
    else if (id == CM_PAUSE)
        CmPause();
    else if (id == CM_SAVE_PICTURE)
        CmSavePicture();
    else if (id == CM_COPY_PICTURE)
        CmCopyPicture();
    else
        TBaseDemoWindow::Command(id);
}
