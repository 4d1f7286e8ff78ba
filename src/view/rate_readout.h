#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// How much the readout's text says: shorter forms for rooms too narrow for the full one.
enum class RateForm { Full, Short, Abbreviated, Bare };

// What --show-rate puts in a room's corner: its ticks per second and its figure count, light
// text on a dark box. The rate is measured over half a second at a time, so the numbers change
// twice a second; the label is drawn again only when its text or the room's size changes, so a
// tick that shows it allocates nothing. The label always fits the room inside its margins: a
// narrow room gets a shorter text, then a smaller font, and one too small for any gets none.
class RateReadout {
public:
    static constexpr qint64 IntervalMs = 500;
    static constexpr int SmallestPixelSize = 7; // below it the digits run together
    using Clock = std::function<qint64()>;      // a steady clock in milliseconds

    explicit RateReadout(Clock clock = {}); // no clock: the system's steady clock

    void CountTick();
    // A rate measured by whoever drives the room instead (a tool ticking it directly); it
    // stands until the next interval is measured.
    void SetTicksPerSecond(double rate);
    std::optional<double> TicksPerSecond() const { return rate; }

    // The label for a room of that many figures and a client of that size in device pixels,
    // to go at (Margin, Margin); a null image when the room is too small for any. A speed
    // setting, when given, is shown beside the measured rate.
    const QImage &Label(int figures, QSize client, std::optional<int> setting = std::nullopt);
    const QString &LabelText() const { return labelText; } // what the last label says
    static int Margin(QSize client);

private:
    void Measure();
    void DrawLabel(int figures, QSize client, std::optional<int> setting);
    bool DrawLabelIn(QSize room, const QString &text, int pixelSize); // false: it does not fit

    Clock clock;
    qint64 intervalStart = -1; // the first tick's time opens the first interval
    qint64 ticks = 0;          // counted since intervalStart
    std::optional<double> rate;

    QImage label;
    QString labelText;
    std::optional<double> labelRate;
    int labelFigures = -1;
    std::optional<int> labelSetting;
    QSize labelClient; // invalid until the first label
};

// The label's text, a dash while no rate is known yet: "Тактов в секунду: 98   Фигур: 7",
// "Тактов/с: 98   Фигур: 7", "98 т/с · 7 ф.", "98/с · 7". With a speed setting the rate reads
// "24 из 25" ("24/25" in the barest form).
QString RateText(std::optional<double> ticksPerSecond, int figures, RateForm form = RateForm::Full,
                 std::optional<int> setting = std::nullopt);
