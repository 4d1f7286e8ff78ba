#pragma once

#include <QRect>
#include <QTimer>
#include <functional>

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
// closed. It looks a few times a second on a timer of its own, apart from the ticks, which at
// the slowest speed come a second apart.
class PauseWatch {
public:
    static constexpr int LookMs = 50;

    // changed runs on the GUI thread whenever the answer of AnimationPaused() has changed.
    void Start(std::function<void()> changed);
    bool Changed();

private:
    QTimer timer;
    bool shown = false;
};
