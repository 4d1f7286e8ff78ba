/*
 * Finds out whether any platform Qt would try has a display to reach, and if not, ends the start
 * with a single line. AnswerMissingDisplay gathers argv and the environment into a
 * DisplayEnvironment, and MissingDisplay walks the platforms in order until one looks usable. The
 * X test is passed in as a function, so that decision itself touches neither the environment nor a
 * server. All this has to run before QApplication is constructed.
 */
#include "app/display_check.h"

#include <QFileInfo>
#include <QTextStream>

#ifdef KALVIX_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

// Differs from the 2 of a command-line mistake, so a script can tell them apart.
constexpr int NoDisplayCode = 1;

// Qt's option with its value: "-platform xcb" or "--platform xcb".
QString QtOptionValue(const QStringList &arguments, const QString &name)
{
    // Starts after the program name and stops one short of the end, so an option given last,
    // without a value, counts as not given.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1Char('-') + name || argument == QStringLiteral("--") + name)
            return arguments[i + 1];
    }
    return {};
}

// The platforms Qt tries, in its order: the command line's, then QT_QPA_PLATFORM's, else its
// default, which puts Wayland first in a Wayland session.
QStringList PlatformsTried(const DisplayEnvironment &environment)
{
    // One source wins outright, without merging: with -platform offscreen, QT_QPA_PLATFORM is not
    // looked at.
    QString platforms = environment.PlatformArgument;
    if (platforms.isEmpty())
        platforms = environment.QtPlatform;
    if (platforms.isEmpty()) {
        const bool wayland = !environment.WaylandDisplay.isEmpty() ||
                             environment.SessionType == QLatin1String("wayland");
        platforms = wayland ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList names;
    for (const QString &platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        names << platform.section(QLatin1Char(':'), 0, 0).trimmed(); // "xcb:option" is xcb
    return names;
}

} // namespace

DisplayEnvironment CurrentDisplayEnvironment(const QStringList &arguments)
{
    DisplayEnvironment environment;
    environment.PlatformArgument = QtOptionValue(arguments, QStringLiteral("platform"));
    environment.DisplayArgument = QtOptionValue(arguments, QStringLiteral("display"));
    environment.QtPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    environment.SessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    environment.Display = qEnvironmentVariable("DISPLAY");
    environment.WaylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    return environment;
}

bool CanOpenXDisplay(const QString &name)
{
#ifdef KALVIX_HAVE_XCB
    const QByteArray display = name.toLocal8Bit();
    // xcb_connect does not return null on failure; the error has to be asked of the connection.
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection); // also frees a connection that failed
    return opened;
#else
    return !name.isEmpty(); // Qt will say itself what is wrong with it
#endif
}

QString MissingDisplay(const DisplayEnvironment &environment,
                       const std::function<bool(const QString &)> &canOpenX)
{
    // Collects a reason for each platform that fails, used only if none succeeds. In a Wayland
    // session with WAYLAND_DISPLAY unset and an unreachable DISPLAY of :9, the result is
    // "WAYLAND_DISPLAY is not set; cannot open DISPLAY ':9'".
    QStringList missing;
    for (const QString &platform : PlatformsTried(environment)) {
        if (platform == QLatin1String("xcb")) {
            const bool given = !environment.DisplayArgument.isEmpty();
            const QString display = given ? environment.DisplayArgument : environment.Display;
            if (display.isEmpty())
                missing << QStringLiteral("DISPLAY is not set");
            else if (!canOpenX(display))
                missing << (given ? QStringLiteral("cannot open the display '%1' of -display")
                                  : QStringLiteral("cannot open DISPLAY '%1'"))
                               .arg(display);
            else
                return {};
        } else if (platform.startsWith(QLatin1String("wayland"))) {
            // Only the variable is checked; no connection to the compositor is tried.
            if (environment.WaylandDisplay.isEmpty())
                missing << QStringLiteral("WAYLAND_DISPLAY is not set");
            else
                return {};
        } else {
            // Drops the reasons gathered so far: "wayland;offscreen" reports nothing missing.
            return {}; // needs no display, or is Qt's to judge
        }
    }
    return missing.join(QStringLiteral("; "));
}

std::optional<int> AnswerMissingDisplay(int argc, char *argv[])
{
    QStringList arguments;
    // Decoded by hand, as QCoreApplication::arguments needs an application object.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString missing = MissingDisplay(CurrentDisplayEnvironment(arguments), CanOpenXDisplay);
    if (missing.isEmpty())
        return std::nullopt;
    const QString program =
        arguments.isEmpty() ? QStringLiteral("kalvix") : QFileInfo(arguments[0]).fileName();
    QTextStream(stderr) << program << ": no display: " << missing << Qt::endl;
    return NoDisplayCode;
}
