#include "next_dialog.h"

#include "platform/tdialog.h"

#include <QApplication>

NextDialog::NextDialog(std::function<void(TDialog &)> action) : act(std::move(action))
{
    QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
    timer.start(0); // a zero timer fires on every pass of whichever event loop runs
}

void NextDialog::Look()
{
    auto *dialog = qobject_cast<TDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return;
    timer.stop();
    answered = true;
    const QPointer<TDialog> alive(dialog);
    act(*dialog);
    if (alive && alive->isVisible())
        alive->close(); // as the close box: the dialog cancels
}
