#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What decides the display the program will need: Qt's platform as the command line or the
// environment choose it, and the variables that name the displays.
struct DisplayEnvironment {
    QString PlatformArgument; // -platform's value; empty when not given
    QString DisplayArgument;  // -display's value, for X11
    QString QtPlatform;       // QT_QPA_PLATFORM
    QString SessionType;      // XDG_SESSION_TYPE
    QString Display;          // DISPLAY
    QString WaylandDisplay;   // WAYLAND_DISPLAY
};

// The command line's Qt options and the process's environment.
DisplayEnvironment CurrentDisplayEnvironment(const QStringList &arguments);

// Whether an X server answers at that display name.
bool CanOpenXDisplay(const QString &name);

// What is missing for the platforms Qt would try, in its order (X11 and Wayland; any other
// platform, offscreen among them, is left to Qt): "DISPLAY is not set", for instance, or
// several such joined by "; ". Empty when one of them can start.
QString MissingDisplay(const DisplayEnvironment &environment,
                       const std::function<bool(const QString &)> &canOpenX);

// Says on standard error, in one line, that there is no display and returns the exit code 1;
// nothing when there is one. Qt itself would abort.
std::optional<int> AnswerMissingDisplay(int argc, char *argv[]);
