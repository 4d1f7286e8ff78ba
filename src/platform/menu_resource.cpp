/*
 * Reads menus from JSON resources and builds Qt menus whose actions carry command ids. One
 * malformed entry rejects the whole template, so no partial menu bar is built from it. Afterwards
 * the menus talk to the CommandTarget in two ways: triggering an action sends its id to Command,
 * and opening a popup asks HasCommand which items to enable. The connections hold the target by
 * reference, so it must outlive the menus.
 */
#include "platform/menu_resource.h"

#include "platform/base_demo_window.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>

namespace {

std::optional<MenuItemTemplate> ParseItem(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    MenuItemTemplate item;
    // Settled before the other members are checked, so a separator needs neither id nor text.
    if (object.value(QStringLiteral("separator")).toBool()) {
        item.Separator = true;
        return item;
    }
    const QJsonValue id = object.value(QStringLiteral("id"));
    const QJsonValue text = object.value(QStringLiteral("text"));
    if (!id.isDouble() || !text.isString())
        return std::nullopt;
    item.Id = id.toInt();
    // 0 is what CommandIdOf returns for an action without a command, so it cannot serve as an id.
    // A fractional number reads as 0 and is rejected here too.
    if (item.Id <= 0)
        return std::nullopt;
    item.Text = text.toString();
    item.Grayed = object.value(QStringLiteral("grayed")).toBool();
    return item;
}

std::optional<MenuPopupTemplate> ParsePopup(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue text = object.value(QStringLiteral("text"));
    const QJsonValue items = object.value(QStringLiteral("items"));
    if (!text.isString() || !items.isArray())
        return std::nullopt;
    MenuPopupTemplate popup;
    popup.Text = text.toString();
    for (const QJsonValue &entry : items.toArray()) {
        std::optional<MenuItemTemplate> item = ParseItem(entry);
        if (!item)
            return std::nullopt;
        popup.Items.push_back(*item);
    }
    return popup;
}

QMenu *AddPopup(QMenuBar &bar, const MenuPopupTemplate &popup, CommandTarget &route)
{
    QMenu *menu = bar.addMenu(popup.Text);
    AddMenuItems(*menu, popup, route);
    // Runs at each opening, so the items follow the target's present state, replacing the one set
    // from Grayed.
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, &route] { EnableMenuItems(*menu, route); });
    return menu;
}

} // namespace

void AddMenuItems(QMenu &menu, const MenuPopupTemplate &popup, CommandTarget &route)
{
    for (const MenuItemTemplate &item : popup.Items) {
        if (item.Separator) {
            menu.addSeparator();
            continue;
        }
        QAction *action = menu.addAction(item.Text);
        action->setData(item.Id);
        action->setEnabled(!item.Grayed);
        QObject::connect(action, &QAction::triggered, action,
                         [&route, id = item.Id] { route.Command(id); });
    }
}

std::optional<MenuTemplate> ParseMenuTemplate(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Text that fails to parse gives a null document, whose empty object has no "popups", so the
    // array check covers that case as well.
    const QJsonValue popups = document.object().value(QStringLiteral("popups"));
    if (!popups.isArray())
        return std::nullopt;
    MenuTemplate menu;
    for (const QJsonValue &entry : popups.toArray()) {
        std::optional<MenuPopupTemplate> popup = ParsePopup(entry);
        if (!popup)
            return std::nullopt;
        menu.Popups.push_back(*popup);
    }
    return menu;
}

std::optional<MenuTemplate> LoadMenuResource(int id)
{
    QFile file(QStringLiteral(":/menus/%1.json").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ParseMenuTemplate(file.readAll());
}

int CommandIdOf(const QAction *action)
{
    const QVariant data = action->data();
    // Separators hold no data and so give 0; the type check also keeps toInt from converting, say,
    // a string.
    return data.typeId() == QMetaType::Int ? data.toInt() : 0;
}

void EnableMenuItems(QMenu &popup, const CommandTarget &route)
{
    for (QAction *action : popup.actions()) {
        const int id = CommandIdOf(action);
        if (id != 0)
            action->setEnabled(route.HasCommand(id));
    }
}

std::vector<QMenu *> LoadMenuBar(QMenuBar &bar, const MenuTemplate &menu, CommandTarget &route)
{
    // The bar owns these menus; the pointers are in template order.
    std::vector<QMenu *> popups;
    for (const MenuPopupTemplate &popup : menu.Popups)
        popups.push_back(AddPopup(bar, popup, route));
    return popups;
}
