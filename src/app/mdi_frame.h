#pragma once

#include "app/command_route.h"

#include <QMainWindow>
#include <vector>

class QMenu;
class TKalvixWindow;
class TMoveToLineToWindow;

// The main window: a frame with the menu bar around the client area. Menu commands go along
// the route active scene, its document window, the client, this frame, the application; every
// popup enables its items from the same route when it opens.
class TMDIFrame : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMDIFrame)

public:
    // Takes over client as its central widget.
    TMDIFrame(const QString &caption, int menuId, TKalvixWindow *client,
              CommandTarget &application);

    TKalvixWindow *Client() const { return client; }
    TMoveToLineToWindow *ActiveRoom() const; // the active document's room, or null

    void Create(); // the client's set-up, once, before the frame is first shown
    void SetIcon(const QIcon &icon);

    // Asks the exit question for an end of the desktop session; false cancels it. A yes serves
    // only the close that the session's end brings, straight away or with Qt's quit request
    // once the session manager ends the program: that close does not ask again, any other does.
    bool QueryEndSession();

signals:
    void Closing(); // the close is agreed: the frame goes now

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<CommandTarget *> CommandChain();
    void LoadMenu(int menuId);
    void ExpectSessionClose();

    TKalvixWindow *client;
    CommandTarget &application;
    CommandRoute route;
    bool created = false;
    bool sessionAgreed = false;  // the session's yes, not yet used by a close
    bool sessionClosing = false; // a close now is the one the session's end brings
};
