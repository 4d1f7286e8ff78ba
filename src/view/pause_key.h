#pragma once

#include <QStringView>

class QKeyEvent;

// The key that types «з» on the Russian layout pauses on every layout: it is found by where it
// sits on the keyboard (the key right of P on a PC keyboard, '[' on a US one), not by the
// character the active layout gives it. Shift keeps its meaning: as Shift+«з» types the capital,
// which does not pause, Shift with the key in that place does not pause either.
bool PausesByItsPlace(const QKeyEvent &event, QStringView platformName);

// The same for the platform this program runs on.
bool PausesByItsPlace(const QKeyEvent &event);
