#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

// Acts on modal widgets once they are up: a zero timer looks for one on every pass of the
// event loop, so it also fires inside the modal widget's own loop. Construct it before the
// code that opens the modal widget; it stops looking when it goes out of scope. Each modal
// widget is acted on once; with Every, so is each one that comes after it.
class ModalDriver {
public:
    enum Count { Once, Every };

    explicit ModalDriver(std::function<void(QWidget *)> action, Count count = Once)
        : act(std::move(action)), repeat(count == Every)
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
        timer.start(0);
    }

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
