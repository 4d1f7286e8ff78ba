#include "app/kalvix_window.h"

#include "app/icon_resource.h"
#include "app/mdi_layout.h"
#include "platform/command_ids.h"
#include "platform/tdialog.h"
#include "scene/scena_window.h"
#include "view/tick_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <vector>

namespace {

const char *const SceneCaptionText = "Случайные столкновения различных тел";
const char *const ExitQuestion = "PROBA";

constexpr QSize SmallestDocument(400, 300);

std::vector<QMdiSubWindow *> Documents(const QMdiArea &area, bool minimised,
                                       QMdiArea::WindowOrder order = QMdiArea::CreationOrder)
{
    std::vector<QMdiSubWindow *> found;
    for (QMdiSubWindow *document : area.subWindowList(order)) {
        if (document->isMinimized() == minimised)
            found.push_back(document);
    }
    return found;
}

// A key for the whole frame, as the original platform gives its MDI client; the text is for
// the window menu, which shows it with its key.
QAction *AddFrameKey(QMdiArea &area, const QString &text, const QKeySequence &key,
                     void (QMdiArea::*slot)())
{
    auto *action = new QAction(text, &area);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, &area, slot);
    area.addAction(action);
    return action;
}

// Closes the active document. Ctrl+F4 belongs to each document's Close item: shown here after
// the tab, as a menu shows a key, without a second shortcut that would make the key ambiguous.
QAction *CloseItem(QMdiArea &area)
{
    const QString key = QKeySequence(Qt::CTRL | Qt::Key_F4).toString(QKeySequence::NativeText);
    auto *action = new QAction(QStringLiteral("&Закрыть окно\t") + key, &area);
    QObject::connect(action, &QAction::triggered, &area, &QMdiArea::closeActiveSubWindow);
    return action;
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

// The last one opened of the documents that are neither minimised nor maximised.
QMdiSubWindow *LastShownNormal(const QMdiArea &area)
{
    const QList<QMdiSubWindow *> documents = area.subWindowList(QMdiArea::CreationOrder);
    const auto found = std::find_if(documents.rbegin(), documents.rend(), [](const QWidget *w) {
        return (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
    });
    return found != documents.rend() ? *found : nullptr;
}

// The title bar with its border, as the frame keeps it above the room; the style's metric
// stands in for a frame not laid out yet.
int TitleBarHeight(const QMdiSubWindow &document)
{
    if (const int top = document.contentsRect().top(); top > 0)
        return top;
    QStyleOptionTitleBar option;
    option.initFrom(&document);
    option.titleBarFlags = document.windowFlags();
    option.titleBarState = document.windowState().toInt();
    return document.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &document);
}

} // namespace

TKalvixWindow::TKalvixWindow(QWidget *parent) : QMdiArea(parent)
{
    SuspendTicks = 0;
    connect(&Timer, &WindowTimer::Timeout, this, &TKalvixWindow::EvTimer);
    pauseWatch.Start([this] { // no tick paints the rooms while paused: they show its mark now
        for (QMdiSubWindow *document : subWindowList()) {
            if (QWidget *room = document->widget())
                room->update();
        }
    });
    connect(&TickControl::Instance(), &TickControl::SpeedChanged, this,
            &TKalvixWindow::FollowSpeed);
    connect(&TickControl::Instance(), &TickControl::StepRequested, this, &TKalvixWindow::StepRooms);
    // Ctrl+Tab is Qt's own already; Ctrl+F4 is on each document's Close item.
    documentKeys = {AddFrameKey(*this, QStringLiteral("Сл&едующее окно"),
                                QKeySequence(Qt::CTRL | Qt::Key_F6),
                                &QMdiArea::activateNextSubWindow),
                    AddFrameKey(*this, QStringLiteral("&Предыдущее окно"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
                                &QMdiArea::activatePreviousSubWindow),
                    CloseItem(*this)};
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
    while (!Timer.Start(TimerId, TimerPeriodFor(TickControl::Instance().TicksPerSecond())) && retry)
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
    OpenScene();
}

int TKalvixWindow::TimerPeriodFor(int ticksPerSecond)
{
    return ticksPerSecond == TickControl::NormalSpeed ? TimerPeriod
                                                      : TickControl::PeriodMs(ticksPerSecond);
}

// A running timer follows the setting at once; one not yet started, or stopped, starts with it.
void TKalvixWindow::FollowSpeed(int ticksPerSecond)
{
    if (Timer.IsActive())
        Timer.Start(TimerId, TimerPeriodFor(ticksPerSecond));
}

TScenaWindow *TKalvixWindow::OpenScene()
{
    auto *scene = new TScenaWindow; // owned by its document window from AddDocument on
    scene->RoomNumber = roomsOpened + 1;
    scene->SetupWindow();
    ApplyRoomSettings(*scene, NewRooms);
    AddDocument(scene, RoomCaption(++roomsOpened), IconResource(SceneIconId));
    return scene;
}

QString TKalvixWindow::SceneCaption()
{
    return QString::fromUtf8(SceneCaptionText);
}

// Every room bears the same caption; its number tells the rooms apart in their title bars and
// in the window list.
QString TKalvixWindow::RoomCaption(int openingNumber)
{
    return QStringLiteral("%1 (%2)").arg(SceneCaption()).arg(openingNumber);
}

QMdiSubWindow *TKalvixWindow::AddDocument(TBaseDemoWindow *client, const QString &caption,
                                          const QIcon &icon)
{
    const QMdiSubWindow *previous = LastShownNormal(*this);
    QMdiSubWindow *document = addSubWindow(client);
    document->setAttribute(Qt::WA_DeleteOnClose);
    document->setWindowTitle(caption);
    document->setWindowIcon(icon);
    ShowCloseKey(*document);
    document->resize(DefaultDocumentSize());
    // Placed before it is shown: a document that opens maximised keeps this as its normal place.
    const QRect area = viewport()->rect();
    document->move(previous != nullptr
                       ? NextCascadePosition(area, document->size(), previous->pos(),
                                             TitleBarHeight(*previous))
                       : area.topLeft());
    document->show();
    setActiveSubWindow(document);
    return document;
}

QSize TKalvixWindow::DefaultDocumentSize() const
{
    // Three quarters of the client, like the original platform's default for a new document.
    const QSize area = viewport()->size();
    const QSize size = (area * 3 / 4).expandedTo(SmallestDocument);
    return area.isEmpty() ? size : size.boundedTo(area); // an area not laid out yet bounds nothing
}

void TKalvixWindow::EvTimer(int)
{
    if (SuspendTicks != 0)
        return;
    StepRooms();
}

// A step does what a tick does; while paused no tick comes between, so n steps are n ticks.
void TKalvixWindow::StepRooms()
{
    for (QMdiSubWindow *document : subWindowList(QMdiArea::CreationOrder)) {
        if (auto *scene = qobject_cast<TBaseDemoWindow *>(document->widget()))
            scene->Tick();
    }
}

// The part of the client that the cascade and the columns share out: all of it above the rows
// of minimised windows, which are lined up at the bottom first.
QRect TKalvixWindow::OpenWindowsArea()
{
    QRect area = viewport()->rect();
    const std::vector<QMdiSubWindow *> icons = Documents(*this, true);
    if (!icons.empty()) {
        ArrangeIcons();
        area.setBottom(IconRowsTop(area, Sizes(icons)) - 1);
    }
    return area;
}

void TKalvixWindow::Cascade()
{
    const QRect area = OpenWindowsArea();
    // Bottom to top: the front window stays in front, and every title bar shows above the
    // window after it.
    const std::vector<QMdiSubWindow *> windows = Documents(*this, false, QMdiArea::StackingOrder);
    if (windows.empty())
        return;
    for (QMdiSubWindow *window : windows) {
        if (window->isMaximized())
            window->showNormal();
    }
    const std::vector<QRect> places =
        CascadeRects(area, static_cast<int>(windows.size()), TitleBarHeight(*windows.front()));
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(places[i]);
}

void TKalvixWindow::TileColumns()
{
    const QRect columnsArea = OpenWindowsArea();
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
    case CM_STEP: // only while the rooms stand still: a step is a tick the timer does not give
        return AnimationPaused();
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
        Cascade();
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
    case CM_STEP:
        if (AnimationPaused())
            StepRooms();
        break;
    default:
        break;
    }
}
