#pragma once

#include "body/spisok_object.h"

// One tick of a room: pair collisions, wall bounces, move, spin and update of every figure.
// Works on the room's numbers and figure list only.
void MotionStep(SpisokObject &figures, int width, int height, int longZ, int vanishZ);
