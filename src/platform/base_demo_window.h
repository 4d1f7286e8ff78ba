#pragma once

#include <QWidget>

// While nonzero every timer tick is dropped: modal dialogs and the pause key set it.
extern int SuspendTicks;

// A window's menu commands: the window handles exactly the ids for which HasCommand is true.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HasCommand(int id) const = 0;
    virtual void Command(int id) = 0;
};

// The windows the timer drives: one Tick per delivered tick.
class TBaseDemoWindow : public QWidget, public CommandTarget {
    Q_OBJECT

public:
    explicit TBaseDemoWindow(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void Tick() {}

    bool HasCommand(int) const override { return false; }
    void Command(int) override {}
};
