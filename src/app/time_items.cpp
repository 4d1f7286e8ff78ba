/*
 * Builds three entries for a popup, to step, to choose the speed and to restart, and inserts them
 * ahead of its scene options item. Step and restart carry a command id and hand it to the route
 * when chosen. The speed submenu bypasses the route: its items write to TickControl, whose
 * SpeedChanged signal brings the check marks back in line whoever made the change.
 */
#include "app/time_items.h"

#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"
#include "view/tick_control.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <algorithm>

namespace {

// After the tab, the keys as the menu shows keys: the room takes them itself, so they are no
// shortcuts.
const char *const StepText = "&Шаг\t. →";
const char *const SpeedText = "Ско&рость\t+ −";
const char *const RestartText = "&Начать заново";

QString SpeedItemText(int ticksPerSecond)
{
    // Each fixed entry has its own mnemonic digit: 0 for 100, 5 for 50, 2 for 25 and 1 for 10, so
    // 100 leaves the 1 free.
    switch (ticksPerSecond) {
    case 100:
        return QStringLiteral("1&00 тактов в секунду (обычная)");
    case 50:
        return QStringLiteral("&50 тактов в секунду");
    case 25:
        return QStringLiteral("&25 тактов в секунду");
    case 10:
        return QStringLiteral("&10 тактов в секунду");
    default:
        return QStringLiteral("%1 &такт в секунду").arg(ticksPerSecond);
    }
}

QAction *CommandItem(QMenu &popup, const char *text, int id, CommandTarget &route)
{
    auto *item = new QAction(QString::fromUtf8(text), &popup);
    item->setData(id);
    item->setEnabled(false); // until the popup opens and asks the route
    QObject::connect(item, &QAction::triggered, &popup, [id, &route] { route.Command(id); });
    return item;
}

QMenu *SpeedMenu(QMenu &popup)
{
    auto *speed = new QMenu(QString::fromUtf8(SpeedText), &popup);
    auto *group = new QActionGroup(speed);
    for (const int ticksPerSecond : TickControl::Speeds) {
        QAction *item = speed->addAction(SpeedItemText(ticksPerSecond));
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, speed, [ticksPerSecond] {
            TickControl::Instance().SetTicksPerSecond(ticksPerSecond);
        });
    }
    // The check follows the setting, which the keys change too.
    const auto follow = [speed] {
        // Position i in the submenu stands for Speeds[i]; another action or separator added there
        // would shift the checks. setChecked emits toggled, not triggered, so the speed is not set
        // again from here.
        const QList<QAction *> items = speed->actions();
        for (std::size_t i = 0; i < TickControl::Speeds.size(); ++i)
            items[static_cast<qsizetype>(i)]->setChecked(TickControl::Speeds[i] ==
                                                         TickControl::Instance().TicksPerSecond());
    };
    follow();
    QObject::connect(&TickControl::Instance(), &TickControl::SpeedChanged, speed, follow);
    return speed;
}

} // namespace

void AddTimeItems(QMenu &popup, CommandTarget &route)
{
    const QList<QAction *> items = popup.actions();
    const auto options = std::find_if(items.begin(), items.end(), [](const QAction *a) {
        return CommandIdOf(a) == CM_SCENE_OPTIONS;
    });
    if (options == items.end())
        return;
    // All three go before the same item, so the order of these calls is the order shown: step,
    // speed, restart, scene options.
    popup.insertAction(*options, CommandItem(popup, StepText, CM_STEP, route));
    popup.insertMenu(*options, SpeedMenu(popup));
    popup.insertAction(*options, CommandItem(popup, RestartText, CM_RESTART, route));
}
