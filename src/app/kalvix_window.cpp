#include "app/kalvix_window.h"

#include "app/icon_resource.h"
#include "app/mdi_layout.h"
#include "platform/command_ids.h"
#include "platform/tdialog.h"
#include "scene/scena_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>
#include <vector>

namespace {

constexpr int SceneIconId = 200;
const char *const SceneCaption = "Случайные столкновения различных тел";
const char *const ExitQuestion = "PROBA";

constexpr QSize SmallestDocument(400, 300);

std::vector<QMdiSubWindow *> Documents(const QMdiArea &area, bool minimised)
{
    std::vector<QMdiSubWindow *> found;
    for (QMdiSubWindow *document : area.subWindowList(QMdiArea::CreationOrder)) {
        if (document->isMinimized() == minimised)
            found.push_back(document);
    }
    return found;
}

// A key for the whole frame, as the original platform gives its MDI client.
void AddFrameKey(QMdiArea &area, const QKeySequence &key, void (QMdiArea::*slot)())
{
    auto *action = new QAction(&area);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, &area, slot);
    area.addAction(action);
}

// Qt's Close item of a document's system menu already closes the document; Ctrl+F4 comes first
// among its keys on every desktop, and the item shows it even where context menus hide keys.
void ShowCloseKey(QMdiSubWindow &document)
{
    const QList<QAction *> items = document.systemMenu()->actions();
    const auto close = std::find_if(items.begin(), items.end(), [](const QAction *a) {
        return a->text() == QMdiSubWindow::tr("&Close");
    });
    if (close == items.end())
        return;
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    QList<QKeySequence> keys = (*close)->shortcuts();
    keys.removeAll(ctrlF4);
    keys.prepend(ctrlF4);
    (*close)->setShortcuts(keys);
    (*close)->setShortcutVisibleInContextMenu(true);
}

std::vector<QSize> Sizes(const std::vector<QMdiSubWindow *> &windows)
{
    std::vector<QSize> sizes;
    for (const QMdiSubWindow *w : windows)
        sizes.push_back(w->size());
    return sizes;
}

} // namespace

TKalvixWindow::TKalvixWindow(QWidget *parent) : QMdiArea(parent)
{
    SuspendTicks = 0;
    connect(&Timer, &WindowTimer::Timeout, this, &TKalvixWindow::EvTimer);
    // Ctrl+Tab is Qt's own already; Ctrl+F4 is on each document's Close item.
    AddFrameKey(*this, QKeySequence(Qt::CTRL | Qt::Key_F6), &QMdiArea::activateNextSubWindow);
    AddFrameKey(*this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
                &QMdiArea::activatePreviousSubWindow);
}

TKalvixWindow::~TKalvixWindow()
{
    CleanupWindow();
}

void TKalvixWindow::SetupWindow()
{
    bool retry = true;
    // The request comes before the answer is looked at, so after Cancel the timer is asked for
    // once more; the program ends after Cancel whether or not that last request succeeded.
    while (!Timer.Start(TimerId, TimerPeriod) && retry)
        retry = AskRetryTimer();
    if (!retry) {
        // Queued: this runs before the event loop, which would not see a direct exit.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
}

bool TKalvixWindow::AskRetryTimer()
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvix"),
                    QStringLiteral("Could not Create Timer"),
                    QMessageBox::Retry | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Retry;
}

void TKalvixWindow::CleanupWindow()
{
    Timer.Stop();
}

bool TKalvixWindow::CanClose()
{
    SuspendTicks = 1;
    int answer = IDCANCEL;
    {
        TDialog question(this, QString::fromUtf8(ExitQuestion));
        answer = question.Execute();
    }
    SuspendTicks = 0;
    return answer == IDOK;
}

void TKalvixWindow::CmOpenScene()
{
    auto *scene = new TScenaWindow; // owned by its document window from AddDocument on
    scene->SetupWindow();
    AddDocument(scene, QString::fromUtf8(SceneCaption), IconResource(SceneIconId));
}

QMdiSubWindow *TKalvixWindow::AddDocument(TBaseDemoWindow *client, const QString &caption,
                                          const QIcon &icon)
{
    QMdiSubWindow *document = addSubWindow(client);
    document->setAttribute(Qt::WA_DeleteOnClose);
    document->setWindowTitle(caption);
    document->setWindowIcon(icon);
    ShowCloseKey(*document);
    document->resize(DefaultDocumentSize());
    document->show();
    setActiveSubWindow(document);
    return document;
}

QSize TKalvixWindow::DefaultDocumentSize() const
{
    // Three quarters of the client, like the original platform's default for a new document.
    const QSize area = viewport()->size() * 3 / 4;
    return area.expandedTo(SmallestDocument);
}

void TKalvixWindow::EvTimer(int)
{
    if (SuspendTicks != 0)
        return;
    for (QMdiSubWindow *document : subWindowList(QMdiArea::CreationOrder)) {
        if (auto *scene = qobject_cast<TBaseDemoWindow *>(document->widget()))
            scene->Tick();
    }
}

void TKalvixWindow::TileColumns()
{
    const QRect area = viewport()->rect();
    const std::vector<QMdiSubWindow *> icons = Documents(*this, true);
    // The columns stop above the minimised windows, which keep their row at the bottom.
    QRect columnsArea = area;
    if (!icons.empty()) {
        ArrangeIcons();
        columnsArea.setBottom(IconRowsTop(area, Sizes(icons)) - 1);
    }
    const std::vector<QMdiSubWindow *> windows = Documents(*this, false);
    const std::vector<QRect> columns = ColumnRects(columnsArea, static_cast<int>(windows.size()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(columns[i]);
    }
}

void TKalvixWindow::ArrangeIcons()
{
    const std::vector<QMdiSubWindow *> icons = Documents(*this, true);
    const std::vector<QPoint> positions = IconPositions(viewport()->rect(), Sizes(icons));
    for (std::size_t i = 0; i < icons.size(); ++i)
        icons[i]->move(positions[i]);
}

bool TKalvixWindow::HasCommand(int id) const
{
    switch (id) {
    case CM_OPEN_SCENE:
    case CM_CASCADE_CHILDREN:
    case CM_TILE_CHILDREN:
    case CM_ARRANGE_ICONS:
    case CM_CLOSE_CHILDREN:
        return true;
    default:
        return false;
    }
}

void TKalvixWindow::Command(int id)
{
    switch (id) {
    case CM_OPEN_SCENE:
        CmOpenScene();
        break;
    case CM_CASCADE_CHILDREN:
        cascadeSubWindows();
        break;
    case CM_TILE_CHILDREN:
        TileColumns();
        break;
    case CM_ARRANGE_ICONS:
        ArrangeIcons();
        break;
    case CM_CLOSE_CHILDREN:
        closeAllSubWindows();
        break;
    default:
        break;
    }
}
