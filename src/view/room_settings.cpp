/*
 * Passes on a picture, readout or views only where asked for, else leaving the room's own; the
 * frame rate is always set.
 */
#include "view/room_settings.h"

void ApplyRoomSettings(TMoveToLineToWindow &room, const RoomSettings &settings)
{
    if (!settings.Picture.isNull())
        room.HangPicture(settings.Picture, settings.Fit);
    if (settings.ShowRate)
        room.SetShowRate(true);
    if (!settings.Views.None())
        room.SetViews(settings.Views);
    room.SetFrameRate(settings.Frames);
}
