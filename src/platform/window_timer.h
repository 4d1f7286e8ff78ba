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
    static constexpr int ShortestPeriod = 1; // what Qt's millisecond timers can be asked for

    // What a shorter period is raised to: the original platform's minimum, or only the timer's
    // own shortest for a period the user asked for outright (the screensaver's --delay).
    enum class Floor { Platform, Timer };

    explicit WindowTimer(QObject *parent = nullptr);

    // Starts (or restarts) the timer; false when it could not be created.
    bool Start(int id, int periodMs, Floor floor = Floor::Platform);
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
