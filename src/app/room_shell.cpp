#include "app/room_shell.h"

#include "app/icon_resource.h"
#include "app/kalvix_window.h"
#include "app/pause_item.h"
#include "app/window_bound.h"
#include "app/x11_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "scene/scena_window.h"
#include "scene/start_figures.h"
#include "view/picture_bound.h"
#include "view/tick_control.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace {

constexpr int MenuId = 100;
constexpr int IconId = 100;
constexpr int ForeignCheckMs = 1000;

// Finds a popup by a command it contains, not by its title or position. The result points into
// menu, so menu must outlive it; null when no popup has the id.
const MenuPopupTemplate *PopupHolding(const MenuTemplate &menu, int id)
{
    for (const MenuPopupTemplate &popup : menu.Popups) {
        for (const MenuItemTemplate &item : popup.Items) {
            if (item.Id == id)
                return &popup;
        }
    }
    return nullptr;
}

// The room's place in a window of another program of that size in device pixels, in the
// room's own pixels: all of it, or the centre of a window larger than the program's bound.
QRect ChildGeometry(QSize foreign, qreal ratio)
{
    const QRect child = BoundedChild(foreign);
    return {(QPointF(child.topLeft()) / ratio).toPoint(), child.size() / ratio};
}

} // namespace

TRoomShell::TRoomShell(const KalvixOptions &o, QObject *parent)
    : QObject(parent), options(o), route([this] {
          return std::vector<CommandTarget *>{room.get(), this};
      })
{
    connect(&timer, &WindowTimer::Timeout, this, &TRoomShell::EvTimer);
    pauseWatch.Start([this] { // no tick paints the room while paused: its mark shows now
        if (room)
            room->update();
    });
    connect(&foreignCheck, &QTimer::timeout, this, &TRoomShell::FollowForeignWindow);
    connect(&TickControl::Instance(), &TickControl::SpeedChanged, this, &TRoomShell::FollowSpeed);
    connect(&TickControl::Instance(), &TickControl::StepRequested, this, &TRoomShell::Step);
}

TRoomShell::~TRoomShell()
{
    timer.Stop();
    if (options.Shown == KalvixOptions::Mode::Screensaver)
        QCoreApplication::instance()->removeEventFilter(this);
}

QString TRoomShell::Show()
{
    SuspendTicks = 0;
    room = std::make_unique<TScenaWindow>();
    room->setWindowTitle(TKalvixWindow::SceneCaption());
    room->setWindowIcon(IconResource(IconId));
    room->SetupWindow();
    ApplyRoomSettings(*room, options.Rooms);
    BoundWindow(*room);

    const bool screensaver = options.Shown == KalvixOptions::Mode::Screensaver;
    if (options.WindowId) {
        if (QString error = EmbedInto(*options.WindowId); !error.isEmpty()) {
            room.reset();
            return error;
        }
    } else {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen != nullptr)
            room->setGeometry(screen->geometry()); // as it will be, also where no manager says so
        room->showFullScreen();
        room->activateWindow();
    }
    if (options.StartFigures)
        AddStartFigures(*room, *options.StartFigures);

    if (screensaver) {
        room->setCursor(Qt::BlankCursor);
        room->setMouseTracking(true); // so that a movement without a button is seen
        QCoreApplication::instance()->installEventFilter(this);
    } else {
        BuildSceneMenu();
        AddKeys();
    }
    if (!StartTimer(TickControl::Instance().TicksPerSecond())) {
        room.reset();
        return QStringLiteral("could not create the timer");
    }
    return {};
}

QString TRoomShell::EmbedInto(quint64 windowId)
{
    const QString id = QStringLiteral("0x%1").arg(windowId, 0, 16);
    const QString &from = options.WindowIdSource; // --window-id or XSCREENSAVER_WINDOW
    const X11Window found = LookUpX11Window(windowId);
    switch (found.State) {
    case X11Window::Found::NotX11:
        return QStringLiteral("%1 %2 needs the X11 platform (xcb), not '%3'.")
            .arg(from, id, QGuiApplication::platformName());
    case X11Window::Found::NoSuchWindow:
        return QStringLiteral("%1 %2: the X server has no such window.").arg(from, id);
    case X11Window::Found::Yes:
        break;
    }
    foreign.reset(QWindow::fromWinId(static_cast<WId>(windowId)));
    room->winId(); // the room's own X window, made a child of the given one
    room->windowHandle()->setParent(foreign.get());
    room->setGeometry(ChildGeometry(found.Size, room->devicePixelRatioF()));
    room->show();
    foreignCheck.start(ForeignCheckMs);
    return {};
}

// The window drawn into belongs to another program, which tells nobody when it changes: the
// room follows its size, and ends the program once it has gone.
void TRoomShell::FollowForeignWindow()
{
    const X11Window found = LookUpX11Window(*options.WindowId);
    if (found.State != X11Window::Found::Yes) {
        Quit();
        return;
    }
    const QRect geometry = ChildGeometry(found.Size, room->devicePixelRatioF());
    if (room->geometry() != geometry)
        room->setGeometry(geometry);
}

void TRoomShell::AddKeys()
{
    const auto addKey = [this](const QList<QKeySequence> &keys, auto slot) {
        auto *action = new QAction(room.get());
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        room->addAction(action);
    };
    addKey({QKeySequence(Qt::Key_Escape)}, &TRoomShell::Quit);
    addKey({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)},
           &TRoomShell::ShowSceneMenu);
    // The frame's picture keys; the room's own keys step it, set the speed and cycle its figures.
    addKey({QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { route.Command(CM_SAVE_PICTURE); });
    addKey({QKeySequence(Qt::CTRL | Qt::Key_C)}, [this] { route.Command(CM_COPY_PICTURE); });
}

// The frame's «Сцена» popup, then its «Выход»: the items that need a frame are disabled, as
// the frame's menu disables what no window handles.
void TRoomShell::BuildSceneMenu()
{
    const std::optional<MenuTemplate> menu = LoadMenuResource(MenuId);
    if (!menu)
        return;
    sceneMenu = std::make_unique<QMenu>(room.get());
    if (const MenuPopupTemplate *scene = PopupHolding(*menu, CM_SCENE_OPTIONS)) {
        AddMenuItems(*sceneMenu, *scene, route);
        AddPauseItem(*sceneMenu, route);
    }
    if (const MenuPopupTemplate *file = PopupHolding(*menu, CM_EXIT)) {
        sceneMenu->addSeparator();
        AddMenuItems(*sceneMenu, *file, route);
    }
    QMenu *popup = sceneMenu.get();
    connect(popup, &QMenu::aboutToShow, popup, [popup, this] { EnableMenuItems(*popup, route); });
}

void TRoomShell::ShowSceneMenu()
{
    if (!sceneMenu || !room)
        return;
    // At the mouse when it is over the room, else at the room's centre.
    const QPoint cursor = room->mapFromGlobal(QCursor::pos());
    const QPoint at = room->rect().contains(cursor) ? cursor : room->rect().center();
    sceneMenu->popup(room->mapToGlobal(at));
}

bool TRoomShell::HasCommand(int id) const
{
    return id == CM_EXIT || (id == CM_STEP && room && AnimationPaused());
}

void TRoomShell::Command(int id)
{
    if (id == CM_EXIT)
        Quit();
    else if (id == CM_STEP && AnimationPaused())
        Step();
}

void TRoomShell::Step()
{
    if (room)
        room->Tick();
}

void TRoomShell::FollowSpeed(int ticksPerSecond)
{
    if (timer.IsActive())
        StartTimer(ticksPerSecond);
}

// --delay stands for the normal speed only: the other settings keep their ticks per second.
bool TRoomShell::StartTimer(int ticksPerSecond)
{
    if (options.TickPeriodMs && ticksPerSecond == TickControl::NormalSpeed)
        return timer.Start(TimerId, *options.TickPeriodMs, WindowTimer::Floor::Timer);
    return timer.Start(TimerId, TKalvixWindow::TimerPeriodFor(ticksPerSecond));
}

// A set ending replaces the exit entirely. The default is queued because exit() has no effect
// before the event loop runs; this way the loop picks it up, after the current handler has
// returned.
void TRoomShell::Quit()
{
    if (end) {
        end();
        return;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void TRoomShell::EvTimer(int)
{
    if (SuspendTicks == 0 && room)
        room->Tick();
}

// Sees the events of every object in the application before their receivers do. Returning true
// swallows input; other events, the wheel among them, pass through.
bool TRoomShell::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Quit();
        return true; // the room's own rules do not apply: no dialog may open now
    case QEvent::MouseMove: {
        const QPointF at = static_cast<QMouseEvent *>(event)->globalPosition();
        // The first movement only sets the reference point. Later ones are measured from it, not
        // from the one before, so a slow drift adds up: from (100, 100), a move to (106, 108) is
        // exactly 10 pixels and is tolerated, while (107, 108) is about 10.6 and quits.
        if (!mouseSeen) {
            mouseSeen = true;
            firstMouse = at;
        } else if (QLineF(firstMouse, at).length() > MouseSlack) {
            Quit();
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
