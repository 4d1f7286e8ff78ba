#pragma once

#include <QSize>
#include <QtGlobal>

// A window of another program on the X server that the xcb platform is connected to.
struct X11Window {
    enum class Found { Yes, NoSuchWindow, NotX11 };
    Found State = Found::NotX11;
    QSize Size; // in the server's pixels, when found
};

// Asks the X server about window id; a platform other than xcb (offscreen, wayland) has none.
// Needs the QGuiApplication.
X11Window LookUpX11Window(quint64 id);
