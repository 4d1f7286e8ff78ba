#pragma once

#include <QBasicTimer>
#include <QObject>

// A periodic timer owned by one window, its ticks delivered as Timeout on the GUI thread.
// Like the original platform's window timer it never queues ticks: at most one is pending, so
// a handler slower than the period lowers the tick rate instead of building a backlog.
class WindowTimer : public QObject {
    Q_OBJECT

public:
    static constexpr int MinimumPeriod = 10; // milliseconds

    explicit WindowTimer(QObject *parent = nullptr);

    // Starts (or restarts) the timer; false when it could not be created.
    bool Start(int id, int periodMs);
    void Stop();

    bool IsActive() const { return timer.isActive(); }
    int Period() const { return period; }

    // Test seam: the next n calls of Start, on any timer, fail as if the system had none left.
    static void FailNextStarts(int n);

signals:
    void Timeout(int id);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer timer;
    int timerId = 0;
    int period = 0;
};
