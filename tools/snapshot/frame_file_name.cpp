/*
 * Counts and expands the tick placeholders of an output pattern. Both functions walk the matches
 * of one shared expression, so what TickPlaceholders counts is exactly what FrameFileName replaces
 * with the tick.
 */
#include "frame_file_name.h"

#include <QRegularExpression>

namespace {

// Matched left to right, so "%%d" is a percent sign and a d, not a placeholder.
const QRegularExpression &Directive()
{
    static const QRegularExpression directive(QStringLiteral("%(?:(%)|(?:0([1-9]))?d)"));
    return directive;
}

bool IsPercent(const QRegularExpressionMatch &match)
{
    return match.hasCaptured(1);
}

} // namespace

int TickPlaceholders(const QString &pattern)
{
    int count = 0;
    for (QRegularExpressionMatchIterator it = Directive().globalMatch(pattern); it.hasNext();) {
        if (!IsPercent(it.next()))
            ++count;
    }
    return count;
}

QString FrameFileName(const QString &pattern, int tick)
{
    QString name;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = Directive().globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        name += QStringView(pattern).mid(from, match.capturedStart() - from);
        if (IsPercent(match)) {
            name += QLatin1Char('%');
        } else {
            // Without a width the field is 0 and the number goes in unpadded. Tick 37 becomes 0037
            // under %04d and 37 under %d; 12345 keeps its five digits under %04d.
            const int digits = match.hasCaptured(2) ? match.captured(2).toInt() : 0;
            name += QStringLiteral("%1").arg(tick, digits, 10, QLatin1Char('0'));
        }
        from = match.capturedEnd();
    }
    name += QStringView(pattern).mid(from);
    return name;
}
