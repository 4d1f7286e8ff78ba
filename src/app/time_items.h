#pragma once

class CommandTarget;
class QMenu;

// Puts time under control into the popup that holds the room commands, before its last item
// (after «&Пауза» where that is already in): «&Шаг» (while paused: one tick of every room),
// the «Ско&рость» submenu of ticks per second, and «&Начать заново» for the active room. Step
// and restart go along the route, which must outlive the popup, and are enabled as it answers;
// the speed is the program's own and always at hand. Does nothing to a popup without the scene
// options.
void AddTimeItems(QMenu &popup, CommandTarget &route);
