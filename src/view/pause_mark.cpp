/*
 * Tells whether the user's pause is on, places and draws its mark, and polls for changes. Placing
 * and drawing share one font search, so the text matches its box. PauseWatch keeps the last answer
 * and reports only transitions.
 */
#include "view/pause_mark.h"

#include "platform/base_demo_window.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

const char *const MarkText = "Пауза";
constexpr int LargestPixelSize = 24;
constexpr int SmallestPixelSize = 7;
constexpr int Margin = 6;

QFont MarkFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

QSize MarkSize(const QFont &font)
{
    const QFontMetrics metrics(font);
    // A font 20 pixels high gives a pad of 5: the box is 30 high and 20 wider than the text.
    const int pad = std::max(metrics.height() / 4, 2);
    return {metrics.horizontalAdvance(QString::fromUtf8(MarkText)) + 4 * pad,
            metrics.height() + 2 * pad};
}

// The largest font, up to a size that follows the room's height, whose mark fits the room.
int FittingPixelSize(const QRect &client)
{
    const QSize room = client.size() - QSize(2 * Margin, 2 * Margin);
    // The search starts at 20 for a height of 600, at 24 for 900 and at 7 for 90, then steps down.
    for (int px = std::clamp(client.height() / 30, SmallestPixelSize, LargestPixelSize);
         px >= SmallestPixelSize; --px) {
        const QSize mark = MarkSize(MarkFont(px));
        if (mark.width() <= room.width() && mark.height() <= room.height())
            return px;
    }
    return 0;
}

} // namespace

bool AnimationPaused()
{
    return SuspendTicks != 0 && QApplication::activeModalWidget() == nullptr;
}

QRect PauseMarkRect(const QRect &client)
{
    const int px = FittingPixelSize(client);
    if (px == 0)
        return {};
    const QSize mark = MarkSize(MarkFont(px));
    // QRect::right() is the last column inside, hence the + 1: in columns 0 to 799 a mark 80 wide
    // starts at 714 and leaves 6 free.
    return {QPoint(client.right() - Margin - mark.width() + 1, client.top() + Margin), mark};
}

void DrawPauseMark(QPainter &painter, const QRect &client)
{
    const QRect box = PauseMarkRect(client);
    if (box.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    const qreal corner = box.height() / 4.0;
    painter.drawRoundedRect(box, corner, corner);
    painter.setFont(MarkFont(FittingPixelSize(client)));
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(box, Qt::AlignCenter, QString::fromUtf8(MarkText));
    painter.restore();
}

void PauseWatch::Start(std::function<void()> changed)
{
    // Call once per watch: with a second connection, whichever slot looked first would use up the
    // change. The timer is the context object, so the connection ends with it.
    QObject::connect(&timer, &QTimer::timeout, &timer, [this, changed = std::move(changed)] {
        if (Changed())
            changed();
    });
    timer.start(LookMs);
}

bool PauseWatch::Changed()
{
    const bool now = AnimationPaused();
    const bool changed = now != shown;
    // Asking consumes the change, so a direct call can take it from the timer's callback.
    shown = now;
    return changed;
}
