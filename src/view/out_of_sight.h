#pragma once

class QWidget;

// Whether nothing of a shown widget can reach the screen: the main window minimised, or the
// document window it lies in minimised or under the maximised one. A room out of sight goes
// on moving but composes no frames that nobody would see; Qt paints it when it is back.
// A widget that is not shown at all is not out of sight: its frames are still wanted there
// (drawn off the screen, or shown again later), as before.
bool OutOfSight(const QWidget &widget);
