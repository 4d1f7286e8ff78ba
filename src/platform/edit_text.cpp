/*
 * Makes line edits that accept only digits, and converts between their text and ints. The
 * validator restrains the user alone, so the reader copes with any text and saturates.
 */
#include "platform/edit_text.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <climits>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QLineEdit *CreateNumericEdit(QWidget *parent, int textLimit)
{
    // The parent owns the edit and the edit owns its validator, so neither is deleted by hand when
    // a parent is given.
    auto *edit = new QLineEdit(parent);
    // ASCII digits only: \d would also let through digits of other scripts.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    SetTextLimit(*edit, textLimit);
    return edit;
}

void SetTextLimit(QLineEdit &edit, int textLimit)
{
    edit.setMaxLength(std::max(1, textLimit));
}

int ReadInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number, which reaches INT_MIN without overflowing.
    long long value = 0;
    for (; i < n && IsDigit(text[i]); ++i) {
        value = value * 10 - (text[i].unicode() - u'0');
        // Pinned just past INT_MIN, so the next multiplication by ten stays far inside 64 bits
        // however many digits follow. "99999999999" stops at -2147483649, is negated, and the
        // final clamp makes it INT_MAX.
        value = std::max<long long>(value, static_cast<long long>(INT_MIN) - 1);
    }
    if (!negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

QString WriteInteger(int value)
{
    return QString::number(value);
}

void ShowInteger(QLineEdit *edit, int value)
{
    if (!edit)
        return;
    edit->clear();
    edit->setText(WriteInteger(value));
}

int ReadInteger(const QLineEdit *edit)
{
    return edit ? ReadInteger(edit->text()) : 0;
}
