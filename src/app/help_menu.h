#pragma once

#include <QString>

class QMenu;
class QMenuBar;
class QWidget;

// Appends «Спр&авка» to the frame's menu bar, after the frame's own popups: «&Управление…»
// (F1, the controls page), «&О программе…» and «О &Qt». Returns the popup.
QMenu *AddHelpMenu(QMenuBar &bar, QWidget &frame);

// The text of «О программе»: the name, the version, the licence and the Qt it runs on.
QString AboutText();
