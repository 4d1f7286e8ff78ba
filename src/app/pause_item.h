#pragma once

class CommandTarget;
class QMenu;

// Puts the checkable «&Пауза» item into the popup that holds the room commands, before its last
// item, so the popup's own first and last items keep their places. It shows whether the rooms
// stand still each time the popup opens, with the room's key beside it, and sends the pause
// command along the route, which must outlive the popup. Does nothing to a popup without the
// scene options.
void AddPauseItem(QMenu &popup, CommandTarget &route);
