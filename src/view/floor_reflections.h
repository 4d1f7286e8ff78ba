#pragma once

#include "view/body_drawing.h"

class Figue;
class TMoveToLineToWindow;

// The figures' reflections in a room's floor: each body mirrored in the floor line under its
// centre, squeezed toward it by squeeze and tinted, drawn where its mirror image is in the room.

// A reflection's colour: each channel moved toward the tint by weight, both parts truncated
// (the weight is single precision, so 1 - 0.3f gives 200 -> 139).
Rgb MixColour(int red, int green, int blue, int tintRed, int tintGreen, int tintBlue, float weight);

// One figure's reflection, into target; touches that figure's body and points alone, so parts of
// a frame can draw theirs on several threads.
void DrawFigureReflection(const TMoveToLineToWindow &room, Figue &f, PolygonTarget &target,
                          float squeeze, int tintRed, int tintGreen, int tintBlue, float weight,
                          BodyPoints &points);
// Every figure's, in the figures' painting order.
void DrawFigureReflections(TMoveToLineToWindow &room, PolygonTarget &target, float squeeze,
                           int tintRed, int tintGreen, int tintBlue, float weight,
                           BodyPoints &points);
