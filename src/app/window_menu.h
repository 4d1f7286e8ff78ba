#pragma once

class QMdiArea;
class QMenu;

// Appends the open documents of area to the popup that holds the MDI commands, as the original
// platform does: a separator, then one checkable entry per document in opening order, numbered
// "&1 ..." to "&9 ...", the active one checked; choosing an entry activates its document,
// restored first if it is minimised.
// Entries from an earlier opening are removed first, so call it whenever the popup opens.
void ListDocuments(QMenu &popup, QMdiArea &area);
