#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class CommandTarget;
class QAction;
class QMenu;
class QMenuBar;

// A menu as the resources hold it: a bar of popups, each a list of commands and separators.
struct MenuItemTemplate {
    int Id = 0; // the command sent when the item is chosen; 0 for a separator
    QString Text;
    bool Grayed = false; // initial state only: every opening of the popup recomputes it
    bool Separator = false;
};

struct MenuPopupTemplate {
    QString Text;
    std::vector<MenuItemTemplate> Items;
};

struct MenuTemplate {
    std::vector<MenuPopupTemplate> Popups;
};

// Parses one menu; nullopt when the text is not a menu.
std::optional<MenuTemplate> ParseMenuTemplate(const QByteArray &json);

// The menu resource of that id, from :/menus/<id>.json.
std::optional<MenuTemplate> LoadMenuResource(int id);

// The command id an action sends, 0 for actions that send none.
int CommandIdOf(const QAction *action);

// Enables each command item of the popup exactly when the route has a handler for it.
void EnableMenuItems(QMenu &popup, const CommandTarget &route);

// Appends the popup's items to menu, one QAction per command carrying its id; a chosen item's
// command goes to the route, which must outlive the menu.
void AddMenuItems(QMenu &menu, const MenuPopupTemplate &popup, CommandTarget &route);

// Appends the template's popups to the bar, one QAction per command carrying its id. Whenever
// a popup opens its items are enabled from the route; a chosen item's command goes to the
// route. The route must outlive the bar. Returns the popups in template order.
std::vector<QMenu *> LoadMenuBar(QMenuBar &bar, const MenuTemplate &menu, CommandTarget &route);
