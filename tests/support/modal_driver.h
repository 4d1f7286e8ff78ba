#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>
#include <utility>

// Acts on modal widgets once they are up, as a user meets them: a zero timer looks for one on
// every pass of the event loop, so it also fires inside the modal widget's own loop. Construct
// it before the code that opens the modal widget; it stops looking when it goes out of scope.
// Each modal widget is acted on once; with Every, so is each one that comes after it.
class ModalDriver {
public:
    enum Count { Once, Every };

    explicit ModalDriver(std::function<void(QWidget *)> action, Count count = Once)
        : act(std::move(action)), repeat(count == Every)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
        timer.start(0);
    }

    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    int Runs() const { return runs; }
    bool Ran() const { return runs > 0; }

private:
    void Look()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last)
            return;
        last = modal;
        ++runs;
        if (!repeat)
            timer.stop();
        act(modal);
    }

    std::function<void(QWidget *)> act;
    bool repeat;
    QTimer timer;
    QPointer<QWidget> last;
    int runs = 0;
};

// A dialog the driving code left open is reported and closed with result on the next pass of
// its loop, so a failing case cannot hang.
inline void CloseIfLeftOpen(QDialog &dialog, int result)
{
    // Tied to the dialog: dropped once it is gone, so it cannot touch a later test's.
    QTimer::singleShot(0, &dialog, [&dialog, result] {
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.done(result);
        }
    });
}

// A ModalDriver's action for a dialog of type Dialog: another modal widget fails the test, and
// a dialog that action leaves open is reported and closed with 0.
template <class Dialog>
std::function<void(QWidget *)> OnDialog(std::function<void(Dialog &)> action)
{
    return [action = std::move(action)](QWidget *modal) {
        auto *dialog = qobject_cast<Dialog *>(modal);
        EXPECT_NE(dialog, nullptr) << "the modal widget is a " << modal->metaObject()->className();
        if (dialog != nullptr)
            action(*dialog);
        if (auto *open = qobject_cast<QDialog *>(modal))
            CloseIfLeftOpen(*open, 0);
    };
}

// Runs a dialog the test holds modally (its Execute) while drive acts on it from inside the
// modal loop, once its window is active as keys and the first focus need. A dialog that the
// drive leaves open is closed with -1 and reported.
template <class Dialog>
int RunModal(Dialog &dialog, const std::function<void(std::type_identity_t<Dialog> &)> &drive)
{
    bool reached = false;
    QTimer::singleShot(0, &dialog, [&dialog, &drive, &reached] {
        reached =
            QApplication::activeModalWidget() == &dialog && QTest::qWaitForWindowActive(&dialog);
        if (reached)
            drive(dialog);
        CloseIfLeftOpen(dialog, -1);
    });
    const int result = dialog.Execute();
    EXPECT_TRUE(reached) << "the dialog was not the active modal window";
    return result;
}
