#pragma once

#include "platform/tdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// One QApplication for the whole program; gtest owns the environment object.
class WidgetEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "dialogs_test";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app.reset(); }

private:
    std::unique_ptr<QApplication> app;
};

inline ::testing::Environment *const widgetEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

// Runs the dialog modally while drive acts on it from inside the modal loop, as a user would. A
// dialog that the drive leaves open is closed with -1 and reported, so a failing case cannot
// hang.
inline int RunModal(TDialog &dialog, const std::function<void(TDialog &)> &drive)
{
    bool reached = false;
    QTimer::singleShot(0, &dialog, [&dialog, &drive, &reached] {
        // Keys and the first focus need the window active, which the platform makes it soon.
        reached =
            QApplication::activeModalWidget() == &dialog && QTest::qWaitForWindowActive(&dialog);
        if (reached)
            drive(dialog);
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.done(-1);
            }
        });
    });
    const int result = dialog.Execute();
    EXPECT_TRUE(reached) << "the dialog was not the active modal window";
    return result;
}

// The key goes to the widget that has the keyboard focus, as a user's key would.
inline void PressKey(TDialog &dialog, Qt::Key key)
{
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

// Types as a user does straight after the dialog opens: into whatever has the focus.
inline void TypeAtFocus(TDialog &dialog, const QString &text)
{
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClicks(target, text);
}

inline void Click(TDialog &dialog, int id)
{
    QTest::mouseClick(dialog.Control(id), Qt::LeftButton);
}

// Clicks into the edit, selects what it holds and types over it; an empty text deletes it.
inline void TypeInto(TDialog &dialog, int id, const QString &text)
{
    auto *edit = dialog.ControlAs<QLineEdit>(id);
    ASSERT_NE(edit, nullptr) << id;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

inline QString TextOf(const TDialog &dialog, int id)
{
    const auto *edit = dialog.ControlAs<QLineEdit>(id);
    return edit ? edit->text() : QStringLiteral("<no edit %1>").arg(id);
}
