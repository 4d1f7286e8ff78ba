/*
 * Asks the X server for a window's geometry over Qt's own xcb connection and waits for the reply,
 * which tells both whether the window exists and its size.
 */
#include "app/x11_window.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#ifdef KALVIX_HAVE_XCB
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

X11Window LookUpX11Window(quint64 id)
{
    // Starts as NotX11, which is the answer without an xcb connection or in a build without xcb.
    X11Window window;
#ifdef KALVIX_HAVE_XCB
    const auto *x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return window;
    xcb_connection_t *connection = x11->connection();
    // The error of a window that does not exist comes back here, not to Qt's error handler.
    xcb_generic_error_t *error = nullptr;
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(
            connection, xcb_get_geometry(connection, static_cast<xcb_drawable_t>(id)), &error),
        &std::free);
    std::free(error);
    // Any missing reply counts as no such window; the error's kind is not examined.
    if (!reply) {
        window.State = X11Window::Found::NoSuchWindow;
        return window;
    }
    window.State = X11Window::Found::Yes;
    window.Size = QSize(reply->width, reply->height);
#else
    Q_UNUSED(id);
#endif
    return window;
}
