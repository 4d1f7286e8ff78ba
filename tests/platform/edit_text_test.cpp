/*
 * Checks whole numbers on their way through a line edit: text is parsed to an int, an int is
 * written as text, and keys or pastes are filtered before they reach the field. The parsing tests
 * need no widget. The fixture's tests drive a real edit with a limit of three characters, and the
 * last test passes no edit at all.
 */
#include "platform/edit_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

TEST(ReadInteger, ReadsTheLeadingDecimalNumber)
{
    struct Case {
        const char *text;
        int value;
    };
    // Reading stops at the first character that does not fit, so "12ab" gives 12, and no digits
    // give 0. Values past the int range stop at its nearer end: 2147483648 reads as INT_MAX.
    const Case cases[] = {
        {"", 0},
        {"  42", 42},
        {" \t\n-12", -12},
        {"-7", -7},
        {"+5", 5},
        {"12ab", 12},
        {"ab", 0},
        {"ab12", 0},
        {"-", 0},
        {"- 5", 0}, // a blank after the sign ends the number
        {"+-5", 0},
        {"999", 999},
        {"0042", 42},
        {"4 2", 4},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", INT_MAX},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {"\u0663", 0}, // an Arabic-Indic three is not a decimal digit here
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadInteger(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(ReadInteger, WhatIsWrittenReadsBack)
{
    // INT_MIN is the hard one: its magnitude does not fit in an int.
    for (int v : {0, 7, -7, 999, -49, INT_MAX, INT_MIN}) {
        const QString text = WriteInteger(v);
        EXPECT_EQ(ReadInteger(text), v);
    }
    EXPECT_EQ(WriteInteger(-49), QStringLiteral("-49"));
    EXPECT_EQ(WriteInteger(350), QStringLiteral("350"));
}

class NumericEdit : public ::testing::Test {
protected:
    QWidget window;
    // Declared after window, whose address it takes, because members are initialised in order of
    // declaration.
    QLineEdit *edit = CreateNumericEdit(&window, 3);
};

TEST_F(NumericEdit, TypingTakesDigitsOnlyUpToTheLimit)
{
    struct Case {
        const char *typed;
        const char *shown;
    };
    // Keys are judged one by one: of "1a2-34" the 1, 2 and 3 fill the limit and the 4 is dropped.
    const Case cases[] = {
        {"1a2-34", "123"}, {"-5", "5"}, {"+ 7", "7"}, {"9999", "999"}, {"x", ""},
    };
    for (const Case &c : cases) {
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST_F(NumericEdit, PastingNonDigitsIsRefusedAndDigitsAreCutToTheLimit)
{
    struct Case {
        const char *before;
        const char *pasted;
        const char *after;
    };
    // A paste is judged as a whole: "2a" does not even leave its 2, while "2345" after "1" has
    // room for two digits.
    const Case cases[] = {
        {"1", "2a", "1"},
        {"1", "-2", "1"},
        {"1", "2", "12"},
        {"1", "2345", "123"},
    };
    window.show();
    for (const Case &c : cases) {
        edit->setText(QString::fromLatin1(c.before));
        // Nothing may stay selected, or the paste would replace it instead of adding to it.
        edit->end(false);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        edit->paste();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.after)) << c.pasted;
    }
}

TEST_F(NumericEdit, TextSetByTheProgramIsShownAndRead)
{
    // The minus that typing refuses gets in this way, and "-49" just fills the three characters.
    ShowInteger(edit, -49);
    EXPECT_EQ(edit->text(), QStringLiteral("-49"));
    EXPECT_EQ(ReadInteger(edit), -49);
    edit->setText(QStringLiteral(" 7x"));
    EXPECT_EQ(ReadInteger(edit), 7);
}

TEST_F(NumericEdit, TheLimitCanBeChangedButNotBelowOne)
{
    SetTextLimit(*edit, 5);
    QTest::keyClicks(edit, QStringLiteral("1234567"));
    EXPECT_EQ(edit->text(), QStringLiteral("12345"));
    SetTextLimit(*edit, 0);
    EXPECT_EQ(edit->maxLength(), 1);
}

TEST(NumericEditMissing, ReadsAsZeroAndShowsNothing)
{
    ShowInteger(nullptr, 5);
    // The cast picks the overload for an edit over the one for a string.
    EXPECT_EQ(ReadInteger(static_cast<const QLineEdit *>(nullptr)), 0);
}
