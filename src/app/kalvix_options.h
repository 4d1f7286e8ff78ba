#pragma once

#include "view/room_settings.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <optional>
#include <vector>

// How the program shows its rooms, and what it puts in them, as the command line asks.
struct KalvixOptions {
    enum class Mode {
        Window,      // the frame with its menu, as without options
        FullScreen,  // one room filling the screen
        Screensaver, // the full-screen room that ends at the first touch of the user
    };
    Mode Shown = Mode::Window;
    // The figures the first room starts with, after its crystal: --figures, then --count's.
    // Set when either is given: in a window the frame then opens that room at the start.
    std::optional<std::vector<int>> StartFigures;
    RoomSettings Rooms; // for every room: the back wall's picture, the rate readout
    // --seed: the rooms' placements read N, N + 1, ... as the clock, so a run repeats exactly.
    std::optional<std::int64_t> Seed;
    // The X window the screensaver draws into: --window-id, or XSCREENSAVER_WINDOW.
    std::optional<quint64> WindowId;
    QString WindowIdSource = QStringLiteral("--window-id"); // where WindowId came from, for errors
    // --delay: the milliseconds between ticks at the normal speed, in place of the platform's
    // 10 ms. Only for a room without the frame, whose menu names its speeds in ticks per second.
    std::optional<int> TickPeriodMs;
};
