#include "app/view_menu.h"

#include "view/room_view.h"
#include "view/view_set.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <memory>

namespace {

// In the order of AllPipelineViews. The letters clash with no Alt letter of the bar (Ф, С, О,
// А) nor with each other.
constexpr std::array<const char *, AllPipelineViews.size()> ItemTexts = {
    "&Каркас", "&Невидимые грани", "Но&рмали", "&Порядок рисования", "П&ерспектива", "&Зоны выбора",
};

} // namespace

QMenu *AddViewMenu(QMenuBar &bar, QAction *before, RoomFinder activeRoom)
{
    auto *menu = new QMenu(QStringLiteral("&Вид"), &bar);
    bar.insertMenu(before, menu);
    const auto room = std::make_shared<RoomFinder>(std::move(activeRoom));
    for (std::size_t i = 0; i < AllPipelineViews.size(); ++i) {
        const PipelineView view = AllPipelineViews[i];
        QAction *item = menu->addAction(QString::fromUtf8(ItemTexts[i]));
        item->setCheckable(true);
        item->setEnabled(false); // until the popup opens over a room
        QObject::connect(item, &QAction::triggered, menu, [room, view](bool on) {
            if (TMoveToLineToWindow *shown = (*room)()) {
                ViewSet views = shown->Views();
                views.Set(view, on);
                shown->SetViews(views);
            }
        });
        QObject::connect(menu, &QMenu::aboutToShow, item, [room, view, item] {
            const TMoveToLineToWindow *shown = (*room)();
            item->setEnabled(shown != nullptr);
            item->setChecked(shown != nullptr && shown->Views().Has(view));
        });
    }
    return menu;
}
