#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>

class TDialog;

// Acts on the next modal dialog once its own event loop runs, the way a user meets it. A dialog
// the action leaves open is cancelled, so that no script can hang on it. Construct it before
// the call that opens the dialog.
class NextDialog {
public:
    explicit NextDialog(std::function<void(TDialog &)> action);

    NextDialog(const NextDialog &) = delete;
    NextDialog &operator=(const NextDialog &) = delete;

    bool Answered() const { return answered; }

private:
    void Look();

    std::function<void(TDialog &)> act;
    QTimer timer;
    bool answered = false;
};
