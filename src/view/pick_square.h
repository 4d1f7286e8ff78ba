#pragma once

#include "body/figue.h"

// The square a left click picks a figure by, in room units: its centre plus and minus its
// radius truncated toward zero. The edges are outside: a click exactly on one misses.
struct PickSquare {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    bool Contains(double x, double y) const
    {
        return Left < x && x < Right && Top < y && y < Bottom;
    }
};

PickSquare PickSquareOf(const Figue &f);
