/*
 * Answers Qt's accessibility queries for a room. Qt calls the installed factory with an object,
 * and a room gets an interface that reads its caption, figure count and pause state afresh at each
 * query, so nothing here needs updating when they change.
 */
#include "view/room_accessible.h"

#include "view/pause_mark.h"
#include "view/room_view.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class RoomAccessible : public QAccessibleWidget {
public:
    explicit RoomAccessible(TMoveToLineToWindow *shown)
        : QAccessibleWidget(shown, QAccessible::Graphic), room(shown)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return Caption();
        case QAccessible::Description: {
            const QString figures = QStringLiteral("Фигур: %1").arg(room->Figures.Count);
            return AnimationPaused() ? figures + QStringLiteral(", пауза") : figures;
        }
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    // A room in the frame bears its document window's caption; a room on its own, its own.
    QString Caption() const
    {
        // Starts at the room itself, so its own title wins over a parent's; with no title anywhere
        // the name is empty.
        for (const QWidget *w = room; w != nullptr; w = w->parentWidget()) {
            if (!w->windowTitle().isEmpty())
                return w->windowTitle();
        }
        return {};
    }

    TMoveToLineToWindow *room;
};

QAccessibleInterface *RoomFactory(const QString &, QObject *object)
{
    if (auto *room = qobject_cast<TMoveToLineToWindow *>(object))
        return new RoomAccessible(room);
    // Null declines the object, leaving Qt to find another interface for it.
    return nullptr;
}

} // namespace

void InstallRoomAccessibility()
{
    // The static's initializer runs once, so later calls do nothing.
    static const bool installed = [] {
        QAccessible::installFactory(RoomFactory);
        return true;
    }();
    (void)installed;
}
