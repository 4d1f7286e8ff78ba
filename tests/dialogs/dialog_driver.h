#pragma once

#include "modal_driver.h"
#include "platform/tdialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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
