#include "scene/start_figures.h"

#include "body/body_transforms.h"
#include "figures/figure_kinds.h"
#include "scene/scena_window.h"

#include <QStringList>
#include <cstdint>
#include <limits>

namespace {

QString KindName(int kind)
{
    const std::string_view name = FigureKinds()[static_cast<std::size_t>(kind)].Name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString KindList()
{
    QStringList kinds;
    for (int kind = 0; kind < FigureKindCount; ++kind)
        kinds << QStringLiteral("%1 %2").arg(kind).arg(KindName(kind));
    return kinds.join(QStringLiteral(", "));
}

// A number in range wins over a name; anything else, an out-of-range number included, is still
// compared with the names before -1 is given.
int KindOf(const QString &item)
{
    bool isNumber = false;
    const int number = item.toInt(&isNumber);
    if (isNumber && number >= 0 && number < FigureKindCount)
        return number;
    for (int kind = 0; kind < FigureKindCount; ++kind) {
        if (item.compare(KindName(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return -1;
}

} // namespace

QString ParseFigureKinds(const QString &text, std::vector<int> &kinds)
{
    std::vector<int> parsed;
    if (!text.trimmed().isEmpty()) {
        for (const QString &item : text.split(QLatin1Char(','))) {
            const int kind = KindOf(item.trimmed());
            // Both texts go into one arg call, so a %2 typed in the item is not itself replaced by
            // the list.
            if (kind < 0)
                return QStringLiteral("--figures: unknown figure '%1'; the kinds are %2")
                    .arg(item.trimmed(), KindList());
            parsed.push_back(kind);
        }
    }
    kinds = std::move(parsed);
    return {};
}

std::vector<int> CycledKinds(int count)
{
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i)
        kinds.push_back(i % FigureKindCount);
    return kinds;
}

void AddStartFigures(TScenaWindow &room, const std::vector<int> &kinds)
{
    // A clock put in the system's place (--seed) counts on by itself: each figure reads it, as
    // the snapshot tool's figures read its --clock, so the two place a start alike.
    if (PlacementClockReplaced()) {
        for (const int kind : kinds)
            room.AddStartFigure(kind, ReadPlacementClock());
        return;
    }
    if (kinds.empty())
        return;
    std::int64_t second = ReadPlacementClock();
    for (const int kind : kinds) {
        // Placement takes the seconds modulo 2^32, so wrapping at the end of the range is seamless.
        second = second == std::numeric_limits<std::int64_t>::min()
                     ? std::numeric_limits<std::int64_t>::max()
                     : second - 1;
        room.AddStartFigure(kind, second);
    }
}
