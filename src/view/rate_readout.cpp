#include "view/rate_readout.h"

#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr QRgb Backing = qRgb(16, 16, 24);
constexpr QRgb Ink = qRgb(236, 236, 236);

// Legible at a glance from the room's size: a fortieth of its height, within bounds.
int PixelSizeFor(int clientHeight)
{
    return std::clamp(clientHeight / 40, 12, 48);
}

RateReadout::Clock SteadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

RateReadout::RateReadout(Clock c) : clock(c ? std::move(c) : SteadyClock()) {}

void RateReadout::CountTick()
{
    if (intervalStart < 0)
        intervalStart = clock();
    ++ticks;
}

void RateReadout::SetTicksPerSecond(double perSecond)
{
    if (std::isfinite(perSecond) && perSecond >= 0.0)
        rate = perSecond;
}

// A tick opens the first interval; one that has lasted IntervalMs gives the rate and the next
// begins. A room that stops ticking shows 0 at the next look.
void RateReadout::Measure()
{
    if (intervalStart < 0)
        return;
    const qint64 now = clock();
    const qint64 elapsed = now - intervalStart;
    if (elapsed < IntervalMs)
        return;
    rate = static_cast<double>(ticks) * 1000.0 / static_cast<double>(elapsed);
    intervalStart = now;
    ticks = 0;
}

const QImage &RateReadout::Label(int figures, int clientHeight)
{
    Measure();
    const int pixelSize = PixelSizeFor(clientHeight);
    if (!label.isNull() && rate == labelRate && figures == labelFigures &&
        pixelSize == labelPixelSize)
        return label;
    labelRate = rate;
    labelFigures = figures;
    labelPixelSize = pixelSize;

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    const QString text = RateText(rate, figures);
    const QFontMetrics metrics(font);
    const int padding = std::max(pixelSize / 3, 3);
    label = QImage(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + 2 * padding,
                   QImage::Format_RGB32);
    label.fill(Backing);
    QPainter painter(&label);
    painter.setFont(font);
    painter.setPen(QColor(Ink));
    painter.drawText(padding, padding + metrics.ascent(), text);
    return label;
}

QString RateText(std::optional<double> ticksPerSecond, int figures)
{
    // Whole numbers, written from the double: no conversion to int can overflow.
    const QString rate =
        ticksPerSecond ? QString::number(*ticksPerSecond, 'f', 0) : QStringLiteral("—");
    return QStringLiteral("Тактов в секунду: %1   Фигур: %2").arg(rate).arg(figures);
}
