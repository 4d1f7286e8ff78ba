#pragma once

#include "scene/scena_window.h"

#include <QSize>
#include <cstdint>
#include <memory>

// The benchmark room: its crystal and n - 1 further figures cycling through the six kinds,
// placed by the clock 1, 2, 3, ... and moved 200 ticks so that they are spread over the room.
// The window is shown on the offscreen platform, so Tick() reaches the screen as it would.
std::unique_ptr<TScenaWindow> MakeBenchScene(int figures, QSize client);

// Pixels that the polygons of one frame of the room cover, each polygon counted on its own (so
// a pixel drawn over three times counts three times), as the frame now composed would draw them.
std::uint64_t CoveredPixels(TScenaWindow &room);

// Client sizes the frame benchmarks are run at.
inline constexpr QSize SmallClient{700, 400};
inline constexpr QSize LargeClient{1920, 1080};
