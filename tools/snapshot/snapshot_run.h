#pragma once

#include "snapshot_options.h"

#include <QTextStream>

// Builds a real room at the requested size, runs its ticks and writes the frames. Progress goes
// to err, the final rate to out. Returns the process exit status: 0, or 1 when a file could not
// be written.
int RunSnapshot(const SnapshotOptions &options, QTextStream &out, QTextStream &err);
