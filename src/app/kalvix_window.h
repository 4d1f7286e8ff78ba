#pragma once

#include "platform/base_demo_window.h"
#include "platform/window_timer.h"
#include "view/pause_mark.h"
#include "view/room_settings.h"

#include <QMdiArea>

class QAction;
class QMdiSubWindow;
class TScenaWindow;

// The client of the main frame: the area holding the scene windows. It owns the animation
// timer and hands every tick to every open scene, opens scenes, carries out the MDI commands
// and asks before the program ends.
class TKalvixWindow : public QMdiArea, public CommandTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TKalvixWindow)

public:
    static constexpr int TimerId = 0;
    static constexpr int TimerPeriod = 1; // milliseconds: as fast as the platform will tick
    // The period asked for at a speed setting: TimerPeriod at the normal speed, else 1000 / s.
    static int TimerPeriodFor(int ticksPerSecond);
    static constexpr int SceneIconId = 200; // the scene windows' icon resource

    explicit TKalvixWindow(QWidget *parent = nullptr);
    ~TKalvixWindow() override;

    void SetupWindow();   // once, before the event loop runs: starts the timer
    void CleanupWindow(); // stops the timer
    bool CanClose();      // the exit question
    void CmOpenScene();
    TScenaWindow *OpenScene(); // the scene CmOpenScene opens

    static QString SceneCaption();                 // the caption every room shares
    static QString RoomCaption(int openingNumber); // with the room's number in this run
    void EvTimer(int id);
    void StepRooms(); // one tick of every room, in the order they were opened

    // Puts a document into the area and activates it; the area owns it from then on. It opens
    // inside the area, one title bar right and down from the document opened last.
    QMdiSubWindow *AddDocument(TBaseDemoWindow *client, const QString &caption, const QIcon &icon);
    void Cascade(); // the documents not minimised, above the icons; the front one stays in front
    void TileColumns();
    void ArrangeIcons();

    bool HasCommand(int id) const override;
    void Command(int id) override;

    // The frame's keys for the documents as menu items: the next one (Ctrl+F6), the one before
    // (Ctrl+Shift+F6), closing the active one (Ctrl+F4).
    const QList<QAction *> &DocumentKeys() const { return documentKeys; }

    WindowTimer Timer;
    RoomSettings NewRooms; // what the command line asks of every room opened

private:
    bool AskRetryTimer();
    QSize DefaultDocumentSize() const;
    QRect OpenWindowsArea();
    void FollowSpeed(int ticksPerSecond);

    PauseWatch pauseWatch;
    int roomsOpened = 0; // numbers the rooms: closing one renumbers none
    QList<QAction *> documentKeys;
};
