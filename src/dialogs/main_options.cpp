/*
 * Fills a list with figure names and turns the selected row into Selection, the kind's index,
 * before closing through CmOk; cancelling sets it to -1.
 */
#include "dialogs/main_options.h"

#include "platform/command_ids.h"

#include <QListWidget>
#include <array>

namespace {

constexpr int kFigureListId = 101;
constexpr int kAddId = 103;

// The index of each text is the figure kind the scene builds for it.
const std::array<const char *, 6> kFigureNames{
    "Куб", "Икосаедр", "Звезда", "Крестовина", "Пересечение пластин", "Кристалл",
};

} // namespace

MainOptions::MainOptions(QWidget *parent)
    : TDialog(parent, QStringLiteral("ADD_FIGUE")),
      FigureList(ControlAs<QListWidget>(kFigureListId))
{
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
    if (id == kAddId)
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
