#pragma once

#include "view/body_drawing.h"

// A reflection's colour: each channel moved toward the tint by weight, both parts truncated
// (the weight is single precision, so 1 - 0.3f gives 200 -> 139).
Rgb MixColour(int red, int green, int blue, int tintRed, int tintGreen, int tintBlue, float weight);
