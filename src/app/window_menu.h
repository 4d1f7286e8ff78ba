#pragma once

#include <QList>

class QAction;
class QMdiArea;
class QMenu;

// Appends the open documents of area to the popup that holds the MDI commands, as the original
// platform does: a separator, then one checkable entry per document in opening order, numbered
// "&1 ..." to "&9 ...", the active one checked; choosing an entry activates its document,
// restored first if it is minimised.
// Entries from an earlier opening are removed first, so call it whenever the popup opens.
void ListDocuments(QMenu &popup, QMdiArea &area);

// Whether the action is one of the document entries that ListDocuments adds.
bool IsDocumentEntry(const QAction *action);

// Puts the items, after a separator, before the last of the popup's own items, so that the
// popup's first and last commands stay first and last. Call it once, before the popup lists
// any document.
void AddBeforeLastItem(QMenu &popup, const QList<QAction *> &items);
