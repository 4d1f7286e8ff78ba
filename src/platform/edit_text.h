#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A numeric edit: typing and pasting take digits only, at most textLimit characters. Text set
// by the program is not checked, so whatever reads an edit goes through ReadInteger.
QLineEdit *CreateNumericEdit(QWidget *parent, int textLimit);

// The most characters the user may enter; at least 1.
void SetTextLimit(QLineEdit &edit, int textLimit);

// Leading blanks skipped, an optional sign, then the digits up to the first other character;
// no digits read as 0, and values beyond the int range saturate.
int ReadInteger(const QString &text);

// Plain decimal, with "-" when negative.
QString WriteInteger(int value);

// Clears the edit, then shows value in it; nothing when there is no edit.
void ShowInteger(QLineEdit *edit, int value);

// The edit's text by ReadInteger; 0 when there is no edit.
int ReadInteger(const QLineEdit *edit);
