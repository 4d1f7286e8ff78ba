#include "frame_file_name.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &Placeholder()
{
    static const QRegularExpression placeholder(QStringLiteral("%(0([1-9]))?d"));
    return placeholder;
}

} // namespace

bool HasTickPlaceholder(const QString &pattern)
{
    return Placeholder().match(pattern).hasMatch();
}

QString FrameFileName(const QString &pattern, int tick)
{
    const QRegularExpressionMatch match = Placeholder().match(pattern);
    if (!match.hasMatch())
        return pattern;
    const int digits = match.hasCaptured(2) ? match.captured(2).toInt() : 0;
    QString name = pattern;
    return name.replace(match.capturedStart(), match.capturedLength(),
                        QStringLiteral("%1").arg(tick, digits, 10, QLatin1Char('0')));
}
