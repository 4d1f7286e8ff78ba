#pragma once

#include <QRect>

class QPainter;

// The animation stands still because the user paused it: ticks are suspended while no modal
// dialog is open (a dialog suspends them too, and is no pause).
bool AnimationPaused();

// The «Пауза» mark in the top right corner of a room of that rectangle (logical pixels): light
// text on a dark box, smaller in a small room, left out where even its smallest form would not
// fit. Drawn over what the window shows, never into the room's frames.
void DrawPauseMark(QPainter &painter, const QRect &client);

// Where the mark goes in such a room; empty where it does not fit.
QRect PauseMarkRect(const QRect &client);

// Tells when the mark must come or go: the pause begun or ended, or a dialog opened over it or
// closed. Asked on every timer tick, which goes on while the ticks are suspended.
class PauseWatch {
public:
    bool Changed()
    {
        const bool now = AnimationPaused();
        const bool changed = now != shown;
        shown = now;
        return changed;
    }

private:
    bool shown = false;
};
