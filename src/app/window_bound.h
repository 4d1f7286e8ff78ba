#pragma once

class QWidget;

// Keeps a window of the program within MaxWindowSide a side (picture_bound.h): its maximum
// size tells the window manager, and a size given without one (an X server alone, or a tool
// such as xdotool) is taken back before the window is painted at it.
void BoundWindow(QWidget &window);
