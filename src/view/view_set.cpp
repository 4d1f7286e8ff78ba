/*
 * Turns views into their command-line names and a list of names back into a ViewSet; both
 * directions and the error message read the same table, so they agree.
 */
#include "view/view_set.h"

#include <QStringList>

namespace {

// Indexed by the enumerator's value, so the order must follow PipelineView. A name left out would
// still compile and leave an empty one at the end.
constexpr std::array<std::string_view, AllPipelineViews.size()> Names = {
    "wireframe", "hidden", "normals", "order", "perspective", "pick",
};

QString Text(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString NameList()
{
    QStringList names;
    for (const std::string_view name : Names)
        names << Text(name);
    return names.join(QStringLiteral(", "));
}

} // namespace

std::string_view ViewName(PipelineView view)
{
    return Names[static_cast<std::size_t>(view)];
}

QString ParseViewList(const QString &text, ViewSet &views)
{
    // Filled aside, so that a mistake leaves the caller's views as they were.
    ViewSet parsed;
    // Empty pieces are kept: "pick," ends in an empty name, which is refused.
    for (const QString &word : text.split(QLatin1Char(','))) {
        const QString name = word.trimmed();
        bool known = false;
        for (const PipelineView view : AllPipelineViews) {
            if (name == Text(ViewName(view))) {
                parsed.Set(view, true);
                known = true;
            }
        }
        if (!known)
            return QStringLiteral("--view: unknown view '%1'; the views are %2")
                .arg(name, NameList());
    }
    views = parsed;
    return {};
}
