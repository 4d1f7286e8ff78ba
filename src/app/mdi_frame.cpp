#include "app/mdi_frame.h"

#include "app/help_menu.h"
#include "app/kalvix_window.h"
#include "app/pause_item.h"
#include "app/picture_items.h"
#include "app/time_items.h"
#include "app/view_menu.h"
#include "app/window_menu.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "view/room_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <algorithm>
#include <utility>

namespace {

CommandTarget *AsTarget(QObject *window)
{
    return dynamic_cast<CommandTarget *>(window);
}

// The popup that holds the MDI commands also lists the open documents.
bool HoldsWindowCommands(const QMenu &popup)
{
    const QList<QAction *> actions = popup.actions();
    return std::any_of(actions.begin(), actions.end(),
                       [](const QAction *a) { return CommandIdOf(a) == CM_CASCADE_CHILDREN; });
}

} // namespace

TMDIFrame::TMDIFrame(const QString &caption, int menuId, TKalvixWindow *clientWindow,
                     CommandTarget &app)
    : client(clientWindow), application(app), route([this] { return CommandChain(); })
{
    setWindowTitle(caption);
    setCentralWidget(client);
    LoadMenu(menuId);
}

void TMDIFrame::LoadMenu(int menuId)
{
    const std::optional<MenuTemplate> menu = LoadMenuResource(menuId);
    if (!menu)
        return;
    QAction *windows = nullptr;
    for (QMenu *popup : LoadMenuBar(*menuBar(), *menu, route)) {
        AddPauseItem(*popup, route);
        AddTimeItems(*popup, route);
        AddPictureItems(*popup, *this, route);
        if (HoldsWindowCommands(*popup)) {
            windows = popup->menuAction();
            AddBeforeLastItem(*popup, client->DocumentKeys());
            connect(popup, &QMenu::aboutToShow, this,
                    [popup, this] { ListDocuments(*popup, *this->client); });
        }
    }
    AddViewMenu(*menuBar(), windows, [this] { return ActiveRoom(); });
    AddHelpMenu(*menuBar(), *this);
}

std::vector<CommandTarget *> TMDIFrame::CommandChain()
{
    // The current document stays the active one while another program has the keyboard, as
    // the original's MDI client keeps its active child.
    QMdiSubWindow *document = client->currentSubWindow();
    QWidget *scene = document != nullptr ? document->widget() : nullptr;
    return {AsTarget(scene), AsTarget(document), AsTarget(client), AsTarget(this), &application};
}

TMoveToLineToWindow *TMDIFrame::ActiveRoom() const
{
    QMdiSubWindow *document = client->currentSubWindow();
    return document != nullptr ? qobject_cast<TMoveToLineToWindow *>(document->widget()) : nullptr;
}

void TMDIFrame::Create()
{
    if (created)
        return;
    created = true;
    client->SetupWindow();
}

void TMDIFrame::SetIcon(const QIcon &icon)
{
    setWindowIcon(icon);
}

bool TMDIFrame::QueryEndSession()
{
    sessionAgreed = client->CanClose();
    if (sessionAgreed) {
        QCoreApplication::instance()->installEventFilter(this);
        ExpectSessionClose();
    } else {
        QCoreApplication::instance()->removeEventFilter(this);
    }
    return sessionAgreed;
}

// A close from now until control is back in the event loop is the session's. The session may
// also go on without closing the program (it was cancelled), and Qt does not say so.
void TMDIFrame::ExpectSessionClose()
{
    sessionClosing = true;
    QMetaObject::invokeMethod(
        this, [this] { sessionClosing = false; }, Qt::QueuedConnection);
}

// A frame left no height below its menu bar (a window manager or a user may make it 1 x 1) is
// not laid out by Qt: the client, and a maximised room in it, would keep their old size, their
// pictures and their work. The client keeps only what of it the frame still holds.
void TMDIFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event); // the layout has placed the client already, if it could
    const QRect held = client->geometry() & rect();
    if (held != client->geometry())
        client->setGeometry(held);
}

bool TMDIFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Qt ends the program for the session manager, once every program has answered, with a
    // quit request to the application that closes its windows.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
        ExpectSessionClose();
    return QMainWindow::eventFilter(watched, event);
}

void TMDIFrame::closeEvent(QCloseEvent *event)
{
    const bool agreed = std::exchange(sessionAgreed, false) && sessionClosing;
    QCoreApplication::instance()->removeEventFilter(this);
    if (!agreed && !client->CanClose()) {
        event->ignore();
        return;
    }
    emit Closing();
    client->CleanupWindow();
    event->accept();
}
