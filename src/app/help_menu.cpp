#include "app/help_menu.h"

#include "app/controls_page.h"
#include "platform/base_demo_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <functional>

namespace {

// The two boxes are modal, like the program's own dialogs: no room moves while one is open,
// and closing it lets every room run again.
void RunModal(const std::function<void()> &box)
{
    SuspendTicks = 1;
    box();
    SuspendTicks = 0;
}

} // namespace

// The original has no help of its own; the page tells a new user what each control does, and
// «Спр&авка» takes its Alt letter where the frame's other popups leave one free.
QMenu *AddHelpMenu(QMenuBar &bar, QWidget &frame)
{
    QMenu *help = bar.addMenu(QStringLiteral("Спр&авка"));
    QAction *controls = help->addAction(QStringLiteral("&Управление…"), &frame,
                                        [&frame] { ControlsPage::ShowFor(frame); });
    controls->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(QStringLiteral("&О программе…"), &frame, [&frame] {
        RunModal(
            [&frame] { QMessageBox::about(&frame, QStringLiteral("О программе"), AboutText()); });
    });
    help->addAction(QStringLiteral("О &Qt"), &frame, [&frame] {
        RunModal([&frame] { QMessageBox::aboutQt(&frame, QStringLiteral("О Qt")); });
    });
    return help;
}

QString AboutText()
{
    return QStringLiteral("<h3>Компьютерная графика</h3>"
                          "<p>Kalvix, версия %1</p>"
                          "<p>Демонстрация трёхмерной компьютерной графики: многогранники летают "
                          "по комнатам, нарисованным в перспективе, сталкиваются и отражаются "
                          "в полу.</p>"
                          "<p>Свободная программа под лицензией MIT.</p>"
                          "<p>Qt %2</p>")
        .arg(QStringLiteral(KALVIX_VERSION), QString::fromLatin1(qVersion()));
}
