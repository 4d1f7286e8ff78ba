/*
 * Measures the pick square: a radius of 12.9 reaches 12 each way.
 */
#include "view/pick_square.h"

#include "geometry/truncate.h"

PickSquare PickSquareOf(const Figue &f)
{
    const int r = TruncToInt(f.Radius());
    const Tochka p = f.Center();
    return {p.x - r, p.y - r, p.x + r, p.y + r};
}
