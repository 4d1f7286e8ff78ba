#include "body/body_transforms.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "geometry/truncate.h"
#include "platform/command_ids.h"
#include "platform/device_pixels.h"
#include "view/pause_key.h"
#include "view/pause_mark.h"
#include "view/pick_square.h"
#include "view/picture_bound.h"
#include "view/room_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <algorithm>
#include <cmath>

namespace {

constexpr char32_t PauseKey = U'\u0437'; // Cyrillic small letter ze
constexpr int SmallestDepth = 200;
constexpr Qt::KeyboardModifiers CommandModifiers =
    Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier;

} // namespace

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

// Logical pixels to the pixels the room is drawn in.
QPoint TMoveToLineToWindow::RoomPoint(QPointF position) const
{
    const QPoint point = DevicePoint(position, builtRatio);
    const QSize client = DeviceSize(size(), builtRatio);
    const QSize picture(ClientWidth, ClientHeight);
    if (DrawnAtBound(picture, client))
        return PicturePoint(point, client, picture); // the pixel shown there, stretched
    return point;
}

void TMoveToLineToWindow::keyPressEvent(QKeyEvent *event)
{
    // With Alt, Ctrl or Meta a key is a command for the menus or the desktop, not typing, even
    // where the platform still gives its character; it goes on to the windows around the room.
    if (event->modifiers() & CommandModifiers) {
        TBaseDemoWindow::keyPressEvent(event);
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

void TMoveToLineToWindow::EvLButtonDown(QPoint point)
{
    Figures.SortByDepth();
    const double mx = point.x() * Scale;
    const double my = point.y() * Scale;
    Figue *hit = nullptr;
    for (int pos = Figures.Count - 1; pos >= 0 && !hit; --pos) { // nearest body first
        Figures.SelectByOrder(pos);
        Figue *f = Figures.GetCurrent();
        if (PickSquareOf(*f).Contains(mx, my))
            hit = f;
    }
    if (hit)
        EditFigure(hit);
    if (Paused == 1)
        Paused = 0;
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
    return id == CM_SCENE_OPTIONS || id == CM_PAUSE || TBaseDemoWindow::HasCommand(id);
}

void TMoveToLineToWindow::Command(int id)
{
    if (id == CM_SCENE_OPTIONS)
        CmSceneOptions();
    else if (id == CM_PAUSE)
        CmPause();
    else
        TBaseDemoWindow::Command(id);
}
