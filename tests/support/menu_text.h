#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStyleOptionMenuItem>

// The text a menu draws for an item, its key after the tab, as in a menu popped up on its own
// (also where the desktop hides shortcuts in context menus).
inline QString ShownText(const QAction *action)
{
    struct Probe : QMenu {
        QString Text(const QAction *a)
        {
            QStyleOptionMenuItem option;
            initStyleOption(&option, a);
            return option.text;
        }
    } probe;
    return probe.Text(action);
}
