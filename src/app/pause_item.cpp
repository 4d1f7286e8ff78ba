#include "app/pause_item.h"

#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "view/pause_mark.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace {

// After the tab, the key as the menu shows keys: the room takes it itself, so it is no shortcut.
const char *const PauseText = "&Пауза\tз";

} // namespace

void AddPauseItem(QMenu &popup, CommandTarget &route)
{
    const QList<QAction *> items = popup.actions();
    const auto options = std::find_if(items.begin(), items.end(), [](const QAction *a) {
        return CommandIdOf(a) == CM_SCENE_OPTIONS;
    });
    if (options == items.end())
        return;
    auto *pause = new QAction(QString::fromUtf8(PauseText), &popup);
    pause->setData(static_cast<int>(CM_PAUSE));
    pause->setCheckable(true);
    pause->setEnabled(false); // until the popup opens and asks the route
    popup.insertAction(*options, pause);
    // The check follows the rooms, not the clicks: a click only asks for the pause command.
    QObject::connect(pause, &QAction::triggered, &popup, [pause, &route] {
        pause->setChecked(AnimationPaused());
        route.Command(CM_PAUSE);
    });
    QObject::connect(&popup, &QMenu::aboutToShow, pause,
                     [pause] { pause->setChecked(AnimationPaused()); });
}
