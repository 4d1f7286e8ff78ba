#pragma once

#include "view/room_view.h"

#include <QImage>

// What the command line asks of every room it opens, beyond the room's own defaults.
struct RoomSettings {
    QImage Picture;                     // for the back wall; null: the room's own picture 1002
    PictureFit Fit = PictureFit::Cover; // how Picture takes the wall's shape
    bool ShowRate = false;
    ViewSet Views;    // the views of the drawing shown over the frames
    FrameRate Frames; // how often the ticks send a frame: by default, the screen's refresh
};

void ApplyRoomSettings(TMoveToLineToWindow &room, const RoomSettings &settings);
