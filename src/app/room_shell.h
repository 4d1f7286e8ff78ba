#pragma once

#include "app/command_route.h"
#include "app/kalvix_options.h"
#include "platform/window_timer.h"
#include "view/pause_mark.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

class QMenu;
class TScenaWindow;

// One room without the frame: full screen, or as a screensaver full screen or inside an X
// window another program gives it. It owns the room and the timer that drives it, as the frame's
// client does for its rooms.
//
// Full screen, the room keeps its own rules (picking, the right button, 'з') and the frame's
// room commands are on a context menu: the Menu key or Shift+F10 opens the «Сцена» popup of the
// frame's menu with «Выход» below it. Esc ends the program. As a screensaver the first key,
// mouse button or movement of the mouse beyond a few pixels ends it.
class TRoomShell : public QObject, public CommandTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRoomShell)

public:
    static constexpr int TimerId = 0;
    static constexpr int TimerPeriod = 1;     // milliseconds, as the frame's client asks for
    static constexpr qreal MouseSlack = 10.0; // pixels the mouse may drift under a screensaver

    explicit TRoomShell(const KalvixOptions &options, QObject *parent = nullptr);
    ~TRoomShell() override;

    // Opens the room and starts its timer; a one-line error instead when the window to draw
    // into cannot be had or the timer cannot be made, and then no window opens.
    QString Show();

    TScenaWindow *Room() const { return room.get(); }
    const WindowTimer &Timer() const { return timer; }
    QMenu *SceneMenu() const { return sceneMenu.get(); }
    void ShowSceneMenu();

    // How the program ends: by default a queued exit(0) of the application; tests watch it.
    void SetEnding(std::function<void()> ending) { end = std::move(ending); }

    bool HasCommand(int id) const override;
    void Command(int id) override; // exit, and the step of its room

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString EmbedInto(quint64 windowId);
    void FollowForeignWindow();
    void AddKeys();
    void BuildSceneMenu();
    void EvTimer(int id);
    void Step();
    void FollowSpeed(int ticksPerSecond);
    bool StartTimer(int ticksPerSecond);
    void Quit();

    KalvixOptions options;
    CommandRoute route;
    std::unique_ptr<QWindow> foreign; // the window drawn into; outlives the room inside it
    std::unique_ptr<TScenaWindow> room;
    std::unique_ptr<QMenu> sceneMenu;
    WindowTimer timer;
    QTimer foreignCheck; // the given window may be resized or go away
    std::function<void()> end;
    PauseWatch pauseWatch;
    bool mouseSeen = false;
    QPointF firstMouse;
};
