/*
 * Drives the add-figure dialog with simulated clicks and keys and checks the two things a caller
 * gets back: the result of the modal run and Selection, the zero-based row of the chosen kind or
 * -1. Each Case carries an act that RunModal applies to the open dialog, and the parameterised
 * test compares both values once the run has ended. The two plain tests at the end pin the order
 * of the list, which gives the row numbers their meaning, and that a choice does not carry over to
 * the next dialog.
 */
#include "dialog_driver.h"
#include "dialogs/control_ids.h"
#include "dialogs/main_options.h"
#include "platform/command_ids.h"

#include <QListWidget>
#include <functional>
#include <ostream>

namespace {

// Rows of the list, its first and last: they hold only while the kinds keep the order that
// ListsTheSixKindsInOrderWithNoneSelected checks.
constexpr int kCube = 0;
constexpr int kCrystal = 5;

QListWidget *ListOf(TDialog &d)
{
    return d.ControlAs<QListWidget>(AddFigueIds::FigureList);
}

void ClickItem(TDialog &d, int row)
{
    QListWidget *list = ListOf(d);
    // ASSERT_NE needs a void function and leaves only this helper, so after a failure the calling
    // act goes on with its next step.
    ASSERT_NE(list->item(row), nullptr) << row;
    // An item view takes its mouse input on the viewport, and visualItemRect answers in viewport
    // coordinates, so the two fit without mapping.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void DoubleClickItem(TDialog &d, int row)
{
    QListWidget *list = ListOf(d);
    ASSERT_NE(list->item(row), nullptr) << row;
    const QPoint at = list->visualItemRect(list->item(row)).center();
    // The single click comes first, as in a user's double click, and chooses the row before the
    // second event arrives at the same point.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// From «Добавить», which has the focus when the dialog opens, past «Отмена» into the list.
void FocusList(TDialog &d)
{
    ASSERT_EQ(d.focusWidget(), d.Control(AddFigueIds::Add));
    PressKey(d, Qt::Key_Tab);
    PressKey(d, Qt::Key_Tab);
    ASSERT_EQ(d.focusWidget(), ListOf(d));
    // Focus alone must choose nothing; the cases that start here count their arrow keys from an
    // empty selection.
    ASSERT_TRUE(ListOf(d)->selectedItems().isEmpty());
}

struct Case {
    const char *name;
    std::function<void(TDialog &)> act;
    // Expected values after the run. They are independent: Add with nothing chosen gives IDOK
    // together with -1, so IDOK alone does not mean that a kind was chosen.
    int selection;
    int result;
};

// Parameterised tests print the case by its name.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class MainOptionsRun : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(MainOptionsRun, HandsBackTheChosenKindOrMinusOne)
{
    MainOptions dialog(nullptr);
    EXPECT_EQ(dialog.Selection, -1);
    EXPECT_EQ(RunModal(dialog, GetParam().act), GetParam().result);
    EXPECT_EQ(dialog.Selection, GetParam().selection);
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, MainOptionsRun,
    ::testing::Values(
        Case{"CrystalThenAdd",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 Click(d, AddFigueIds::Add);
             },
             kCrystal, IDOK},
        Case{"CubeThenAdd",
             [](TDialog &d) {
                 ClickItem(d, kCube);
                 Click(d, AddFigueIds::Add);
             },
             kCube, IDOK},
        Case{"ChosenTwiceTheLastCounts",
             [](TDialog &d) {
                 ClickItem(d, 2);
                 ClickItem(d, 4);
                 Click(d, AddFigueIds::Add);
             },
             4, IDOK},
        Case{"AddWithNothingSelected", [](TDialog &d) { Click(d, AddFigueIds::Add); }, -1, IDOK},
        Case{"AddFocusedAtFirstIsPressedByEnter", [](TDialog &d) { PressKey(d, Qt::Key_Return); },
             -1, IDOK},
        Case{"TabbingIntoTheListSelectsNothing",
             [](TDialog &d) {
                 QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                 QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                 ASSERT_EQ(d.focusWidget(), ListOf(d));
                 Click(d, AddFigueIds::Add);
             },
             -1, IDOK},
        Case{"EnterOnAddAfterChoosing",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 QTest::keyClick(d.focusWidget(),
                                 Qt::Key_Tab); // from the list on to "Добавить"
                 ASSERT_EQ(d.focusWidget(), d.Control(AddFigueIds::Add));
                 PressKey(d, Qt::Key_Return);
             },
             kCrystal, IDOK},
        // Enter in the list adds what it shows chosen, as «Добавить» does.
        Case{"EnterInTheListAddsTheChosenKind",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 ASSERT_EQ(d.focusWidget(), ListOf(d));
                 PressKey(d, Qt::Key_Return);
             },
             kCrystal, IDOK},
        Case{"KeypadEnterInTheListAddsTheChosenKind",
             [](TDialog &d) {
                 ClickItem(d, 2);
                 // The keypad's Enter has a key code of its own, Key_Enter rather than Key_Return,
                 // and PressKey has no way to pass the modifier.
                 QTest::keyClick(d.focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
             },
             2, IDOK},
        Case{"EnterInTheListWithNothingChosenAddsNothing",
             [](TDialog &d) {
                 FocusList(d);
                 PressKey(d, Qt::Key_Return);
             },
             -1, IDOK},
        // The cursor Tab leaves on «Куб» is where the first arrow chooses.
        Case{"FirstDownChoosesTheFirstKind",
             [](TDialog &d) {
                 FocusList(d);
                 PressKey(d, Qt::Key_Down);
                 PressKey(d, Qt::Key_Return);
             },
             kCube, IDOK},
        Case{"FirstUpChoosesTheFirstKind",
             [](TDialog &d) {
                 FocusList(d);
                 // There is no row above the first, yet Up must still choose row 0 instead of
                 // leaving the selection empty.
                 PressKey(d, Qt::Key_Up);
                 PressKey(d, Qt::Key_Return);
             },
             kCube, IDOK},
        Case{"TheNextDownsStepOn",
             [](TDialog &d) {
                 FocusList(d);
                 // The first Down only chooses row 0 and the other two step to 1 and 2, hence 2
                 // and not 3.
                 for (int i = 0; i < 3; ++i)
                     PressKey(d, Qt::Key_Down);
                 PressKey(d, Qt::Key_Return);
             },
             2, IDOK},
        Case{"DownAfterAClickStepsOnFromIt",
             [](TDialog &d) {
                 ClickItem(d, 3);
                 PressKey(d, Qt::Key_Down);
                 PressKey(d, Qt::Key_Return);
             },
             4, IDOK},
        Case{"EnterOnCancelAfterChoosingCancels",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 // Return must press the button that has the focus, here Cancel, and the row
                 // already chosen must not reach Selection.
                 d.Control(IDCANCEL)->setFocus(Qt::TabFocusReason);
                 PressKey(d, Qt::Key_Return);
             },
             -1, IDCANCEL},
        Case{"Cancel",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 Click(d, IDCANCEL);
             },
             -1, IDCANCEL},
        Case{"Esc",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 PressKey(d, Qt::Key_Escape);
             },
             -1, IDCANCEL},
        Case{"CloseBox",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 d.close();
             },
             -1, IDCANCEL},
        Case{"DoubleClickAddsTheKind", [](TDialog &d) { DoubleClickItem(d, 3); }, 3, IDOK},
        Case{"DoubleClickAfterAnotherChoiceAddsTheOneClicked",
             [](TDialog &d) {
                 ClickItem(d, kCrystal);
                 DoubleClickItem(d, 1);
             },
             1, IDOK}),
    [](const ::testing::TestParamInfo<Case> &p) { return p.param.name; });

TEST(MainOptions, ListsTheSixKindsInOrderWithNoneSelected)
{
    MainOptions dialog(nullptr);
    EXPECT_EQ(dialog.FigureList, ListOf(dialog));
    dialog.show();
    const QStringList expected{"Куб",     "Икосаедр", "Звезда", "Крестовина", "Пересечение пластин",
                               "Кристалл"};
    // Fatal on purpose: the loop below indexes expected by the list's count, so a longer list
    // would read past its end.
    ASSERT_EQ(dialog.FigureList->count(), expected.size());
    for (int i = 0; i < dialog.FigureList->count(); ++i)
        EXPECT_EQ(dialog.FigureList->item(i)->text(), expected[i]);
    EXPECT_TRUE(dialog.FigureList->selectedItems().isEmpty());
    EXPECT_EQ(dialog.FigureList->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST(MainOptions, EveryOpeningStartsWithNothingChosen)
{
    {
        MainOptions first(nullptr);
        RunModal(first, [](TDialog &d) {
            ClickItem(d, kCrystal);
            Click(d, AddFigueIds::Add);
        });
        // Makes sure the first dialog really took a choice; without one, the -1 of the second
        // would prove nothing.
        ASSERT_EQ(first.Selection, kCrystal);
    }
    MainOptions second(nullptr);
    RunModal(second, [](TDialog &d) {
        EXPECT_TRUE(ListOf(d)->selectedItems().isEmpty());
        Click(d, AddFigueIds::Add);
    });
    EXPECT_EQ(second.Selection, -1);
}
