#pragma once

#include <QString>

// How --out names a frame, as printf would with the tick for its number: %d stands for the tick,
// %0Nd for the tick in at least N digits (N from 1 to 9) with leading zeros, %% for a percent
// sign; any other % stands as it is. The command line takes one tick placeholder at most.

// The number of tick placeholders in pattern.
int TickPlaceholders(const QString &pattern);

// pattern with every tick placeholder replaced by tick and every %% by %.
QString FrameFileName(const QString &pattern, int tick);
