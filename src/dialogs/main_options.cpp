#include "dialogs/main_options.h"

#include "dialogs/control_ids.h"
#include "platform/command_ids.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <array>

namespace {

// The index of each text is the figure kind the scene builds for it.
const std::array<const char *, 6> kFigureNames{
    "Куб", "Икосаедр", "Звезда", "Крестовина", "Пересечение пластин", "Кристалл",
};

bool IsArrowUpOrDown(const QKeyEvent &key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up);
}

} // namespace

MainOptions::MainOptions(QWidget *parent)
    : TDialog(parent, QStringLiteral("ADD_FIGUE")),
      FigureList(ControlAs<QListWidget>(AddFigueIds::FigureList))
{
    if (!FigureList)
        return;
    FigureList->installEventFilter(this);
    // Assistive technology names the list by the label above it, as the eye does.
    if (const auto *label = ControlAs<QLabel>(AddFigueIds::Label))
        FigureList->setAccessibleName(label->text());
    // A double click is a choice made, as «Добавить» after it would be.
    connect(FigureList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        FigureList->setCurrentItem(item);
        CmAdd();
    });
}

void MainOptions::SetupWindow()
{
    TDialog::SetupWindow();
    if (!FigureList)
        return;
    // Added in array order, so a row number is the kind CmAdd stores.
    for (const char *name : kFigureNames)
        FigureList->addItem(QString::fromUtf8(name));
}

void MainOptions::Command(int id)
{
    // Enter is «Добавить» here, so a kind chosen in the list is never dropped; with none
    // chosen it closes as OK with nothing chosen, as it would otherwise.
    if (id == AddFigueIds::Add || id == IDOK)
        CmAdd();
    else if (id == IDCANCEL)
        CmCancel();
    else
        TDialog::Command(id);
}

void MainOptions::CmAdd()
{
    const int count = FigureList ? static_cast<int>(kFigureNames.size()) : 0;
    for (int i = 0; i < count; ++i) {
        const QListWidgetItem *item = FigureList->item(i);
        if (item && item->isSelected()) {
            // The first selected row wins: with rows 2 and 4 selected, Selection becomes 2. With
            // none selected it keeps its earlier value, -1 at first.
            Selection = i;
            break;
        }
    }
    TDialog::CmOk();
}

void MainOptions::CmCancel()
{
    Selection = -1;
    TDialog::CmCancel();
}

// Tabbing into the list puts its cursor on «Куб» without choosing it; the first arrow then
// chooses the item under the cursor instead of stepping past it.
bool MainOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FigureList && event->type() == QEvent::KeyPress &&
        IsArrowUpOrDown(*static_cast<QKeyEvent *>(event)) &&
        FigureList->selectedItems().isEmpty() && FigureList->count() > 0) {
        FigureList->setCurrentRow(FigureList->currentRow() < 0 ? 0 : FigureList->currentRow());
        return true;
    }
    return TDialog::eventFilter(watched, event);
}
