#pragma once

#include <QFont>

// A font for menus, captions and labels that is not monospace. Where the desktop's default
// resolves to a fixed-pitch face (a minimal system whose "sans-serif" falls to Liberation Mono),
// the same font asks for proportional families by name instead; any other font is kept.
QFont ProportionalFont(const QFont &font);
