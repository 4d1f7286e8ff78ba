#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// What --show-rate puts in a room's corner: its ticks per second and its figure count, light
// text on a dark box. The rate is measured over half a second at a time, so the numbers change
// twice a second; the label is drawn again only when its text or size changes, so a tick that
// shows it allocates nothing.
class RateReadout {
public:
    static constexpr qint64 IntervalMs = 500;
    using Clock = std::function<qint64()>; // a steady clock in milliseconds

    explicit RateReadout(Clock clock = {}); // no clock: the system's steady clock

    void CountTick();
    // A rate measured by whoever drives the room instead (a tool ticking it directly); it
    // stands until the next interval is measured.
    void SetTicksPerSecond(double rate);
    std::optional<double> TicksPerSecond() const { return rate; }

    // The label for a room of that many figures, its text sized for a client clientHeight
    // device pixels tall.
    const QImage &Label(int figures, int clientHeight);

private:
    void Measure();

    Clock clock;
    qint64 intervalStart = -1; // the first tick's time opens the first interval
    qint64 ticks = 0;          // counted since intervalStart
    std::optional<double> rate;

    QImage label;
    std::optional<double> labelRate;
    int labelFigures = -1;
    int labelPixelSize = 0;
};

// The label's text: "Тактов в секунду: 98   Фигур: 7", a dash while no rate is known yet.
QString RateText(std::optional<double> ticksPerSecond, int figures);
