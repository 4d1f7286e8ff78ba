#pragma once

#include <QDialog>

// The page of «Справка» → «Управление…» (F1): every mouse action, key and menu command, and
// what the numbers of the dialogs mean. It does not hold up the animation: the user may keep it
// open beside the rooms. Esc or «Закрыть» closes it.
class ControlsPage : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlsPage)

public:
    explicit ControlsPage(QWidget *parent = nullptr);

    static QString Title();
    static QString Text(); // the page, in HTML

    // The page of this frame, made on first use and brought to the front after that.
    static ControlsPage &ShowFor(QWidget &frame);
};
