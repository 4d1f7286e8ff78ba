#include "view/frame_cap.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MicrosecondsPerSecond = 1e6;
// Rates a screen really refreshes at; outside them the report is a placeholder (0, or a mode
// line's nonsense) and the common rate is the better guess.
constexpr double LeastRefresh = 10.0;
constexpr double MostRefresh = 1000.0;
// Ticks land a little early or late on their 10 ms grid: a frame is due that much before its
// period is over (an eighth of a short period), so that a cap of two ticks' period is not read
// as three.
constexpr double SlackUs = 1000.0;
constexpr double SlackOfPeriod = 1.0 / 8.0;

FrameCap::Clock SteadyClock()
{
    return [timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }()] { return timer.nsecsElapsed() / 1000; };
}

} // namespace

std::optional<FrameRate> FrameRateNamed(const QString &text)
{
    if (text == QLatin1String("tick"))
        return FrameRate{FrameRate::Kind::EveryTick};
    // Digits only: no sign, blank, fraction or exponent, which toInt would take or misread.
    if (text.isEmpty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.isDigit() && c.unicode() < 128;
        }))
        return std::nullopt;
    const int perSecond = text.toInt();
    if (perSecond < FrameRate::Least || perSecond > FrameRate::Most)
        return std::nullopt;
    return FrameRate{FrameRate::Kind::PerSecond, perSecond};
}

FrameCap::FrameCap(FrameRate r, Clock c, Refresh s)
    : rate(r), clock(c ? std::move(c) : SteadyClock()),
      refresh(s ? std::move(s) : [] { return FallbackRefresh; })
{
}

double FrameCap::UsableRefresh(double reported)
{
    return std::isfinite(reported) && reported >= LeastRefresh && reported <= MostRefresh
               ? reported
               : FallbackRefresh;
}

std::optional<double> FrameCap::FramesPerSecond() const
{
    switch (rate.Cap) {
    case FrameRate::Kind::Screen:
        return UsableRefresh(refresh());
    case FrameRate::Kind::PerSecond:
        return rate.PerSecond;
    case FrameRate::Kind::EveryTick:
        break;
    }
    return std::nullopt;
}

bool FrameCap::TickSends()
{
    const std::optional<double> perSecond = FramesPerSecond();
    if (!perSecond)
        return true;
    const qint64 now = clock();
    const double period = MicrosecondsPerSecond / *perSecond;
    const double due = period - std::min(SlackUs, period * SlackOfPeriod);
    if (!sendNext && lastSent && static_cast<double>(now - *lastSent) < due)
        return false;
    sendNext = false;
    lastSent = now;
    return true;
}

void FrameCap::Sent()
{
    lastSent = clock();
}
