#pragma once

#include "body/figue.h"
#include "body/telo.h"
#include "geometry/tochka.h"

#include <cstdint>
#include <functional>

// Moves the body by d scaled by the depth factor k = 1 - q.z / depthSum, and shows it shrunk by k
// about q.
void MoveBody(Telo &body, Tochka d, Tochka q, int depthSum);

// Turns the body about q by spin degrees: about x first, then y, then z.
void RotateBody(Telo &body, Tochka q, Tochka spin);

// Scales the displayed body about q by tenths / 10 and makes Model equal to View.
void ResizeBody(Telo &body, Tochka q, int tenths);

// Random position, velocity, spin and colour for a new figure; the generator is reseeded from
// the placement clock at every call.
void PlaceFigure(Figue &fig, int width, int height, int depthSum);
// The same with the generator seeded from that clock reading, so that a placement can be made
// again exactly.
void PlaceFigure(Figue &fig, int width, int height, int depthSum, std::int64_t seconds);

// The clock placement reads, in whole seconds. Tests and tools replace it to place figures
// deterministically; an empty function restores the system clock.
using PlacementClock = std::function<std::int64_t()>;
void SetPlacementClock(PlacementClock clock);
std::int64_t ReadPlacementClock();
bool PlacementClockReplaced(); // false while placement reads the system clock

// A clock that reads first, first + 1, ... and wraps from the largest value to the smallest, so
// any start is safe; placement reduces the seconds modulo 2^32, where the wrap leaves no seam.
PlacementClock CountingClock(std::int64_t first);
