#pragma once

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class TMoveToLineToWindow;

// The room the «Вид» items act on: the active one, or null when no room is open.
using RoomFinder = std::function<TMoveToLineToWindow *()>;

// Inserts «&Вид» into the bar before the popup whose action is before (appends it when before
// is null): one checkable item per view of the drawing. Each opening enables them while a room
// is active and checks those that room shows; choosing one turns that view over in that room.
QMenu *AddViewMenu(QMenuBar &bar, QAction *before, RoomFinder activeRoom);
