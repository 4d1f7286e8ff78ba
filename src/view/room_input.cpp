#include "body/body_transforms.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "geometry/truncate.h"
#include "platform/command_ids.h"
#include "platform/device_pixels.h"
#include "view/figure_highlight.h"
#include "view/pause_key.h"
#include "view/pause_mark.h"
#include "view/pick_square.h"
#include "view/picture_bound.h"
#include "view/pipeline_views.h"
#include "view/room_view.h"
#include "view/tick_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

constexpr char32_t PauseKey = U'\u0437'; // Cyrillic small letter ze
constexpr int SmallestDepth = 200;
constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;

} // namespace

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

// The figure under the cursor is found by the click's own rule, so what shows is what a click
// would pick.
void TMoveToLineToWindow::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = RoomPoint(event->position());
    Highlight(FigureAt(at));
    if (highlighted)
        ShowHighlightTip(event->position().toPoint());
    if (views.Has(PipelineView::Perspective)) { // the depth of the figure under the cursor
        viewCursor = at;
        update();
    }
    TBaseDemoWindow::mouseMoveEvent(event);
}

void TMoveToLineToWindow::leaveEvent(QEvent *event)
{
    Highlight(nullptr);
    if (viewCursor) {
        viewCursor.reset();
        update();
    }
    TBaseDemoWindow::leaveEvent(event);
}

bool TMoveToLineToWindow::focusNextPrevChild(bool next)
{
    CycleHighlight(next);
    return true;
}

void TMoveToLineToWindow::keyPressEvent(QKeyEvent *event)
{
    // With Alt, Ctrl or Meta a key is a command for the menus or the desktop, not typing, even
    // where the platform still gives its character; it goes on to the windows around the room.
    if (event->modifiers() & CommandModifiers) {
        TBaseDemoWindow::keyPressEvent(event);
        return;
    }
    if (TimeKey(*event))
        return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && highlighted) { // without a highlight Enter is a character key as before
        QToolTip::hideText();
        EditFigure(highlighted);
        return;
    }
    // The Pause key, and the key that types «з» on the Russian layout whatever layout is active,
    // are that character too, so a pause needs no Russian layout.
    if (event->key() == Qt::Key_Pause || PausesByItsPlace(*event)) {
        EvChar(PauseKey);
        return;
    }
    const QString text = event->text();
    if (text.isEmpty()) {
        TBaseDemoWindow::keyPressEvent(event);
        return;
    }
    for (const char32_t ch : text.toUcs4())
        EvChar(ch);
}

// Keys of time under control. While the animation is paused, '.' and Right step every room.
// A '.' that steps is no character key: passed on to EvChar it would set the suspension from
// this room's own Paused flag, which the menu's pause leaves clear, and so resume every room.
// + and − change the speed, and are no character keys either when they do; otherwise each key
// keeps its old meaning.
bool TMoveToLineToWindow::TimeKey(const QKeyEvent &event)
{
    const QString text = event.text();
    if (event.key() == Qt::Key_Right || text == QLatin1String("."))
        return TickControl::Instance().Step();
    if (text == QLatin1String("+"))
        return TickControl::Instance().Faster();
    if (text == QLatin1String("-") || text == QStringLiteral("−"))
        return TickControl::Instance().Slower();
    return false;
}

Figue *TMoveToLineToWindow::FigureAt(QPoint point)
{
    Figures.SortByDepth();
    const double mx = point.x() * Scale;
    const double my = point.y() * Scale;
    for (int pos = Figures.Count - 1; pos >= 0; --pos) { // nearest body first
        Figures.SelectByOrder(pos);
        Figue *f = Figures.GetCurrent();
        if (PickSquareOf(*f).Contains(mx, my))
            return f;
    }
    return nullptr;
}

void TMoveToLineToWindow::EvLButtonDown(QPoint point)
{
    if (Figue *hit = FigureAt(point))
        EditFigure(hit);
    if (Paused == 1)
        Paused = 0;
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

int TMoveToLineToWindow::PositionOf(const Figue *f)
{
    for (int i = 0; i < Figures.Count; ++i) {
        Figures.Select(i);
        if (Figures.GetCurrent() == f)
            return i;
    }
    return -1;
}

// Oldest first, as the figures came into the room: an order that the motion does not change.
void TMoveToLineToWindow::CycleHighlight(bool forward)
{
    const int n = Figures.Count;
    if (n == 0)
        return;
    const int at = highlighted ? PositionOf(highlighted) : -1;
    const int age = at < 0 ? (forward ? -1 : n) : n - 1 - at; // 0 for the oldest
    const int next = ((forward ? age + 1 : age - 1) % n + n) % n;
    Figures.Select(n - 1 - next);
    Highlight(Figures.GetCurrent());
    // At the figure's centre where that is on the window, else at the window's.
    const Tochka c = highlighted->Center();
    const QPointF centre = Scale > 0.0 ? PictureToWindow().map(QPointF(c.x / Scale, c.y / Scale))
                                       : QPointF(rect().center());
    ShowHighlightTip(QRectF(rect()).contains(centre) ? centre.toPoint() : rect().center());
}

void TMoveToLineToWindow::ShowHighlightTip(QPoint logical)
{
    QToolTip::showText(mapToGlobal(logical), FigureTip(*highlighted, LongZ + VanishZ), this);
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

void TMoveToLineToWindow::EditFigure(Figue *f)
{
    int deleteRequested = 0;
    {
        OptionsTelo dialog(this, f);
        dialog.SetCaption(QString::fromStdString(f->Name));
        SuspendTicks = 1;
        dialog.Execute();
        SuspendTicks = 0;
        deleteRequested = dialog.DeleteRequested;
    }
    if (deleteRequested != 0 || f->SizeTenths == 0) {
        RemoveFigure(f);
        return;
    }
    if (f->SizeTenths == 10)
        return;
    ResizeBody(f->GetTelo(), f->Center(), LimitedSize(*f, f->SizeTenths));
    f->SizeTenths = 10;
}

// A body may grow to a third of the room's width and of its height. Only the whole part of
// s / 10 is compared, so requests below 10 are never limited.
int TMoveToLineToWindow::LimitedSize(Figue &f, int tenths) const
{
    const double radius = f.Radius();
    if (!std::isfinite(radius) || radius <= 0.0) // no size to limit by, nothing to divide by
        return tenths;
    int s = tenths;
    if (radius * (s / 10) > Width / 3)
        s = TruncToInt(Width / radius * 10 / 3);
    if (radius * (s / 10) > Height / 3)
        s = TruncToInt(Height / radius * 10 / 3);
    return s;
}

// Repaints during the dialog walk the list and move its cursor, so f's node is found again.
void TMoveToLineToWindow::RemoveFigure(Figue *f)
{
    if (f == highlighted)
        Highlight(nullptr);
    for (int i = 0; i < Figures.Count; ++i) {
        Figures.Select(i);
        if (Figures.GetCurrent() == f) {
            Figures.RemoveCurrent(); // the figure goes with the returned owner
            return;
        }
    }
}

void TMoveToLineToWindow::EvChar(char32_t ch)
{
    if (ch == PauseKey)
        Paused = Paused == 0 ? 1 : 0;
    SuspendTicks = Paused != 0 ? 1 : 0;
}

// The menu's pause shows whether the rooms stand still and turns that over. Unlike the key, which
// turns over this room's own flag, it cannot leave the rooms as they were when another room's
// flag holds them paused.
void TMoveToLineToWindow::CmPause()
{
    Paused = AnimationPaused() ? 0 : 1;
    SuspendTicks = Paused;
}

void TMoveToLineToWindow::CmSceneOptions()
{
    {
        OptionScena dialog(this, LongZ, Transparency, Brightness);
        SuspendTicks = 1;
        dialog.Execute();
        SuspendTicks = 0;
        LongZ = std::max(dialog.LongZ, SmallestDepth);
        Transparency = dialog.Transparency;
        Brightness = dialog.Brightness;
    }
    RebuildView(ClientWidth, ClientHeight);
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
