#pragma once

#include <QPoint>
#include <QPointF>

class Figue;
class QKeyEvent;
class SpisokObject;
class TMoveToLineToWindow;

// How a room answers the mouse and the keyboard: which figure a point picks, the figure under
// the cursor and the one Tab reaches, and what a key means. The room's event handlers forward
// here; the room keeps the state (its figures, its highlight, the views' cursor).

// The pick rule: the nearest body whose square holds the point (the room's pixels, scale room
// units a pixel), or null. Sorts the figures by depth, as a frame does.
Figue *PickFigure(SpisokObject &figures, double scale, QPoint point);

// The figure after from (forward) or before it, in the order the figures came into the room,
// wrapping round: an order the motion does not change. Without from, the oldest going forward
// and the newest going back; null for a room without figures.
Figue *NextInArrival(SpisokObject &figures, const Figue *from, bool forward);

// The cursor at logical (the window's coordinates) over the room: the figure under it is
// highlighted by the click's own rule, and the perspective view follows it.
void FollowMouse(TMoveToLineToWindow &room, QPointF logical);
// The cursor has left the room.
void LoseMouse(TMoveToLineToWindow &room);
// Tab and Shift+Tab: the highlight moves on, its tip at the figure's centre.
void CycleHighlight(TMoveToLineToWindow &room, bool forward);
// A key pressed in the room; false when it is not the room's and goes on to the windows
// around it.
bool AnswerKey(TMoveToLineToWindow &room, const QKeyEvent &event);
