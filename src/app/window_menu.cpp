/*
 * Rebuilds a popup's list of open documents from the MDI area on each call. A dynamic property
 * marks the actions added for the list, its separator included, so that the next call takes off
 * just those and leaves the popup's other commands alone. An entry holds a guarded pointer,
 * because its document may be destroyed while the entry still exists.
 */
#include "app/window_menu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

const char *const DocumentEntry = "kalvixDocumentEntry"; // marks the actions added here
constexpr int NumberedEntries = 9;                       // as many as one keyboard digit can reach

QString EntryText(int number, QString caption)
{
    caption.replace(QLatin1Char('&'), QStringLiteral("&&")); // a caption's '&' is no mnemonic
    // The caption is filled in last, so a "%1" inside it stays as typed. Number 3 with "A&B" gives
    // "&3 A&&B", number 10 gives "10 A&&B".
    return number <= NumberedEntries ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                     : QStringLiteral("%1 %2").arg(number).arg(caption);
}

void RemoveEntries(QMenu &popup)
{
    // The loop walks a copy of the list, so removing is no trouble; removeAction does not delete,
    // hence deleteLater.
    for (QAction *action : popup.actions()) {
        if (action->property(DocumentEntry).toBool()) {
            popup.removeAction(action);
            action->deleteLater();
        }
    }
}

QAction *AddEntry(QMenu &popup, const QString &text)
{
    QAction *action = popup.addAction(text);
    action->setProperty(DocumentEntry, true);
    return action;
}

} // namespace

void ListDocuments(QMenu &popup, QMdiArea &area)
{
    RemoveEntries(popup);
    const QList<QMdiSubWindow *> documents = area.subWindowList(QMdiArea::CreationOrder);
    if (documents.isEmpty())
        return;
    popup.addSeparator()->setProperty(DocumentEntry, true);
    // Unlike activeSubWindow, this still names a document while the application itself is
    // inactive.
    QMdiSubWindow *active = area.currentSubWindow();
    int number = 0;
    for (QMdiSubWindow *document : documents) {
        QAction *entry = AddEntry(popup, EntryText(++number, document->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(document == active);
        QObject::connect(entry, &QAction::triggered, &area,
                         [&area, target = QPointer<QMdiSubWindow>(document)] {
                             if (!target)
                                 return;
                             if (target->isMinimized()) // an icon picked comes back as a window
                                 target->showNormal();
                             area.setActiveSubWindow(target);
                         });
    }
}

bool IsDocumentEntry(const QAction *action)
{
    return action->property(DocumentEntry).toBool() && !action->isSeparator();
}

void AddBeforeLastItem(QMenu &popup, const QList<QAction *> &items)
{
    const QList<QAction *> own = popup.actions();
    if (own.isEmpty()) {
        popup.addActions(items);
        return;
    }
    // own is a snapshot, so its last item stays the anchor for both calls: A, Z with X becomes A,
    // separator, X, Z.
    popup.insertSeparator(own.last());
    popup.insertActions(own.last(), items);
}
