#include "platform/window_timer.h"

#include <QTimerEvent>
#include <algorithm>

namespace {

int failingStarts = 0;

} // namespace

WindowTimer::WindowTimer(QObject *parent) : QObject(parent) {}

void WindowTimer::FailNextStarts(int n)
{
    failingStarts = std::max(n, 0);
}

bool WindowTimer::Start(int id, int periodMs, Floor floor)
{
    if (failingStarts > 0) {
        --failingStarts;
        return false;
    }
    // The original platform never ticks faster than every 10 ms. Speeds are given per tick, so
    // a shorter period would make every room run faster than it was designed to look. A
    // faster room the user asked for by its period is theirs to have.
    period = std::max(periodMs, floor == Floor::Platform ? MinimumPeriod : ShortestPeriod);
    timerId = id;
    // Qt's timers already behave like the original's: a timer whose handler is still running is
    // not fired again, and after a late delivery the next one is scheduled from the present,
    // so ticks missed meanwhile are dropped rather than queued.
    timer.start(period, Qt::PreciseTimer, this);
    return true;
}

void WindowTimer::Stop()
{
    timer.stop();
}

void WindowTimer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    emit Timeout(timerId);
}
