#pragma once

#include <QString>

// True when pattern holds a tick placeholder: %d, or %0Nd for N digits with leading zeros.
bool HasTickPlaceholder(const QString &pattern);

// pattern with its first tick placeholder replaced by tick; unchanged without one.
QString FrameFileName(const QString &pattern, int tick);
