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

int Padding(int pixelSize)
{
    return std::max(pixelSize / 3, 2);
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

const QImage &RateReadout::Label(int figures, QSize client, std::optional<int> setting)
{
    Measure();
    if (labelClient.isValid() && rate == labelRate && figures == labelFigures &&
        client == labelClient && setting == labelSetting)
        return label;
    labelRate = rate;
    labelFigures = figures;
    labelClient = client;
    labelSetting = setting;
    DrawLabel(figures, client, setting);
    return label;
}

int RateReadout::Margin(QSize client)
{
    return std::max(client.height() / 100, 4);
}

// The longest form at the size the room's height asks for; failing every form, the barest at
// smaller sizes down to the smallest legible one.
void RateReadout::DrawLabel(int figures, QSize client, std::optional<int> setting)
{
    const QSize room = client - 2 * QSize(Margin(client), Margin(client));
    const int preferred = PixelSizeFor(client.height());
    for (RateForm form : {RateForm::Full, RateForm::Short, RateForm::Abbreviated, RateForm::Bare})
        if (DrawLabelIn(room, RateText(rate, figures, form, setting), preferred))
            return;
    for (int pixelSize = preferred - 1; pixelSize >= SmallestPixelSize; --pixelSize)
        if (DrawLabelIn(room, RateText(rate, figures, RateForm::Bare, setting), pixelSize))
            return;
    labelText.clear();
    label = QImage();
}

bool RateReadout::DrawLabelIn(QSize room, const QString &text, int pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int padding = Padding(pixelSize);
    const QSize box(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + 2 * padding);
    if (box.width() > room.width() || box.height() > room.height())
        return false;
    labelText = text;
    label = QImage(box, QImage::Format_RGB32);
    label.fill(Backing);
    QPainter painter(&label);
    painter.setFont(font);
    painter.setPen(QColor(Ink));
    painter.drawText(padding, padding + metrics.ascent(), text);
    return true;
}

QString RateText(std::optional<double> ticksPerSecond, int figures, RateForm form,
                 std::optional<int> setting)
{
    // Whole numbers, written from the double: no conversion to int can overflow.
    const QString measured =
        ticksPerSecond ? QString::number(*ticksPerSecond, 'f', 0) : QStringLiteral("—");
    const QString rate =
        setting ? QStringLiteral("%1 из %2").arg(measured).arg(*setting) : measured;
    switch (form) {
    case RateForm::Full:
        break;
    case RateForm::Short:
        return QStringLiteral("Тактов/с: %1   Фигур: %2").arg(rate).arg(figures);
    case RateForm::Abbreviated:
        return QStringLiteral("%1 т/с · %2 ф.").arg(rate).arg(figures);
    case RateForm::Bare:
        if (setting)
            return QStringLiteral("%1/%2 · %3").arg(measured).arg(*setting).arg(figures);
        return QStringLiteral("%1/с · %2").arg(rate).arg(figures);
    }
    return QStringLiteral("Тактов в секунду: %1   Фигур: %2").arg(rate).arg(figures);
}
