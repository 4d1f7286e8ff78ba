#include "app/mdi_frame.h"

#include "app/kalvix_window.h"
#include "app/window_menu.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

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
    for (QMenu *popup : LoadMenuBar(*menuBar(), *menu, route)) {
        if (HoldsWindowCommands(*popup))
            connect(popup, &QMenu::aboutToShow, this,
                    [popup, this] { ListDocuments(*popup, *this->client); });
    }
}

std::vector<CommandTarget *> TMDIFrame::CommandChain()
{
    // The current document stays the active one while another program has the keyboard, as
    // the original's MDI client keeps its active child.
    QMdiSubWindow *document = client->currentSubWindow();
    QWidget *scene = document != nullptr ? document->widget() : nullptr;
    return {AsTarget(scene), AsTarget(document), AsTarget(client), AsTarget(this), &application};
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
    closeConfirmed = client->CanClose();
    return closeConfirmed;
}

void TMDIFrame::closeEvent(QCloseEvent *event)
{
    if (!closeConfirmed && !client->CanClose()) {
        event->ignore();
        return;
    }
    client->CleanupWindow();
    event->accept();
}
