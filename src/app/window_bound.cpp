#include "app/window_bound.h"

#include "view/picture_bound.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

class WindowBoundFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Resize || window == nullptr)
            return false;
        const QSize bounded = window->size().boundedTo(window->maximumSize());
        if (bounded == window->size())
            return false;
        window->resize(bounded); // at once: the backing store is sized at the next paint
        return true;             // the size that was too large reaches nobody
    }
};

} // namespace

void BoundWindow(QWidget &window)
{
    window.setMaximumSize(MaxWindowSide, MaxWindowSide);
    window.installEventFilter(new WindowBoundFilter(&window));
}
