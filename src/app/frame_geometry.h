#pragma once

#include <QString>
#include <memory>

class QSettings;
class QWidget;

// The frame's size, place and maximised state, kept from one run to the next in the user's
// settings under the application id. The rooms are not kept: every run opens without one.

// The user's settings of the program: ~/.config/<application id>/kalvix.conf, or under
// XDG_CONFIG_HOME where that is set.
std::unique_ptr<QSettings> UserSettings();

// Gives the frame, before it is first shown, the size, place and state the settings hold.
// False, the frame left as it was, when they hold none that Qt can use: a file that is missing,
// cannot be read or is corrupt is no reason not to start.
bool RestoreFrameGeometry(QWidget &frame, const QSettings &settings);

// Stores the frame's size, place and state; a file that cannot be written keeps nothing.
void SaveFrameGeometry(const QWidget &frame, QSettings &settings);
