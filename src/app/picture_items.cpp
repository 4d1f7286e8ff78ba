#include "app/picture_items.h"

#include "platform/base_demo_window.h"
#include "platform/command_ids.h"
#include "platform/menu_resource.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace {

struct PictureItem {
    const char *Text;
    int Id;
    QKeyCombination Key;
};

const PictureItem Items[] = {
    {"Со&хранить картинку…", CM_SAVE_PICTURE, Qt::CTRL | Qt::Key_S},
    {"Ко&пировать картинку", CM_COPY_PICTURE, Qt::CTRL | Qt::Key_C},
};

} // namespace

void AddPictureItems(QMenu &popup, QWidget &keyOwner, CommandTarget &route)
{
    const QList<QAction *> items = popup.actions();
    const auto exit = std::find_if(items.begin(), items.end(),
                                   [](const QAction *a) { return CommandIdOf(a) == CM_EXIT; });
    if (exit == items.end())
        return;
    for (const PictureItem &entry : Items) {
        const int id = entry.Id;
        const auto send = [id, &route] { route.Command(id); }; // nothing where no room takes it
        // The item shows its key after the tab; the key itself is an action of the window, which
        // the popup's enabling, done only while it is open, leaves alone.
        const QKeySequence key(entry.Key);
        auto *item = new QAction(QString::fromUtf8(entry.Text) + QLatin1Char('\t') +
                                     key.toString(QKeySequence::NativeText),
                                 &popup);
        item->setData(id);
        item->setEnabled(false); // until the popup opens and asks the route
        QObject::connect(item, &QAction::triggered, &popup, send);
        popup.insertAction(*exit, item);

        auto *shortcut = new QAction(&keyOwner);
        shortcut->setShortcut(key);
        QObject::connect(shortcut, &QAction::triggered, &keyOwner, send);
        keyOwner.addAction(shortcut);
    }
    popup.insertSeparator(*exit);
}
