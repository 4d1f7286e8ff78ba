/*
 * Decides whether a widget is hidden from view by checking its top-level window first, then the
 * MDI document window found by climbing its parents.
 */
#include "view/out_of_sight.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

const QMdiSubWindow *DocumentOf(const QWidget &widget)
{
    for (const QWidget *w = &widget; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        if (const auto *document = qobject_cast<const QMdiSubWindow *>(w))
            return document;
    }
    return nullptr;
}

} // namespace

bool OutOfSight(const QWidget &widget)
{
    const QWidget *top = widget.window();
    // Tested before minimised, so a hidden window counts as not shown even if it is also
    // minimised.
    if (!top->isVisible())
        return false;
    if (top->isMinimized())
        return true;
    // Null for a widget outside any document window; only the main window's state matters then.
    const QMdiSubWindow *document = DocumentOf(widget);
    if (document == nullptr)
        return false;
    if (document->isMinimized())
        return true;
    // A maximised document window fills the area and, being the current one, lies on top.
    const QMdiArea *area = document->mdiArea();
    const QMdiSubWindow *current = area != nullptr ? area->currentSubWindow() : nullptr;
    return current != nullptr && current != document && current->isMaximized() &&
           current->isVisible();
}
