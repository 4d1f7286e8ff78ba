// What assistive technology is told, through the interfaces Qt exposes (no bridge needed).
#include "app/kalvix_window.h"
#include "dialogs/main_options.h"
#include "dialogs/options_telo.h"
#include "figures/builders.h"
#include "platform/base_demo_window.h"
#include "scene/scena_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

class AccessibilityTest : public ::testing::Test {
protected:
    static QString Text(QObject *object, QAccessible::Text t)
    {
        // An object without an interface gives "(none)", so the comparison fails with a readable
        // text and not with a null pointer.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        return face != nullptr ? face->text(t) : QStringLiteral("(none)");
    }
};

// A room is a graphic named by its caption, whose description tells its figures and the pause.
TEST_F(AccessibilityTest, ARoomIsANamedGraphicThatTellsItsFiguresAndThePause)
{
    TKalvixWindow client;
    client.resize(900, 700);
    client.show();
    TScenaWindow *room = client.OpenScene();
    // This one interface is asked again after each change below, so the description has to follow
    // the room's present state.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(room);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Graphic);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(),
              "Случайные столкновения различных тел (1)");
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(), "Фигур: 1");
    room->AddFigure(0);
    // SuspendTicks lives outside the fixture and would stay set for later tests. The check that
    // follows is an EXPECT, which does not leave the test, so the reset to 0 is reached.
    SuspendTicks = 1;
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(), "Фигур: 2, пауза");
    SuspendTicks = 0;
}

TEST_F(AccessibilityTest, TheAddFigureListIsNamedByItsLabel)
{
    // The dialog is not shown: the list has to have its name from construction on.
    MainOptions dialog(nullptr);
    ASSERT_NE(dialog.FigureList, nullptr);
    EXPECT_EQ(Text(dialog.FigureList, QAccessible::Name).toStdString(), "Наименование фигуры");
}

TEST_F(AccessibilityTest, TheBodyOptionsGroupBoxesAreGroupings)
{
    // Declared before the dialog that is given its address, so it is destroyed after it.
    Figue figure(BuildCube, "Куб");
    OptionsTelo dialog(nullptr, &figure);
    const QList<QGroupBox *> boxes = dialog.findChildren<QGroupBox *>();
    // Checked before the loop, which would pass without testing anything if no box were found.
    ASSERT_EQ(boxes.size(), 4);
    for (QGroupBox *box : boxes) {
        SCOPED_TRACE(box->title().toStdString());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Grouping);
        EXPECT_EQ(face->text(QAccessible::Name), box->title());
    }
}

} // namespace
