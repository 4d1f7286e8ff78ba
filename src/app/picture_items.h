#pragma once

class CommandTarget;
class QMenu;
class QWidget;

// Puts «Со&хранить картинку…» (Ctrl+S) and «Ко&пировать картинку» (Ctrl+C) into the popup that
// holds «В&ыход», before it, so that it stays last. Their commands go along the route to the
// active room, which writes or copies its frame; the keys belong to keyOwner's window, so that
// they work with the popup closed, and do nothing while no room takes the command. The route
// must outlive the popup. Does nothing to a popup without the exit command.
void AddPictureItems(QMenu &popup, QWidget &keyOwner, CommandTarget &route);
