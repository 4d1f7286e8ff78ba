#include "view/pause_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The key right of P, as each platform numbers it: an XKB keycode (evdev's 26 plus 8) under X11,
// Wayland and the other Linux platforms, a PC scan code under Windows, a virtual key on macOS.
constexpr quint32 XkbKeycode = 34;
constexpr quint32 WindowsScanCode = 0x1a;
constexpr quint32 MacVirtualKey = 0x21; // kVK_ANSI_LeftBracket

} // namespace

bool PausesByItsPlace(const QKeyEvent &event, QStringView platformName)
{
    if (event.modifiers() & Qt::ShiftModifier)
        return false;
    if (platformName == u"windows")
        return event.nativeScanCode() == WindowsScanCode;
    if (platformName == u"cocoa")
        return event.nativeVirtualKey() == MacVirtualKey;
    return event.nativeScanCode() == XkbKeycode;
}

bool PausesByItsPlace(const QKeyEvent &event)
{
    return PausesByItsPlace(event, QGuiApplication::platformName());
}
