#pragma once

#include "geometry/tochka.h"

// The box a figure's centre cannot leave once it is inside, for a room whose size stays fixed
// and whose figures keep their speeds: velocities are only exchanged between figures and
// negated at the walls, so no component ever exceeds the largest one at the start.
//
// Why it holds. A wall turns a body that touches it while moving outward, so a body moves
// outward only from inside the face at its depth, and one step then takes it at most f * vmax
// farther, f being the depth factor 1 - z / (LongZ + VanishZ) at its centre. Inside the room
// the faces stand within f * Width / 2 and f * Height / 2 of the centre line, and a body that
// has come past the front plane never gets back more than vmax in front of it (it moves toward
// the front only while clear of it), so f stays below 1 + vmax / (LongZ + VanishZ). The back
// wall turns and pushes a body, so it is passed by at most one step as well.
struct RoomBound {
    Tochka Low;
    Tochka High;

    bool Contains(Tochka c) const;
};

// The bound for a room of these dimensions (room units) and the largest speed component of any
// of its figures (room units per tick).
RoomBound BoundFor(int width, int height, int longZ, int vanishZ, double maxSpeed);

// The largest magnitude of any component.
double LargestComponent(Tochka v);
