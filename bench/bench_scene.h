#pragma once

#include "scene/scena_window.h"

#include <QSize>
#include <cstdint>
#include <memory>

// The benchmark room: its crystal and n - 1 further figures cycling through the six kinds,
// placed by the clock 1, 2, 3, ... and moved 200 ticks so that they are spread over the room.
// The window is shown on the offscreen platform, so Tick() reaches the screen as it would.
// The client size is in device pixels: at a device pixel ratio above 1 (QT_SCALE_FACTOR=2) the
// window is that size over the ratio, so the room has the same pixels and figures at any ratio.
std::unique_ptr<TScenaWindow> MakeBenchScene(int figures, QSize client);

// Pixels that the polygons of one frame of the room cover, each polygon counted on its own (so
// a pixel drawn over three times counts three times), as the frame now composed would draw them.
std::uint64_t CoveredPixels(TScenaWindow &room);

// Client sizes the frame benchmarks are run at.
inline constexpr QSize SmallClient{700, 400};
inline constexpr QSize LargeClient{1920, 1080};
inline constexpr QSize UhdClient{3840, 2160}; // a 4K screen: 1920 x 1080 logical at 200%
