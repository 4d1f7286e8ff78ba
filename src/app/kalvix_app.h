#pragma once

#include "app/kalvix_options.h"
#include "platform/base_demo_window.h"

#include <QApplication>
#include <memory>

class QSettings;
class TMDIFrame;

// The application: owns Qt's application object and the main window, and runs the event loop.
// It is the last target of every menu command and handles the exit command.
class TKalvixApp : public CommandTarget {
public:
    TKalvixApp(int &argc, char **argv);
    ~TKalvixApp() override;

    TKalvixApp(const TKalvixApp &) = delete;
    TKalvixApp &operator=(const TKalvixApp &) = delete;

    void InitMainWindow(); // builds the client and the frame around it
    int Run();             // the event loop's result
    // The same as the command line asks: the frame with a first room of the figures asked
    // for, or one room on its own (TRoomShell). A window to draw into that cannot be had ends
    // the run with a line on standard error and code 2 before any window opens.
    int Run(const KalvixOptions &options);
    // Run's frame before its event loop: where and as large as the frame was when it last
    // closed, with the first room the options ask for.
    void ShowMainWindow(const KalvixOptions &options);

    TMDIFrame *MainWindow() const { return mainWindow.get(); }

    bool HasCommand(int id) const override;
    void Command(int id) override; // exit: a close request to the main window

private:
    void SetMainWindow(std::unique_ptr<TMDIFrame> frame);
    void ConnectSessionEnd();
    void RememberFrameGeometry();

    QApplication application;
    std::unique_ptr<TMDIFrame> mainWindow;
    std::unique_ptr<QSettings> settings; // the frame's geometry, read and written in a run
};
