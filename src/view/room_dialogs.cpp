/*
 * Runs a room's two modal dialogs and applies their results once each closes, whatever way it was
 * closed. Ticks are suspended just around Execute, and changes to the figure list or a body wait
 * until the dialog is destroyed.
 */
#include "view/room_dialogs.h"

#include "body/body_transforms.h"
#include "body/figue.h"
#include "body/spisok_object.h"
#include "dialogs/option_scena.h"
#include "dialogs/options_telo.h"
#include "geometry/truncate.h"
#include "platform/base_demo_window.h"
#include "view/room_view.h"

#include <QString>
#include <algorithm>
#include <cmath>

void EditFigureOptions(TMoveToLineToWindow &room, Figue &f)
{
    int deleteRequested = 0;
    {
        OptionsTelo dialog(&room, &f);
        dialog.SetCaption(QString::fromStdString(f.Name));
        SuspendTicks = 1;
        dialog.Execute();
        SuspendTicks = 0;
        deleteRequested = dialog.DeleteRequested;
    }
    if (deleteRequested != 0 || f.SizeTenths == 0) {
        // The highlight is dropped first, since removal destroys f and would leave the room
        // pointing at it.
        if (room.Highlighted() == &f)
            room.Highlight(nullptr);
        RemoveFigureFrom(room.Figures, &f);
        return;
    }
    // Size counts in tenths of the present one: 10 means unchanged, and it is restored after
    // resizing so the next dialog starts from there.
    if (f.SizeTenths == 10)
        return;
    ResizeBody(f.GetTelo(), f.Center(), LimitedSize(f, f.SizeTenths, room.Width, room.Height));
    f.SizeTenths = 10;
}

void EditSceneOptions(TMoveToLineToWindow &room)
{
    {
        OptionScena dialog(&room, room.LongZ, room.Transparency, room.Brightness);
        SuspendTicks = 1;
        dialog.Execute();
        SuspendTicks = 0;
        // A depth of 150 becomes 200.
        room.LongZ = std::max(dialog.LongZ, SmallestDepth);
        room.Transparency = dialog.Transparency;
        room.Brightness = dialog.Brightness;
    }
    room.RebuildView(room.ClientWidth, room.ClientHeight);
}

int LimitedSize(const Figue &f, int tenths, int width, int height)
{
    const double radius = f.Radius();
    if (!std::isfinite(radius) || radius <= 0.0) // no size to limit by, nothing to divide by
        return tenths;
    int s = tenths;
    // With radius 50 and width 300, 30 tenths gives 150 > 100, so s becomes 20; 25 tenths compares
    // as 2, gives 100 and stays. The height test then starts from this s.
    if (radius * (s / 10) > width / 3)
        s = TruncToInt(width / radius * 10 / 3);
    if (radius * (s / 10) > height / 3)
        s = TruncToInt(height / radius * 10 / 3);
    return s;
}

// Repaints during a dialog walk the list and move its cursor, so f's node is found again.
void RemoveFigureFrom(SpisokObject &figures, const Figue *f)
{
    for (int i = 0; i < figures.Count; ++i) {
        figures.Select(i);
        if (figures.GetCurrent() == f) {
            figures.RemoveCurrent(); // the figure goes with the returned owner
            return;
        }
    }
}
